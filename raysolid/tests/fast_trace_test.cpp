// The fast path against the plain traces on scenes made to trip a skipped
// triangle: edges so steep that the inside test's lines are not the edges,
// slivers, ties, triangles about the eye and at the limits, and a random
// soup, each seen through a turned and rolled camera.
#include "fast_trace.h"

#include "cube.h"
#include "fixtures.h"
#include "raycast.h"
#include "two_hits.h"
#include "viewer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using raycast::camera;
using raycast::Vec3;
using viewer::view;

// What each path gave each window pixel, by video offset.
struct Seen {
    // Best is a triangle number, 0 for a miss; -1 means nothing was stored. The search in use
    // fills either best or the hits, so the other fields keep their defaults on both sides and
    // compare equal.
    int best = -1, count = -1;
    Vec3 first{}, second{};
};
// One slot for each value a uint16_t offset can take, so indexing by offset cannot run past the
// end.
std::vector<Seen> plain_seen(65536), fast_seen(65536);
enum class Kind { nearest_sign, nearest_real, two_hits };
// Both callbacks read this to choose what to store, so compare sets it before either path draws.
Kind kind;

void put_plain(uint16_t offset, float px, float py, float pz) {
    Seen& s = plain_seen[offset];
    if (kind == Kind::nearest_sign)
        s.best = raycast::nearest_hit<raycast::kTraceTriangles + 1, raycast::inside_triangle>(
            raycast::ray_towards(px, py, pz), raycast::kFarLimit);
    else if (kind == Kind::nearest_real)
        s.best = raysolid_cube::trace_nearest(px, py, pz);
    else {
        const two_hits::Hits h = two_hits::collect_hits(px, py, pz);
        s.count = h.count;
        s.first = h.first;
        s.second = h.second;
    }
}

void put_fast(uint16_t offset, const fast_trace::RayResult& r) {
    Seen& s = fast_seen[offset];
    if (kind == Kind::two_hits) {
        s.count = r.hits.count;
        s.first = r.hits.first;
        s.second = r.hits.second;
    } else {
        s.best = r.best;
    }
}

// Hands the cube's own edge lines to the fast path, so both paths test against identical numbers.
// It reads what setup_edge_real stored, so triangles must be set up first.
void real_edge(int t, int e, float& slope, float& intercept, float& side) {
    const raysolid_cube::RealEdgeLine& line = raysolid_cube::edge_real[t][e];
    slope = line.slope;
    intercept = line.intercept;
    side = line.side;
}

