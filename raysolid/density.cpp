/*
 * Turns a ray's entry and exit points into a palette number by integrating a wave density between
 * their x coordinates. density_colour serves both the single-ray trace and the viewer that
 * two_hits::run_viewer drives with this palette.
 */
#include "density.h"

#include "raycast.h"
#include "vgatime.h"
#include "viewer.h"

#include <cmath>
#include <limits>

namespace raysolid_density {

bool fast_path = true;

float density_difference(float h1x, float, float, float h2x, float rx, float ry, float rz) {
    constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();
    if (rx == 0.0f) return kNoValue;
    const float k1 = ry / rx / 3 + 0.5f;
    const float k2 = rz / rx / 2 - 1.0f / 3;
    const float k3 = rz / rx - ry / rx + 1.0f / 3;
    // The integral divides by all three; ry / rx = -1.5, for example, makes k1 exactly 0.
    if (k1 == 0.0f || k2 == 0.0f || k3 == 0.0f) return kNoValue;
    const auto integral = [&](float s) {
        return -std::cos(k1 * s) / k1 + std::sin(k2 * s) / k2 + std::sin(k3 * s) / k3 + 3 * s;
    };
    // The magnitude makes the order of the two hits irrelevant.
    return std::fabs(integral(h1x) - integral(h2x));
}

uint8_t density_colour(const two_hits::Hits& hits) {
    const raycast::Vec3 h1 = hits.first, r = hits.direction;
    const float v = density_difference(h1.x, h1.y, h1.z, hits.second.x, r.x, r.y, r.z);
    int32_t n;
    // A NaN from density_difference ends here as colour 0. Otherwise v = 100 gives 275, plus 1 is
    // 276, stored as 20.
    if (!raycast::nearest_integer(2.75f * v, n)) return 0;
    return uint8_t(uint32_t(n) + 1);
}

uint8_t trace_two_hits_density(float px, float py, float pz) {
    return two_hits::two_hit_colour(two_hits::collect_hits(px, py, pz), density_colour);
}

void init_density_palette() {
    for (int16_t i = 1; i <= 255; ++i)
        vgatime::vga_set_colour(i, int16_t(i / 9 + 7), int16_t(i / 14 + 6), int16_t(i / 19 + 5));
    viewer::fill_row_offsets();
}

void raysolid_density_main() {
    two_hits::run_viewer({2.2f, 43.0f, init_density_palette, density_colour, &fast_path});
}

const pc::Program program{"raysolid_density", raysolid_density_main, true};

}  // namespace raysolid_density
