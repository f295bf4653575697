/*
 * Turns the two hits of a ray into a colour by summing sine profiles over x, y and z, and supplies
 * the palette those colours index. raysolid_bands_main hands the palette setup, the colour
 * function and the address of fast_path to two_hits::run_viewer, which runs the show.
 * trace_two_hits does the same colouring for a single ray.
 */
#include "bands.h"

#include "raycast.h"
#include "vgatime.h"
#include "viewer.h"

#include <cmath>

namespace raysolid_bands {

bool fast_path = true;

float band_profile(float p, float q, float c, float d) {
    return (p - c * std::cos(p / c + d)) - (q - c * std::cos(q / c + d));
}

float band_profile_poly(float p, float q, float c, float d) {
    return (p - c * std::cos(p / c + d) + p * p / 100) - (q - c * std::cos(q / c + d) + q * q * q / 300);
}

// The order of the hits matters: the polynomial terms square p but cube q, so swapping first and
// second changes `big`. A sum that nearest_integer rejects gives colour 0.
uint8_t band_colour(const two_hits::Hits& hits) {
    const raycast::Vec3 h1 = hits.first, h2 = hits.second;
    const float big = std::fabs(band_profile_poly(h2.x, h1.x, 2, 19)) +
                      std::fabs(band_profile_poly(h2.y, h1.y, 3, 20)) +
                      std::fabs(band_profile_poly(h2.z, h1.z, 2, 31));
    const float small = std::fabs(band_profile(h2.x, h1.x, 2, 22)) + std::fabs(band_profile(h2.y, h1.y, 3, 19)) +
                        std::fabs(band_profile(h2.z, h1.z, 1, 7));
    int32_t a, b;
    if (!raycast::nearest_integer(big / 6.1f, a) || !raycast::nearest_integer(small / 5.8f, b)) return 0;
    // Only the low byte is kept: a = 3, b = 15 gives 260, stored as 4.
    return uint8_t(uint32_t(b) * 16 + uint32_t(a) + 17);
}

uint8_t trace_two_hits(float px, float py, float pz) {
    return two_hits::two_hit_colour(two_hits::collect_hits(px, py, pz), band_colour);
}

void init_band_palette() {
    for (int16_t i = 1; i <= 255; ++i) vgatime::vga_set_colour(i, int16_t(i / 8 + 10), 0, int16_t(i % 16 * 2 + 10));
    for (int i = 1; i <= 255; ++i) pc::video()[i] = uint8_t(i);
    viewer::fill_row_offsets();
}

void raysolid_bands_main() { two_hits::run_viewer({2.0f, 35.0f, init_band_palette, band_colour, &fast_path}); }

const pc::Program program{"raysolid_bands", raysolid_bands_main, true};

}  // namespace raysolid_bands
