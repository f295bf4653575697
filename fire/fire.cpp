/*
 * Feeds a fire from source row 200 and lets it climb through one buffer that also holds its noise.
 * Seeding writes bright spans into that row; each fire step draws them upwards, averaging
 * neighbours and subtracting noise. The buffer must be allocated first, by alloc_pixel_maps or
 * through build_pixel_map.
 */
#include "fire.h"

#include "dos.h"
#include "heap.h"
#include "pc.h"

#include <cmath>

namespace fire {

PaletteRgb palette_rgb;
FireBlocks blocks;

namespace {
constexpr uint16_t kHeapOverflowSite = 1;
constexpr int kRowBytes = 320;
}  // namespace

void reset_fire_state() {
    palette_rgb = {};
    blocks = {};
}

int32_t round_half_even(double value, int32_t otherwise) {
    const double r = std::nearbyint(value);
    // Negated so that NaN, which fails both comparisons, also takes the fallback.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return otherwise;
    return int32_t(r);
}

void write_lines(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) pc::crt_write(line + "\r\n");
}

double angle_around_centre(int dx, int dy, const PiDigits& digits) {
    if (dx == 0) return dy > 0 ? digits.half_pi : digits.three_halves_pi;
    // atan covers only the right half plane: (-1, 1) gives -pi/4, and adding pi makes it 3pi/4.
    double a = std::atan(double(dy) / dx);
    if (dx < 0) a += digits.pi;
    if (dx > 0 && dy < 0) a += digits.two_pi;
    return a;
}

void alloc_pixel_maps() {
    blocks.map_upper = heap::allocate<PixelMapHalf>();
    if (!blocks.map_upper) pc::dos::runtime_error(pc::dos::kRtHeapOverflow, kHeapOverflowSite);
    blocks.map_lower = heap::allocate<PixelMapHalf>();
    if (!blocks.map_lower) pc::dos::runtime_error(pc::dos::kRtHeapOverflow, kHeapOverflowSite);
    blocks.buffer = heap::allocate<FireBuffer>();
    if (!blocks.buffer) pc::dos::runtime_error(pc::dos::kRtHeapOverflow, kHeapOverflowSite);
}

void free_pixel_maps() {
    blocks.map_upper.reset();
    blocks.map_lower.reset();
    blocks.buffer.reset();
}

void build_pixel_map(uint16_t (*entry)(int x, int y)) {
    alloc_pixel_maps();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) pixel_map(x, y) = entry(x, y);
}

void fill_noise_table(uint32_t n) {
    uint8_t* f = fire_bytes();
    // Integer division leaves 1 only for the top draw: n = 3 turns draws 0..3 into 0, 0, 0, 1. n
    // must not be 0.
    for (uint16_t k = 0; k < kNoiseBytes; ++k) f[k] = uint8_t(pc::random_below(n + 1) / n);
}

void fire_step(int first_row) {
    uint8_t* f = fire_bytes();
    for (uint16_t x = 0; x < kRowBytes; ++x) {
        // With first_row at 3, below the noise rows, the index reaches at most 749 + 197 = 946,
        // inside the table.
        uint16_t noise_index = uint16_t(pc::random_below(750));
        for (int r = first_row; r <= 199; ++r) {
            const uint16_t o = uint16_t(r * kRowBytes + x);
            const uint16_t b = uint16_t(o + kRowBytes);
            if (f[b] == 0) continue;
            // Summed in 8 bits: the carries are lost.
            const uint8_t sum = uint8_t(f[b] + f[uint16_t(b + 1)] + f[uint16_t(b - 1)] + f[o]);
            // Four cells of 100 sum to 400, kept as 144, and give 36; no result exceeds 63.
            uint8_t v = uint8_t(sum >> 2);
            // Taking 1 from a zero would wrap to 255.
            if (v > 0) {
                ++noise_index;
                v = uint8_t(v - f[noise_index]);
            }
            f[o] = v;
        }
    }
}

void fill_source_span(int16_t first, int16_t last, uint8_t value) {
    uint8_t* f = fire_bytes();
    for (int c = first; c <= last; ++c) f[uint16_t(kSourceRow + c)] = value;
}

void seed_hot_spots() {
    struct Span { uint32_t first_draw; int16_t length_base; uint32_t length_draw; };
    static constexpr Span kSpans[] = {{310, 4, 6}, {305, 7, 6}, {300, 8, 8}, {302, 7, 9}};
    // The furthest span ends at 309 + 4 + 5 = 318, still within the row's 320 columns.
    for (const Span& span : kSpans) {
        const int16_t first = int16_t(pc::random_below(span.first_draw));
        const int16_t last = int16_t(first + span.length_base + int16_t(pc::random_below(span.length_draw)));
        const uint8_t value = uint8_t(155 + pc::random_below(100));
        fill_source_span(first, last, value);
    }
}

}  // namespace fire
