#include "cube.h"

#include "fixtures.h"
#include "headless.h"
#include "raycast.h"
#include "reference.h"
#include "viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using fixtures::keys;
using fixtures::repeat;
using viewer::view;

pc::headless::Result run(const std::string& script) { return pc::headless::run(raysolid_cube::program, script); }

// The 42 x 36 window at the start: window pixel (x, y) lies on screen
// column 139 + x and row 82 + y, and the trail writer puts its colour one
// column right of it.
constexpr int kFirstColumn = 140, kFirstRow = 83;
uint8_t written(const pc::headless::Snapshot& shot, int x, int y) { return shot.pixel(kFirstColumn + x, 82 + y); }

TEST(CubeViewer, FirstFrameShowsTheFrontFaceOneColumnRight) {
    // Frame 1 turns the cube by 0, 0, 0: x and y change sign, and the faces
    // of the cube of half-size 3 stay where they were.  From the eye at
    // (-2/3, 1, 12) the ray of pixel (x, y) runs along (-u, -v, -2), u =
    // (x - 21) / 21, v = (y - 18) / 18, and meets the face z = 3 (colour 13)
    // at (-2/3 - 4.5 u, 1 - 4.5 v): inside for u in (-0.815, 0.519) and v in
    // (-0.444, 0.889).  Every other ray leaves the cube's slabs unhit.  On a
    // cleared screen the trail writer shows each colour as it is.
    const auto r = run("capture\nkey Esc\n");
    ASSERT_EQ(r.status, 0);
    const auto& shot = r.captures.at(0);
    struct Case { int x, y; uint8_t colour; };
    const Case cases[] = {
        {21, 18, 13}, {5, 20, 13}, {30, 30, 13}, {4, 11, 13}, {31, 33, 13},
        {2, 18, 0},   {35, 18, 0}, {21, 5, 0},   {21, 36, 0}, {3, 18, 0},  {32, 18, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(written(shot, c.x, c.y), c.colour) << c.x << "," << c.y;
    for (int row = 0; row < 200; ++row) EXPECT_EQ(shot.pixel(kFirstColumn - 1, row), 0) << "first column";
    for (int column = 0; column < 320; ++column) {
        EXPECT_EQ(shot.pixel(column, 82 + 37), 0) << "rows below";
        EXPECT_EQ(shot.pixel(column, 82 + 38), 0) << "rows below";
    }
}

// The colour of the cube's nearest triangle for the ray of window pixel
// (x, y), worked out from the cube's rules; false where it is not sure.
bool cube_colour(double angle_x, double angle_y, double angle_z, reference::V eye, double screen_distance, int x,
                 int y, uint8_t& colour) {
    using reference::V;
    static const int corners[8][3] = {{-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},
                                      {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}};
    static const int faces[12][3] = {{1, 2, 3}, {1, 3, 4}, {1, 5, 8}, {1, 4, 8}, {3, 4, 8}, {3, 7, 8},
                                     {1, 2, 5}, {2, 5, 6}, {2, 6, 7}, {2, 3, 7}, {5, 6, 7}, {5, 7, 8}};
    V vertex[9];
    for (int i = 0; i < 8; ++i)
        vertex[i + 1] = reference::rotate(angle_x, angle_y, angle_z,
                                          {3.0 * corners[i][0], 3.0 * corners[i][1], 3.0 * corners[i][2]});
    const reference::Camera camera{eye, {0, 0, -1}, screen_distance, 0, 0, 0, 0};
    const V r = reference::unit(reference::pixel_point(camera, x, y, 42, 36) - eye);
    double distance[13];
    bool set_to_zero[13] = {};           // missed or parallel: exactly 0
    distance[0] = 50;
    for (int t = 1; t <= 12; ++t) {
        double d = 0, inside = 0;
        const bool crosses = reference::meet(eye, r, vertex[faces[t - 1][0]], vertex[faces[t - 1][1]],
                                             vertex[faces[t - 1][2]], d, inside);
        if (!crosses) d = 0, set_to_zero[t] = true;
        else if (std::fabs(d - screen_distance) < reference::kHair || std::fabs(d - 50) < reference::kHair) return false;
        else if (screen_distance < d && d < 50) {
            if (std::fabs(inside) < reference::kHair) return false;
            if (inside < 0) d = 0, set_to_zero[t] = true;
        }
        distance[t] = d;
    }
    int best = 0;
    for (int j = 1; j <= 12; ++j)
        if (distance[j] > screen_distance && distance[j] < distance[best]) best = j;
    // Another triangle a hair away with another colour, unless both are 0.
    for (int j = 1; j <= 12; ++j)
        if (j != best && best && distance[j] > screen_distance && !(set_to_zero[j] && set_to_zero[best]) &&
            std::fabs(distance[j] - distance[best]) < reference::kHair && (j - 1) / 2 != (best - 1) / 2)
            return false;
    colour = best ? uint8_t((best - 1) / 2 * 5 + 13) : 0;
    return true;
}

TEST(CubeViewer, SecondFrameBlendsWithThePreviousAndFollowsThePerspectiveKeys) {
    // Keys typed before the first key test take effect in frame 2.  "P" and
    // "p" move the screen plane by 0.2 and put the eye at -5 times it along
    // the view direction (0, 0, -1).  Frame 2 turns the cube by 1/15, 1/7,
    // 0.1; each pixel's colour c lands one column right, c itself when it
    // is above the byte two rows below in frame 1, else (3 old + c) div 4.
    struct Case { const char* keys; double screen_distance; reference::V eye; };
    const Case cases[] = {
        {"", 2.0, {-2.0 / 3, 1, 12}},
        {"P", 1.8, {0, 0, 9}},
        {"p", 2.2, {0, 0, 11}},
        {"PP", 1.6, {0, 0, 8}},
        {"Pp", 2.0, {0, 0, 10}},              // back to 2, but the eye is on the axis
        {"PPPPPPPPPPP", -0.2, {0, 0, -1}},    // the near limit below 0: misses count at 0
    };
    for (const Case& c : cases) {
        const auto r = run("capture\n" + keys(c.keys) + "wait 1 frames\ncapture\nkey Esc\n");
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.captures.size(), 2u);
        const auto &first = r.captures[0], &second = r.captures[1];
        int checked = 0, lit = 0;
        for (int y = 1; y <= 36; ++y)
            for (int x = 1; x <= 42; ++x) {
                uint8_t colour;
                if (!cube_colour(1.0f / 15, 1.0f / 7, 0.1f, c.eye, c.screen_distance, x, y, colour)) continue;
                const uint8_t old = first.pixel(kFirstColumn - 1 + x, 82 + y + 2);
                const uint8_t want = colour > old ? colour : uint8_t((3 * old + colour) / 4);
                ASSERT_EQ(written(second, x, y), want) << c.keys << " pixel " << x << "," << y;
                ++checked;
                lit += colour != 0;
            }
        EXPECT_GT(checked, 42 * 36 * 9 / 10) << c.keys;
        EXPECT_GT(lit, 100) << c.keys;
    }
}

TEST(CubeViewer, WindowHeldWhereTheTrailFits) {
    // The trail writer reaches one column right of the window and reads two
    // rows below it: 26 presses of "+" give 224 x 192, reaching row 198.
    struct Case { const char* what; std::string keys; int width, height; };
    const Case cases[] = {
        {"start", "", 42, 36},
        {"six smaller: empty", repeat("-", 6), 0, 0},
        {"largest", repeat("+", 26), 224, 192},
        {"held at the largest", repeat("+", 40), 224, 192},
        {"held presses do not count", repeat("+", 40) + repeat("-", 26), 42, 36},
    };
    for (const Case& c : cases) {
        const auto r = run(keys(c.keys) + "wait 3 frames\ncapture\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(view.window_width, c.width) << c.what;
        EXPECT_EQ(view.window_height, c.height) << c.what;
        // Drawn: the window moved one column right; nothing else.
        const int left = 160 - c.width / 2 + 2, top = 100 - c.height / 2 + 1;
        const auto& shot = r.captures.at(0);
        int lit = 0;
        for (int i = 0; i < 65536; ++i) {
            const int x = i % 320, y = i / 320;
            const bool in = i < 64000 && x >= left && x < left + c.width && y >= top && y < top + c.height;
            if (in) lit += shot.video[size_t(i)] != 0;
            else ASSERT_EQ(shot.video[size_t(i)], 0) << c.what << " pixel " << x << "," << y;
        }
        EXPECT_EQ(lit > 0, c.width > 0) << c.what;
    }
}

TEST(CubeViewer, Palette) {
    const auto r = run("capture\nkey Esc\n");
    using C = std::array<uint8_t, 3>;
    struct Case { int slot; C rgb; };
    // Slots 0..63: sqrt(i) * 8 to the nearest integer in red and green, i in blue.
    const Case cases[] = {{0, {0, 0, 0}},     {1, {8, 8, 1}},     {2, {11, 11, 2}},   {13, {29, 29, 13}},
                          {38, {49, 49, 38}}, {63, {63, 63, 63}}, {64, {0, 0, 0}},    {127, {63, 0, 0}},
                          {128, {0, 0, 0}},   {191, {0, 63, 0}},  {192, {0, 0, 0}},   {255, {0, 0, 63}}};
    for (const Case& c : cases) EXPECT_EQ(r.captures.at(0).dac[size_t(c.slot)], c.rgb) << c.slot;
}

// Triangles seen from (0, 0, 5) down -z, in planes z = k, each as big as
// the view and moved aside along x by `shift`.
struct Plane { float z, shift; };
void plane_scene(std::initializer_list<Plane> planes, float screen_distance) {
    raycast::reset_core();
    int t = 0;
    for (Plane p : planes)
        fixtures::set_triangle(++t, {-10 + p.shift, -10, p.z}, {10 + p.shift, -10, p.z}, {p.shift, 10, p.z});
    raycast::setup_triangles(raysolid_cube::setup_edge_real);
    raycast::camera.eye = {0, 0, 5};
    raycast::camera.screen_distance = screen_distance;
}

TEST(CubeTrace, FarLimitFiftyAndHitsBelowANegativeNearLimit) {
    struct Case { const char* what; std::initializer_list<Plane> planes; float screen_distance; int triangle; };
    const Case cases[] = {
        {"beyond the boxes' limit", {{5 - 40.0f, 0}}, 2, 1},
        {"just inside 50", {{5 - 49.5f, 0}}, 2, 1},
        {"exactly at 50", {{5 - 50.0f, 0}}, 2, 0},
        {"at the near limit", {{3, 0}}, 2, 0},
        {"nearer first", {{-1, 0}, {0, 0}}, 2, 2},
        {"a tie keeps the lower number", {{0, 0}, {0, 0}}, 2, 1},
        {"missed", {{0, 30}}, 2, 0},
        // Below 0 the near limit lets a triangle missed within the limits
        // count at distance 0, nearer than any hit in front of the eye.
        {"a missed triangle beats a hit", {{0, 0}, {4.5f, 30}}, -1, 2},
        {"missed beyond the far limit", {{0, 0}, {5 - 60.0f, 30}}, -1, 1},
        {"behind the eye within the limit", {{0, 0}, {5.5f, 0}}, -1, 2},
        {"behind the eye beyond the limit", {{0, 0}, {6.5f, 0}}, -1, 1},
    };
    for (const Case& c : cases) {
        plane_scene(c.planes, c.screen_distance);
        EXPECT_EQ(raysolid_cube::trace_nearest(0, 0, 3), c.triangle) << c.what;
    }
}

TEST(CubeTrace, PointsOnAnEdgeLineAreOutside) {
    raycast::reset_core();
    fixtures::set_triangle(1, {0, 0, 0}, {2, 0, 0}, {0, 2, 0});   // centroid above edge 1
    fixtures::set_triangle(2, {0, 2, 0}, {2, 2, 0}, {0, 0, 0});   // centroid below edge 1
    fixtures::set_triangle(3, {0, 0, 0}, {1, 0, 0}, {2, 0, 0});   // centroid on its own edges
    raycast::setup_triangles(raysolid_cube::setup_edge_real);
    struct Case { float x, y; int t; bool inside; };
    const Case cases[] = {
        {0.5f, 0.5f, 1, true}, {1.0f, 0.0f, 1, false}, {1.0f, 2.0f, 2, false},
        {0.5f, 1.5f, 2, true}, {1.0f, 0.0f, 3, false}, {1.0f, 0.5f, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(raysolid_cube::inside_triangle_real(c.x, c.y, 0, c.t), c.inside) << c.x << "," << c.y << " in " << c.t;
}

TEST(CubeTrail, BrighterShowsDarkerFadesInEightBits) {
    static bool ran;
    static uint8_t got[8];
    struct Case { uint8_t old, colour, want; };
    static const Case cases[] = {
        {0, 13, 13},   {13, 38, 38},  {38, 13, 31},   // (3 * 38 + 13) div 4
        {13, 0, 9},    {20, 20, 20},
        {100, 0, 11},                                 // 300 wraps to 44 before the shift
        {200, 10, 10},                                // 200 is below 10 as a signed byte
        {10, 200, 57},                                // and 200 below 10: (30 + 200) div 4
    };
    static void (*body)() = [] {
        uint8_t* video = pc::video();
        for (int i = 0; i < 8; ++i) {
            const uint16_t offset = uint16_t(50 * 320 + 10 + 3 * i);
            video[offset + 640] = cases[i].old;
            raysolid_cube::put_trail_pixel(offset, cases[i].colour);
            got[i] = video[offset + 1];
            EXPECT_EQ(video[offset], 0);
        }
        ran = true;
    };
    pc::headless::run(pc::Program{"trail", body, false}, "");
    ASSERT_TRUE(ran);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], cases[i].want) << int(cases[i].old) << " " << int(cases[i].colour);
}

}  // namespace
