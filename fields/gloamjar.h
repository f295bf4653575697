// gloamjar: 70 soft elliptic blobs drift down a 158 x 98 field, summed into
// an accumulator and shown doubled on the 320 x 200 screen.  SPACE steps
// through eight screens, p draws a random palette, any other key ends it.
#pragma once

#include "pc.h"

#include <array>
#include <cstdint>
#include <memory>

namespace gloamjar {

constexpr int kBlobs = 70;
constexpr int kColumns = 158, kRows = 98;      // accumulator cells
constexpr int kFalloffEntries = 1050;

struct Blob {
    float radius;                              // the profile reaches zero at 0.7071 x radius
    float x, y;                                // centre, in cells
    float vx, vy;                              // movement per frame
    float stretch_x, stretch_y;                // scale of the distances along x and y
};

// Screen flags, the screen number 0..7 read as bits.
constexpr uint8_t kPulse = 1, kHollow = 2, kRings = 4;

using FalloffTable = std::array<uint16_t, kFalloffEntries>;
// Cell (c, r) at r * kColumns + c.
using AccumBuffer = std::array<uint16_t, kColumns * kRows>;

// The program's module state.
struct Field {
    uint8_t screen;
    std::array<Blob, kBlobs> blob;             // blob b (1..70) at b - 1
    int16_t frame_counter;                     // wraps from 32767 to -32768
    FalloffTable falloff;
    std::array<uint8_t, 256> sat;              // 0, then 255
    std::unique_ptr<AccumBuffer> accum;
};
extern Field field;

extern const pc::Program program;
void gloamjar_main();

void build_falloff_table(uint8_t screen, FalloffTable& table);
void randomize_palette();

// The frame loop's steps, each usable on its own.
void fill_sat_table();
void set_up_blobs();
void set_start_palette();
// One frame: counter, movement, accumulation and display.
void draw_frame();
void move_blobs();
void add_blobs();
void show_field();
// Acts on a key byte read during the effect; true when it asks for the end.
bool act_on_key(uint8_t key);

// The palette curves 0..4 (quadratic, linear, quarter, root, wavy) for index i.
int palette_recipe(int recipe, int i);

inline uint16_t& cell(int c, int r) { return (*field.accum)[size_t(r * kColumns + c)]; }

}  // namespace gloamjar
