// The fire machinery of firetunnel and sinefire: the FireBuffer in which the
// fire burns, the PixelMap through which they show it, the fire step, the
// hot spots, and the palettes kept in palette_rgb and sent to the DAC.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace fire {

// The program's copy of the DAC palette, components 0..63.  The palette
// routines write here first and send a range of entries to the DAC; what
// they write but do not send is read again by later palette routines.
struct PaletteRgb {
    std::array<uint8_t, 256> red, green, blue;
};
extern PaletteRgb palette_rgb;

// 65536 bytes, one per 16-bit offset, read as rows of 320: pixel (x, r) at
// 320 r + x.  Rows 0..2 hold the noise table (bytes 0..959), row 200 the
// source row that feeds the fire, everything after it stays 0.
constexpr uint16_t kNoiseBytes = 960;
constexpr uint16_t kSourceRow = 64000;
using FireBuffer = std::array<uint8_t, 65536>;

// One FireBuffer offset per screen pixel, kept in two halves of 100 rows.
constexpr int kMapHalfEntries = 32000;
using PixelMapHalf = std::array<uint16_t, kMapHalfEntries>;

struct FireBlocks {
    std::unique_ptr<PixelMapHalf> map_upper;   // screen rows 0..99
    std::unique_ptr<PixelMapHalf> map_lower;   // screen rows 100..199
    std::unique_ptr<FireBuffer> buffer;
};
extern FireBlocks blocks;

// A program's start: palette_rgb all 0, no blocks held.
void reset_fire_state();

inline uint16_t& pixel_map(int x, int y) {
    return y < 100 ? (*blocks.map_upper)[size_t(y * 320 + x)] : (*blocks.map_lower)[size_t((y - 100) * 320 + x)];
}
inline uint8_t* fire_bytes() { return blocks.buffer->data(); }

// The nearest integer of a real, a half to the even neighbour; a value
// with no 32-bit integer (NaN, infinite, out of range) gives `otherwise`.
int32_t round_half_even(double value, int32_t otherwise = 0);

// Lines written on the console at the cursor, each ended by a line break.
void write_lines(std::initializer_list<std::string> lines);

// Pi and its multiples as a table builder writes them.
struct PiDigits { double pi, half_pi, three_halves_pi, two_pi; };
// The angle of (dx, dy) around the screen centre, counter-clockwise from
// the positive x axis, 0 up to just below 2 pi; pi/2 or 3pi/2 when dx = 0.
double angle_around_centre(int dx, int dy, const PiDigits& digits);
// A PixelMap entry: w rows and t columns from offset 0, modulo 65536.
inline uint16_t map_entry(int32_t w, int32_t t) { return uint16_t(uint32_t(w * 320 + t)); }

// The two map halves (upper first), then the FireBuffer, filled with 0;
// when the heap refuses, the runtime error for heap overflow.
void alloc_pixel_maps();
void free_pixel_maps();
// The maps allocated, then every screen pixel's entry, row by row, left to right.
void build_pixel_map(uint16_t (*entry)(int x, int y));
// The noise table: each byte 1 with chance 1 in n + 1, else 0.
void fill_noise_table(uint32_t n);

// One step of the fire, in place, rows first_row..199.
void fire_step(int first_row);
// Source-row columns first..last to value; nothing when first > last.
void fill_source_span(int16_t first, int16_t last, uint8_t value);
void seed_hot_spots();

// The fixed fire palette into palette_rgb, DAC entries 1..last_entry sent.
void make_fire_palette(int last_entry);
// Random key colours with straight blends between them, DAC entries 1..127.
void make_stripey_palette();
// One random curve per channel, DAC entries 0..61.
void make_smooth_palette();

}  // namespace fire
