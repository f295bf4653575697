/*
 * Checks the viewers' arithmetic: the frame-rate text, the window limits, the window geometry and
 * the mapping of window pixels to points. The rate and limit tests pass plain arguments, while the
 * geometry and mapping tests first write the shared viewer::view, and the mapping test
 * raycast::camera too. That test hands record to map_pixels as the pixel writer and compares the
 * first and last calls it kept.
 */
#include "viewer.h"

#include "raycast.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameRate, ThreeDecimalsWithTiesToEven) {
    struct Case { const char* what; uint32_t frames; double start, stop; const char* text; };
    // The ties divide by 16 s, so quotients such as 33 / 16 = 2.0625 are exact in binary and
    // really lie halfway. Across midnight, 0.05 - 86399.95 + 86400 is 0.10 s, and 7 frames in it
    // make 70.
    const Case cases[] = {
        {"rounds", 123456, 0, 10000, "12.346"},
        {"exact tie, even below", 1, 43200, 43216, "0.062"},      // 0.0625
        {"exact tie, even above", 3, 43200, 43216, "0.188"},      // 0.1875
        {"tie above one", 33, 43200, 43216, "2.062"},             // 2.0625
        {"ten seconds", 700, 65530, 65540, "70.000"},
        {"no digits lost to 16 bits", 70000, 0, 1000, "70.000"},
        {"beyond 32 bits of hundredths", 4000000000u, 0, 86399.99, "46296.302"},
        {"across midnight", 7, 86399.95, 0.05, "70.000"},
        {"across midnight, hours", 252000, 82800, 3600, "35.000"},
        {"no tick passed: one tick", 1, 43200, 43200, "18.207"},
        {"no frames", 0, 100, 200, "0.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(viewer::frame_rate_text(c.frames, c.start, c.stop), c.text) << c.what;
}

TEST(Window, FitsTheScreenAndTheRowTable) {
    struct Case { int width, height; bool fits; };
    // The last column is 160 - width / 2 + width: 318 gives 319, the screen's edge, and 319 gives
    // 320, one too far. Negative sizes pass until they leave the 16-bit range.
    const Case cases[] = {
        {49, 42, true},   {231, 198, true}, {238, 204, false}, {0, 0, true},
        {-7, -6, true},   {318, 0, true},   {319, 0, false},   {0, 199, false},
        {-32768, -32768, true}, {-32769, 0, false}, {0, -40000, false},
    };
    for (const Case& c : cases) EXPECT_EQ(viewer::window_fits(c.width, c.height), c.fits) << c.width << "x" << c.height;
}

TEST(Window, GeometryTruncatesTowardZero) {
    struct Case { int16_t width, height, half_width, half_height; uint16_t offset; };
    // Division drops the fraction, so -7 halves to -3 and not -4, which puts the offset at row 100
    // + 3, column 160 + 3.
    const Case cases[] = {
        {49, 42, 24, 21, 79 * 320 + 136},
        {7, 6, 3, 3, 97 * 320 + 157},
        {0, 0, 0, 0, 100 * 320 + 160},
        {-7, -6, -3, -3, 103 * 320 + 163},
        {231, 198, 115, 99, 1 * 320 + 45},
    };
    for (const Case& c : cases) {
        viewer::view.window_width = c.width;
        viewer::view.window_height = c.height;
        viewer::set_window_geometry();
        EXPECT_EQ(viewer::view.half_width, c.half_width);
        EXPECT_EQ(viewer::view.half_height, c.half_height);
        EXPECT_EQ(viewer::view.window_offset, c.offset);
    }
}

}  // namespace

namespace {

struct Mapped { int count; uint16_t offset; float x, y, z; };
Mapped first_pixel, last_pixel;

// Keeps the first call and overwrites the last one. first_pixel.count runs on through later calls,
// so last_pixel.count ends as the number of calls.
void record(uint16_t offset, float px, float py, float pz) {
    if (first_pixel.count++ == 0) first_pixel = {1, offset, px, py, pz};
    last_pixel = {first_pixel.count, offset, px, py, pz};
}

TEST(PixelMapping, WindowPixelsToPointsOnTheScreenPlane) {
    struct Case { const char* what; float roll; raycast::Vec3 first, last; };
    // Window 7 x 6: u, v run from -2/3 at pixel 1 to 4/3 at the far edge;
    // with no turn the point is S + (-u, -v, 0), S = (0, 0, 3).
    const Case cases[] = {
        {"no roll", 0, {2.0f / 3, 2.0f / 3, 3}, {-4.0f / 3, -1, 3}},
        {"quarter roll", 1.57079632679f, {-2.0f / 3, 2.0f / 3, 3}, {1, -4.0f / 3, 3}},
    };
    for (const Case& c : cases) {
        raycast::reset_core();
        raycast::camera.eye = {0, 0, 5};
        raycast::camera.view_direction = {0, 0, -1};
        raycast::camera.screen_distance = 2;
        raycast::camera.camera_roll = c.roll;
        // This zeroes the row table as well, so it is filled again before a pixel offset is taken.
        viewer::view = {};
        viewer::fill_row_offsets();
        viewer::view.window_width = 7;
        viewer::view.window_height = 6;
        viewer::set_window_geometry();
        // A count of 0 makes record take the next call as the first.
        first_pixel = {};
        viewer::map_pixels(record);
        EXPECT_EQ(last_pixel.count, 42) << c.what;
        EXPECT_EQ(first_pixel.offset, 98 * 320 + 158) << c.what;
        EXPECT_EQ(last_pixel.offset, 103 * 320 + 164) << c.what;
        EXPECT_NEAR(first_pixel.x, c.first.x, 1e-6) << c.what;
        EXPECT_NEAR(first_pixel.y, c.first.y, 1e-6) << c.what;
        EXPECT_NEAR(first_pixel.z, c.first.z, 1e-6) << c.what;
        // Here u = (7 - 3) / 3 = 4/3 and v = (6 - 3) / 3 = 1. The quarter roll turns (u, v) into
        // (-v, u), so the step from S changes from (-4/3, -1) to (1, -4/3).
        EXPECT_NEAR(last_pixel.x, c.last.x, 1e-6) << c.what;
        EXPECT_NEAR(last_pixel.y, c.last.y, 1e-6) << c.what;
        EXPECT_NEAR(last_pixel.z, c.last.z, 1e-6) << c.what;
    }
}

}  // namespace
