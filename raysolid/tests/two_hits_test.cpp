/*
 * Checks the two viewers that colour a ray by its two hits, one with bands and one with a density.
 * Their formulas are compared with numerical integrals, their tracing with simple scenes of
 * parallel planes, and their first frames pixel by pixel with double-precision geometry. The local
 * band_colour and density_colour give the expected values for the last two, along with whether the
 * rounding is clear enough to judge. The scenes live in the core's globals, so plane_scene has to
 * be followed by setup_triangles before a ray is traced, and the frame test reads the box from the
 * mesh its run left behind.
 */
#include "bands.h"
#include "density.h"

#include "fixtures.h"
#include "headless.h"
#include "raycast.h"
#include "reference.h"
#include "two_hits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using reference::V;

// The colours the two viewers give a ray with hits H1 and H2 (in triangle
// order) and direction r; false where the rounding could go either way.
double band_profile(double p, double q, double c, double d) {
    // The closed form of the integral of 1 + sin(s / c + d) from q to p; swapping p and q changes
    // just the sign.
    return (p - c * std::cos(p / c + d)) - (q - c * std::cos(q / c + d));
}
double band_profile_poly(double p, double q, double c, double d) {
    // The square belongs to p and the cube to q, so swapping them changes more than the sign: (10,
    // 0) adds 1, (0, 10) takes off 3.33. This is what makes the colour depend on which hit comes
    // first.
    return band_profile(p, q, c, d) + p * p / 100 - q * q * q / 300;
}

// Under the default rounding mode a half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4.
int nearest_even(double x) { return int(std::nearbyint(x)); }

bool band_colour(V h1, V h2, uint8_t& colour) {
    // The second hit is passed as p and the first as q. Exchanging them would change the colour
    // through the polynomial part.
    const double a = (std::fabs(band_profile_poly(h2.x, h1.x, 2, 19)) + std::fabs(band_profile_poly(h2.y, h1.y, 3, 20)) +
                      std::fabs(band_profile_poly(h2.z, h1.z, 2, 31))) / 6.1;
    const double b = (std::fabs(band_profile(h2.x, h1.x, 2, 22)) + std::fabs(band_profile(h2.y, h1.y, 3, 19)) +
                      std::fabs(band_profile(h2.z, h1.z, 1, 7))) / 5.8;
    // One step of b moves the colour by 16 and one step of a by 1: b = 2 and a = 5 give 54. The
    // sum is kept in one byte.
    colour = uint8_t(16 * nearest_even(b) + nearest_even(a) + 17);
    return reference::clear_of_half(a) && reference::clear_of_half(b);
}

bool density_colour(V h1, V h2, V r, uint8_t& colour) {
    const double k1 = r.y / r.x / 3 + 0.5, k2 = r.z / r.x / 2 - 1.0 / 3, k3 = r.z / r.x - r.y / r.x + 1.0 / 3;
    // The antiderivative of sin(k1 s) + cos(k2 s) + cos(k3 s) + 3, so the difference between two
    // values of x is the density added up along the ray.
    const auto f = [&](double s) { return -std::cos(k1 * s) / k1 + std::sin(k2 * s) / k2 + std::sin(k3 * s) / k3 + 3 * s; };
    const double v = 2.75 * std::fabs(f(h1.x) - f(h2.x));
    colour = uint8_t(nearest_even(v) + 1);
    // A k close to 0 makes the divided terms huge, and they then nearly cancel. Single precision
    // loses digits there, so such rays are not judged.
    return reference::clear_of_half(v) && std::fabs(k1) > 0.05 && std::fabs(k2) > 0.05 && std::fabs(k3) > 0.05;
}

double simpson(const std::function<double(double)>& f, double from, double to) {
    // Simpson's rule needs an even number of steps. When to is below from, the step is negative
    // and the integral gets the opposite sign, which the cases with p below q rely on.
    const int n = 2000;
    const double h = (to - from) / n;
    double sum = f(from) + f(to);
    for (int i = 1; i < n; ++i) sum += f(from + i * h) * (i % 2 ? 4 : 2);
    return sum * h / 3;
}

