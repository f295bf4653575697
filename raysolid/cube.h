// raysolid_cube: one cube with six flat-coloured faces turning in front of a
// fixed camera, ray-cast into a window whose pixels are blended with the
// previous frame, so that moving edges leave fading trails.  "+" and "-"
// resize the window, "P" and "p" move the screen plane and the eye, ESC ends
// it with a frame-rate report.
#pragma once

#include "pc.h"

#include <cstdint>

namespace raysolid_cube {

// This viewer's capacities and far limit: hits at 50 or beyond are no hits.
constexpr int kVertices = 255, kTriangles = 100;
constexpr float kFarLimit = 50.0f;

struct CubeState {
    float cube_angle_x, cube_angle_y, cube_angle_z;   // radians
};
extern CubeState cube;

// An edge line whose side is the centroid's signed value, not its sign.
struct RealEdgeLine {
    float slope, intercept, side;
};
extern RealEdgeLine edge_real[kTriangles + 1][4];

// How the pixels are drawn: the fast path (fast_trace, the trail blended
// from the screen as the frame found it) or the plain one; both give the
// same picture.
extern bool fast_path;

void add_coloured_cube(float cx, float cy, float cz, float d);
void setup_edge_real(int e, int t, float ua, float va, float ub, float vb, float ug, float vg);
bool inside_triangle_real(float x, float y, float z, int t);
int trace_nearest(float px, float py, float pz);
void init_cube_tables();
// Writes `colour` one pixel right of the window pixel at `offset`, blended
// with the byte two rows below that pixel.
void put_trail_pixel(uint16_t offset, uint8_t colour);
void raysolid_cube_main();

extern const pc::Program program;

}  // namespace raysolid_cube
