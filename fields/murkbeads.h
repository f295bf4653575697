// murkbeads: nine point charges fall through a box; a 24 x 40 window in the
// middle of the screen shows where their summed field q / r^2 is strong,
// ray-marched and Lambert-shaded.  Any key ends it and is left unread.
#pragma once

#include "pc.h"

#include <array>

namespace murkbeads {

constexpr int kCharges = 9;
// Field extents: the charges' spread, the window and the ray's depth range.
constexpr int kWidth = 25, kHeight = 40, kDepth = 10;

struct Charge {
    float q;                                   // strength, 1..1.99
    float x, y, z;                             // y grows downward, z away from the viewer
    float vy;                                  // fall per frame
};

struct Vec3 { float x, y, z; };

// The program's module state.
struct Scene {
    std::array<Charge, kCharges> charge;       // charge k (1..9) at k - 1
    Vec3 light_dir;
};
extern Scene scene;

extern const pc::Program program;
void murkbeads_main();

// Marches the ray at (x, y) from z = -5 until the field is strong enough or
// z passes 5; gives the field and the unnormalised normal at the final z.
void field_ray_march(float x, float y, float& pot, float& nx, float& ny, float& nz);
float vec3_length(float x, float y, float z);

// The frame loop's steps, each usable on its own.
void set_up_charges();
void set_light_dir();
void set_palette();
void move_charges();
// The window's colours into the back buffer, then from there to the screen.
void trace_window();
void show_window();
// The colour of the ray at (x, y).
uint8_t shade(float x, float y);

}  // namespace murkbeads