TEST(BandProfiles, IntegrateTheSineProfile) {
    struct Case { float p, q, c, d; };
    const Case cases[] = {{4.5f, -2, 2, 19}, {-3, 7.25f, 3, 20}, {12, 11, 1, 7}, {0, 0, 2, 31}, {-14, 14, 2, 22}};
    for (const Case& c : cases) {
        const double integral = simpson([&](double s) { return 1 + std::sin(s / c.c + c.d); }, c.q, c.p);
        // The tolerance grows with the integral but never falls below 1e-4, so the case with p =
        // q, where the integral is 0, can still be compared.
        EXPECT_NEAR(raysolid_bands::band_profile(c.p, c.q, c.c, c.d), integral, 1e-4 * (1 + std::fabs(integral)));
        // The polynomial form adds the square at p and takes the cube off at q.
        const double poly = integral + double(c.p) * c.p / 100 - double(c.q) * c.q * c.q / 300;
        EXPECT_NEAR(raysolid_bands::band_profile_poly(c.p, c.q, c.c, c.d), poly, 1e-4 * (1 + std::fabs(poly)));
    }
}

TEST(DensityDifference, IntegratesTheDensityOverX) {
    struct Case { float h1x, h2x, rx, ry, rz; };
    // The second case runs from a lower to a higher x, and the viewer must still return a positive
    // amount. The third has ry = 0, which is harmless because ry is not a divisor.
    const Case cases[] = {{4, -3, 0.6f, 0.48f, -0.64f}, {-9, 2.5f, -0.3f, 0.9f, 0.3f}, {1, 1.5f, 0.8f, 0, -0.6f}};
    for (const Case& c : cases) {
        const double k1 = double(c.ry) / c.rx / 3 + 0.5, k2 = double(c.rz) / c.rx / 2 - 1.0 / 3,
                     k3 = double(c.rz) / c.rx - double(c.ry) / c.rx + 1.0 / 3;
        const double integral = simpson(
            [&](double s) { return std::sin(k1 * s) + std::cos(k2 * s) + std::cos(k3 * s) + 3; }, c.h2x, c.h1x);
        // The zeros stand in the places between the two x values; the result is expected to follow
        // from the x values and the direction alone.
        EXPECT_NEAR(raysolid_density::density_difference(c.h1x, 0, 0, c.h2x, c.rx, c.ry, c.rz), std::fabs(integral),
                    1e-4 * (1 + std::fabs(integral)));
    }
}

TEST(TwoHitColours, CloseHitsAndZeroDenominators) {
    using two_hits::Hits;
    // With both hits at p the polynomial terms do not cancel exactly, but they leave a sum of only
    // about 0.004 after the division by 6.1, which rounds to 0.
    const raycast::Vec3 p{2.5f, -1, 3}, r{0.6f, 0.48f, -0.64f};
    // Hits at one point: A = B = 0 gives band colour 17, density 0 slot 1.
    EXPECT_EQ(raysolid_bands::band_colour(Hits{2, p, p, r}), 17);
    EXPECT_EQ(raysolid_density::density_colour(Hits{2, p, p, r}), 1);
    // Directions for which the density's formulas would divide by zero:
    // rx = 0, ry / rx = -1.5, rz / rx = 2/3, rz / rx - ry / rx = -1/3.
    const raycast::Vec3 zero_divisors[] = {{0, 0.6f, -0.8f}, {3, -4.5f, 1}, {3, 1, 2}, {3, 1, 0}};
    // The hits are one unit apart in x, so a 0 here comes from the direction and not from hits
    // that coincide; those give 1.
    for (const raycast::Vec3& d : zero_divisors)
        EXPECT_EQ(raysolid_density::density_colour(Hits{2, p, {p.x + 1, p.y, p.z}, d}), 0) << d.x << " " << d.y << " " << d.z;
}

// Huge triangles in planes z = k, seen from (0, 0, 5) with the near limit 2.
void plane_scene(std::initializer_list<float> depths) {
    // Leaves setup_triangles to the caller, so a test can add triangles first. The corners reach
    // out to 1000 so that the slanted ray crosses all the planes as well.
    raycast::reset_core();
    int t = 0;
    for (float z : depths) fixtures::set_triangle(++t, {-1000, -1000, z}, {1000, -1000, z}, {0, 1000, z});
    raycast::camera.eye = {0, 0, 5};
    raycast::camera.screen_distance = 2;
}

