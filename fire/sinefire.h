// sinefire: a fire fed from below by a drifting sum of sine waves, shown
// linear or wrapped around the screen centre; P makes a random lower
// palette, M switches the display.
#pragma once

#include "pc.h"

#include <cstdint>

namespace sinefire {

struct SineFireState {
    uint8_t last_key;                    // the frame loop ends on ESC
    uint8_t display_mode;                // 1 radial, 0 linear
    uint16_t frame_counter;              // one a frame, wraps
    float p1, p2, p3, q1, q2, q3, q4;    // wave phases
    float a1, a2, a3, b1, b2, b3, b4;    // wave parameters
};
extern SineFireState sine;

constexpr uint8_t kRadial = 1, kLinear = 0;

void build_radial_tables();
void render_radial(uint8_t* screen);
void render_linear(uint8_t* screen);
void drift_wave_params();
void write_sine_source_row();
// A source byte from the sum of the waves: the low 8 bits of its nearest
// integer (a half to even); 0 when the sum has no 32-bit integer.
uint8_t source_byte(double sum);
void sinefire_handle_key();
// One pass of the frame loop: step, draw, drift, feed, delay, key.
void sine_fire_frame();
void sinefire_main();

extern const pc::Program program;

}  // namespace sinefire