// Floats are compared exactly, with no tolerance: a hit point off by one rounding step counts as a
// difference.
bool same(const Seen& a, const Seen& b) {
    const auto eq = [](Vec3 p, Vec3 q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
    return a.best == b.best && a.count == b.count && eq(a.first, b.first) && eq(a.second, b.second);
}

using Scene = std::function<void()>;

void triangle(int t, Vec3 a, Vec3 b, Vec3 c) { fixtures::set_triangle(t, a, b, c); }

// Looks at the origin from 14 away, turned and rolled.
void set_camera(float near_limit) {
    camera.screen_distance = near_limit;
    camera.camera_angle_x = 0.3f;
    camera.camera_angle_y = -0.2f;
    camera.camera_angle_z = 0.7f;
    camera.camera_roll = 0.4f;
    // Must follow the angles and precede the read of view_direction, from which the eye is placed
    // 14 units back.
    raycast::view_dir_from_angles();
    const Vec3 d = camera.view_direction;
    camera.eye = Vec3{-14 * d.x, -14 * d.y, -14 * d.z};
}

// Every pixel of every scene; returns the number of pixels that hit.
int compare(const char* what, Kind k, float near_limit, const Scene& scene) {
    raycast::reset_core();
    view = {};
    viewer::fill_row_offsets();
    // 231 x 198 is 45738 pixels for each comparison.
    view.window_width = 231;
    view.window_height = 198;
    viewer::set_window_geometry();
    kind = k;
    scene();
    set_camera(near_limit);
    // The edge lines are derived from the corners, so this comes after scene() has set them.
    if (k == Kind::nearest_real) raycast::setup_triangles(raysolid_cube::setup_edge_real);
    else raycast::setup_triangles();
    // Clears the last run's results. A pixel that only one path reaches then differs from the
    // other's -1 instead of matching a stale value.
    std::fill(plain_seen.begin(), plain_seen.end(), Seen{});
    std::fill(fast_seen.begin(), fast_seen.end(), Seen{});
    viewer::map_pixels(put_plain);
    // The limits and triangle count must be those put_plain uses for the same kind, or the two
    // paths would differ for reasons other than skipping.
    fast_trace::Trace trace{fast_trace::Search::nearest, fast_trace::Sides::sign, raycast::kFarLimit,
                            raycast::kTraceTriangles, nullptr};
    if (k == Kind::nearest_real)
        trace = {fast_trace::Search::nearest, fast_trace::Sides::real, raysolid_cube::kFarLimit,
                 raysolid_cube::kTriangles, real_edge};
    if (k == Kind::two_hits)
        trace = {fast_trace::Search::two_hits, fast_trace::Sides::sign, two_hits::kFarLimit, two_hits::kTriangles,
                 nullptr};
    fast_trace::draw_window(trace, put_fast);
    int hits = 0, wrong = 0;
    for (int y = 1; y <= view.window_height; ++y)
        for (int x = 1; x <= view.window_width; ++x) {
            const uint16_t o = viewer::pixel_offset(x, y);
            // Above 0 leaves out both a miss (0) and a field not stored (-1).
            hits += plain_seen[o].best > 0 || plain_seen[o].count > 0;
            // The count rises only on a mismatch, and only the first three are printed; the total
            // is checked after the loops.
            if (!same(plain_seen[o], fast_seen[o]) && ++wrong <= 3)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " plain " << plain_seen[o].best << "/"
                              << plain_seen[o].count << " fast " << fast_seen[o].best << "/" << fast_seen[o].count;
        }
    EXPECT_EQ(wrong, 0) << what;
    return hits;
}

// Four searches over six scenes, once with AVX2 and once without, make 48 comparisons.
TEST(FastTrace, SkipsOnlyTrianglesNoRayOfATileCanChoose) {
    struct Case { const char* what; Scene scene; };
    const Case cases[] = {
        {"steep edges: the inside test's lines are tilted off the edges",
         [] {
             // The first edge rises 6 over 0.0005 in x, a slope of 12000, where a tiny change in x
             // moves the line far in y.
             triangle(1, {0, -3, 0}, {0.0005f, 3, 0}, {3, 1, 0});
             triangle(2, {-1, -2, 1}, {-1.0008f, 4, 1}, {-1.0004f, 0, 1});      // all three steep
             triangle(3, {2, 2, -1}, {2.0009f, -4, 2}, {-3, 0, 2});
             triangle(4, {-4, 0.5f, 0}, {-4, -5, 0.0007f}, {-4, 1, -4});        // in a plane x = -4
         }},
        {"slivers",
         [] {
             // At x = 0 the long edge lies at y = -0.9995 and the third corner at -1.0005: 12 wide
             // but only 0.001 high.
             triangle(1, {-6, -1, 0}, {6, -0.999f, 0}, {0, -1.0005f, 0});
             triangle(2, {-5, 2, -3}, {5, 2, 3}, {0, 2.0001f, 0});
             triangle(3, {0, -6, 1}, {0.00001f, 6, 1}, {0.00002f, 0, 1.00001f});
         }},
        {"ties: the same triangle twice, and one in its plane",
         [] {
             // Triangles 1 and 2 give every ray the same distance, so only the order of the search
             // decides which number wins. The fast path has to settle the tie the same way.
             triangle(1, {-3, -3, 0}, {3, -3, 0}, {0, 4, 0});
             triangle(2, {-3, -3, 0}, {3, -3, 0}, {0, 4, 0});
             triangle(3, {-1, -1, 0}, {5, -1, 0}, {2, 5, 0});
         }},
        {"about the eye, behind it and across the limits",
         [] {
             const Vec3 eye{-14 * 0.1f, 0, 0};   // roughly where the eye is
             triangle(1, {-40, -40, -13}, {40, -40, -13}, {0, 60, -13});     // spans the whole view
             triangle(2, {-30, -30, 30}, {30, -30, 30}, {0, 40, 30});        // behind the eye
             triangle(3, {-9, -9, 12}, {9, -9, 12}, {0, 11, 12.5f});         // at the near limit
             triangle(4, {-50, -5, -18}, {50, -5, -17}, {0, 5, -17.5f});     // about the far limit 32
             triangle(5, {eye.x - 1, -1, 0}, {eye.x + 1, 1, 0}, {eye.x, 0, 28});
         }},
        {"degenerate, tiny and huge",
         [] {
             // Two corners coincide, so the area is zero and the triangle has no normal.
             triangle(1, {1, 1, 1}, {1, 1, 1}, {2, 2, 2});
             triangle(2, {0, 0, 0}, {0.0001f, 0, 0}, {0, 0.0001f, 0});
             triangle(3, {-1e6f, -1e6f, -5}, {1e6f, -1e6f, -5}, {0, 1e6f, -5});
             // The corners differ, but a product of two such sides is 1e-60, which a float can
             // only hold as 0.
             triangle(4, {0, 0, 0}, {1e-30f, 0, 0}, {0, 1e-30f, 0});
         }},
        {"a soup of fifty",
         [] {
             // Built anew with the same seed on each call, so every search sees the same soup.
             std::mt19937 random(7);
             std::uniform_real_distribution<float> at(-8, 8), step(-4, 4);
             for (int t = 1; t <= 50; ++t) {
                 // Braces evaluate their items from left to right, which fixes which random number
                 // goes to which coordinate.
                 const Vec3 a{at(random), at(random), at(random)};
                 triangle(t, a, {a.x + step(random), a.y + step(random), a.z + step(random)},
                          {a.x + step(random), a.y + step(random), a.z + step(random)});
             }
         }},
    };
    struct Search { const char* what; Kind kind; float near_limit; };
    // With the near limit below 0, a triangle missed within the limits counts at distance 0 and
    // can beat a real hit, so skipping it would change the answer.
    const Search searches[] = {
        {"nearest", Kind::nearest_sign, 2.0f},
        {"two hits", Kind::two_hits, 2.0f},
        {"nearest with real sides", Kind::nearest_real, 2.0f},
        {"nearest with real sides, the screen plane behind the eye", Kind::nearest_real, -0.6f},
    };
    for (const bool avx2 : {true, false}) {   // the portable lanes too
        fast_trace::use_avx2 = avx2;
        for (const Search& s : searches)
            for (const Case& c : cases) {
                const std::string what = std::string(s.what) + ", " + c.what + (avx2 ? "" : ", portable lanes");
                compare(what.c_str(), s.kind, s.near_limit, c.scene);
            }
    }
    // The flag is global and the last pass left it false. The count below, over 5000 of 45738
    // pixels, shows that the soup comparison is not just misses agreeing with misses.
    fast_trace::use_avx2 = true;
    // The soup is seen at all.
    EXPECT_GT(compare("soup", Kind::nearest_sign, 2.0f, cases[5].scene), 5000);
}

}  // namespace