TEST(TwoHitTrace, ExactlyTwoHitsInTriangleOrder) {
    // The slanted ray towards (1, 0.5, 3) meets plane z = k at ((5 - k) / 2,
    // (5 - k) / 4, k); the straight one towards (0, 0, 3) at distance 5 - k.
    struct Case { const char* what; std::initializer_list<float> depths; bool straight; int hits; double first, second; };
    // The same two planes appear in both orders because the hits count in triangle order, not by
    // distance. The pairs around 2 and 100 show that both limits are exclusive.
    const Case cases[] = {
        {"one hit", {0}, false, 1, 0, 0},
        {"two hits", {0, -4}, false, 2, 0, -4},
        {"two hits, the far one first", {-4, 0}, false, 2, -4, 0},
        {"three hits", {0, -4, -6}, false, 3, 0, 0},
        {"straight through two", {0, -4}, true, 2, 0, -4},
        {"one at the near limit", {3, 0}, true, 1, 0, 0},
        {"one just past the near limit", {2.9f, 0}, true, 2, 2.9f, 0},
        {"one at 100", {0, -95}, true, 1, 0, 0},
        {"one just short of 100", {0, -94.9f}, true, 2, 0, -94.9f},
    };
    for (const Case& c : cases) {
        plane_scene(c.depths);
        raycast::setup_triangles();
        const V target = c.straight ? V{0, 0, 3} : V{1, 0.5, 3};
        // The target is 2 below the eye, so the ray is stretched by (5 - z) / 2. For z = -4 the
        // slanted ray is stretched 4.5 times and reaches (4.5, 2.25, -4).
        const auto at = [&](double z) { return V{(5 - z) / 2 * target.x, (5 - z) / 2 * target.y, z}; };
        const uint8_t bands = raysolid_bands::trace_two_hits(float(target.x), float(target.y), 3);
        const uint8_t density = raysolid_density::trace_two_hits_density(float(target.x), float(target.y), 3);
        // With one hit or three, both viewers leave the pixel at 0; there is no fallback to the
        // nearest two.
        if (c.hits != 2) {
            EXPECT_EQ(bands, 0) << c.what;
            EXPECT_EQ(density, 0) << c.what;
            continue;
        }
        uint8_t want_bands, want_density = 0;
        ASSERT_TRUE(band_colour(at(c.first), at(c.second), want_bands)) << c.what;
        // Straight down z, rx is 0: the density's divisions are left out.
        if (!c.straight) {
            const V r = reference::unit(target - V{0, 0, 5});
            ASSERT_TRUE(density_colour(at(c.first), at(c.second), r, want_density)) << c.what;
        }
        EXPECT_EQ(bands, want_bands) << c.what;
        EXPECT_EQ(density, want_density) << c.what;
    }
}

TEST(TwoHitTrace, ATriangleParallelToTheRayIsPassedOver) {
    plane_scene({0, -4});
    // The ray runs along x = 0 and never meets this plane. The count must stay at two, so the
    // colour is the one for the first two triangles alone.
    fixtures::set_triangle(3, {1, -10, -10}, {1, 10, -10}, {1, 0, 10});   // the plane x = 1
    raycast::setup_triangles();
    uint8_t want;
    ASSERT_TRUE(band_colour({0, 0, 0}, {0, 0, -4}, want));
    EXPECT_EQ(raysolid_bands::trace_two_hits(0, 0, 3), want);
}

struct Program {
    const char* name;
    const pc::Program* program;
    // The screen distance serves twice: it places the screen plane and is the near limit for hits.
    double screen_distance, camera_distance;
    bool bands;
};
const Program kPrograms[] = {
    {"bands", &raysolid_bands::program, 2.0, 35, true},
    {"density", &raysolid_density::program, 2.2, 43, false},
};

TEST(TwoHitViewers, FirstFrameColoursWhatTheRaysPassThrough) {
    // Frame 1: the camera angles and the roll stepped once, the eye at K
    // from the box centre (5, 5, 5) looking at it; the box (half-size 10,
    // jittered) does not turn, so its vertices are as built.
    for (const Program& p : kPrograms) {
        const auto r = pc::headless::run(*p.program, "time 09:15:00.00\ncapture\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << p.name;
        const auto& shot = r.captures.at(0);
        using raycast::mesh;
        ASSERT_EQ(mesh.triangle_count, 12);
        const double ax = 1.0f / 18, ay = 0.05f, az = 1.0f / 17;
        const V view = reference::unit(reference::rotate(ax, ay, az, {0, 0, -1}));
        // Stepping back from the centre against the view direction puts the box centre exactly
        // camera_distance ahead of the eye.
        const reference::Camera camera{V{5, 5, 5} - p.camera_distance * view, view, p.screen_distance,
                                       1.0f / 15, ax, ay, az};
        int checked = 0, coloured = 0;
        for (int y = 1; y <= 42; ++y)
            for (int x = 1; x <= 49; ++x) {
                const V dir = reference::unit(reference::pixel_point(camera, x, y, 49, 42) - camera.eye);
                int hits = 0;
                V h[2];
                bool sure = true;
                // Goes through the triangles in number order, which is the order the viewers take
                // hits in, and gives up on the pixel at the first doubtful one.
                for (int t = 1; t <= 12 && sure; ++t) {
                    const auto corner = [&](int v) { return V{mesh.vx[v], mesh.vy[v], mesh.vz[v]}; };
                    double d, inside;
                    if (!reference::meet(camera.eye, dir, corner(mesh.corner_a[t]), corner(mesh.corner_b[t]),
                                         corner(mesh.corner_c[t]), d, inside) ||
                        !(p.screen_distance < d && d < 100))
                        continue;
                    // Only reached for hits between the two limits, so an edge outside that range
                    // does not make a pixel doubtful. Counting goes on past two while h keeps the
                    // first two, so a third hit is noticed and the expected colour stays 0.
                    if (std::fabs(inside) < reference::kHair) sure = false;
                    else if (inside > 0 && ++hits <= 2) h[hits - 1] = camera.eye + d * dir;
                }
                uint8_t want = 0;
                // The colour functions say themselves whether their rounding is clear; a pixel
                // with another number of hits needs no such check.
                if (sure && hits == 2)
                    sure = p.bands ? band_colour(h[0], h[1], want) : density_colour(h[0], h[1], dir, want);
                if (!sure) continue;
                // The window of 49 x 42 has half-sizes 24 and 21 and is centred on (160, 100), so
                // pixel (1, 1) is at column 137, row 80.
                ASSERT_EQ(shot.pixel(160 - 24 + x, 100 - 21 + y), want) << p.name << " pixel " << x << "," << y;
                ++checked;
                coloured += hits == 2;
            }
        // At least nine tenths of the window must have been judged, so that leaving out doubtful
        // pixels cannot empty the test.
        EXPECT_GT(checked, 49 * 42 * 9 / 10) << p.name;
        EXPECT_GT(coloured, 600) << p.name;
    }
}

TEST(TwoHitViewers, Palettes) {
    using C = std::array<uint8_t, 3>;
    struct Case { int program, slot; C rgb; };
    // Slot 0 is black as well, although the bands formula would give (10, 0, 10) there, so rays
    // without exactly two hits show as black. Slot 17 follows the formula: 17 div 8 + 10 = 12 and
    // 1 * 2 + 10 = 12.
    const Case cases[] = {
        // Bands: i div 8 + 10, 0, (i mod 16) * 2 + 10; slot 1 black.
        {0, 0, {0, 0, 0}}, {0, 1, {0, 0, 0}}, {0, 2, {10, 0, 14}}, {0, 17, {12, 0, 12}},
        {0, 31, {13, 0, 40}}, {0, 255, {41, 0, 40}},
        // Density: i div 9 + 7, i div 14 + 6, i div 19 + 5; slot 1 black.
        {1, 0, {0, 0, 0}}, {1, 1, {0, 0, 0}}, {1, 2, {7, 6, 5}}, {1, 100, {18, 13, 10}},
        {1, 255, {35, 24, 18}},
    };
    pc::headless::Result runs[2];
    // The palette is fixed per viewer, so one run for each serves all its cases.
    for (int i = 0; i < 2; ++i) runs[i] = pc::headless::run(*kPrograms[i].program, "capture\nkey Esc\n");
    for (const Case& c : cases)
        EXPECT_EQ(runs[c.program].captures.at(0).dac[size_t(c.slot)], c.rgb) << kPrograms[c.program].name << " " << c.slot;
}

TEST(TwoHitViewers, BandPaletteBarUntilTheFirstResize) {
    struct Case { const char* what; const char* keys; bool bar; };
    // The last case returns to the starting size, and the bar must still stay away: what counts is
    // that a resize happened, not the size.
    const Case cases[] = {{"start", "", true},     {"other keys", "ab", true}, {"grown", "+", false},
                          {"shrunk", "-", false},  {"and back", "+-", false}};
    for (const Case& c : cases) {
        const auto r = pc::headless::run(raysolid_bands::program,
                                         fixtures::keys(c.keys) + "wait 3 frames\ncapture\nkey Esc\n");
        const auto& shot = r.captures.at(0);
        // Column x of the top row shows colour x for 1 to 255; column 0 and the columns from 256
        // on are black.
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(shot.pixel(x, 0), c.bar && x >= 1 && x <= 255 ? x : 0) << c.what << " column " << x;
    }
    // The density viewer draws no bar.
    const auto r = pc::headless::run(raysolid_density::program, "capture\nkey Esc\n");
    for (int x = 0; x < 320; ++x) ASSERT_EQ(r.captures.at(0).pixel(x, 0), 0);
}

}  // namespace
