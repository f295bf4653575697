/*
 * Exercises the field routines against the memory and device state that pc and probe expose.
 * Helpers return one double each, so that a single table can hold a description, a callable, the
 * expected value and a tolerance for very different routines. Every callable runs inside
 * probe::run, and its result is compared only after the run's status is found to be 0. The DAC
 * test instead reads the video mode and palette from the object probe::run returns.
 */
#include "fieldlib.h"

#include "probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {


// Where the single byte of colour 77 landed in video memory; -1 for none.
double offset_of_77() {
    const uint8_t* video = pc::video();
    // Finds the first 77, so the memory must not hold that value before the pixel is written.
    const uint8_t* at = std::find(video, video + pc::kVideoSize, 77);
    return at == video + pc::kVideoSize ? -1 : double(at - video);
}

double put_and_find(int16_t x, int16_t y) {
    fieldlib::put_pixel(x, y, 77);
    return offset_of_77();
}

// A 2 x 2 block at (10, 20): 100 200 over 40 80.
double sample_block(float x, float y) {
    pc::video()[20 * 320 + 10] = 100;
    pc::video()[20 * 320 + 11] = 200;
    pc::video()[21 * 320 + 10] = 40;
    pc::video()[21 * 320 + 11] = 80;
    // At (10.5, 20) the weights are 0.5, 0.5, 0 and 0, so the result is 50 + 100 = 150.
    return fieldlib::sample_bilinear(x, y);
}

// The parameters are copies, which gives vec3_normalize variables to overwrite. For (-0.4, 0.15,
// -1) the length is about 1.0874, so x becomes -0.36784.
double normalized_x(float x, float y, float z) {
    fieldlib::vec3_normalize(x, y, z);
    return x;
}
double normalized_y(float x, float y, float z) {
    fieldlib::vec3_normalize(x, y, z);
    return y;
}
double normalized_z(float x, float y, float z) {
    fieldlib::vec3_normalize(x, y, z);
    return z;
}

// Bytes of the screen that differ from a patterned back buffer after the
// blit, and bytes past the 64000 that it touched.
double blit_mismatches() {
    fieldlib::back_buffer = std::make_unique<fieldlib::FrameBuffer>();
    // i * 7 alone repeats every 256 bytes; i / 251 shifts the pattern, so a copy displaced by 256
    // still shows as different.
    for (size_t i = 0; i < fieldlib::back_buffer->size(); ++i) (*fieldlib::back_buffer)[i] = uint8_t(i * 7 + i / 251);
    // The guard value is written before the blit, so that a stray store past byte 63999 can be
    // seen.
    std::fill(pc::video() + 64000, pc::video() + pc::kVideoSize, uint8_t(99));
    fieldlib::blit_back_buffer();
    double wrong = 0;
    for (size_t i = 0; i < pc::kVideoSize; ++i)
        wrong += pc::video()[i] != (i < 64000 ? (*fieldlib::back_buffer)[i] : 99);
    return wrong;
}

double cleared_nonzero() {
    fieldlib::back_buffer = std::make_unique<fieldlib::FrameBuffer>();
    // make_unique zeroes the array, so without this fill the count would be 0 even if nothing were
    // cleared.
    fieldlib::back_buffer->fill(5);
    fieldlib::clear_back_buffer();
    return double(std::count_if(fieldlib::back_buffer->begin(), fieldlib::back_buffer->end(),
                                [](uint8_t v) { return v != 0; }));
}

TEST(FieldLib, EdgeCases) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        // Holds both plain functions and lambdas with captures, such as those that carry nan or
        // inf.
        std::function<double()> value;
        double expected, tolerance;
    };
    const Case cases[] = {
        {"put_pixel (320, 0): first pixel of row 1", [] { return put_and_find(320, 0); }, 320, 0},
        {"put_pixel (0, 201): past the visible rows", [] { return put_and_find(0, 201); }, 64320, 0},
        {"put_pixel (0, 205) wraps to (64, 0)", [] { return put_and_find(0, 205); }, 64, 0},
        {"put_pixel (-1, 0) is the segment's last byte", [] { return put_and_find(-1, 0); }, 65535, 0},
        {"put_pixel (x, 0), x above 32767, reaches offset x", [] { return put_and_find(int16_t(uint16_t(63999)), 0); },
         63999, 0},
        {"get_pixel reads the wrapped offset",
         [] { pc::video()[64] = 33; return double(fieldlib::get_pixel(0, 205)); }, 33, 0},
        {"sample at whole coordinates is the pixel", [] { return sample_block(10, 20); }, 100, 0},
        {"sample half way right: truncated mean", [] { return sample_block(10.5f, 20); }, 150, 0},
        {"sample half way down", [] { return sample_block(11, 20.5f); }, 140, 0},
        // 100 x .75 x .5 + 200 x .25 x .5 + 40 x .75 x .5 + 80 x .25 x .5 = 87.5
        {"sample between all four", [] { return sample_block(10.25f, 20.5f); }, 87, 0},
        {"normalize (0, 0, 0) leaves x", [] { return normalized_x(0, 0, 0); }, 0, 0},
        {"normalize (0, 0, 0) leaves z", [] { return normalized_z(0, 0, 0); }, 0, 0},
        {"normalize (-0.4, 0.15, -1.0): x", [] { return normalized_x(-0.4f, 0.15f, -1.0f); }, -0.36784, 1e-5},
        {"normalize (-0.4, 0.15, -1.0): y", [] { return normalized_y(-0.4f, 0.15f, -1.0f); }, 0.13794, 1e-5},
        {"normalize (-0.4, 0.15, -1.0): z", [] { return normalized_z(-0.4f, 0.15f, -1.0f); }, -0.91960, 1e-5},
        // Squares that single precision loses: the length is formed wider.
        {"normalize a vector whose squares underflow", [] { return normalized_x(1e-30f, 0, 0); }, 1, 0},
        {"normalize a vector whose squares overflow", [] { return normalized_y(3e30f, 4e30f, 0); }, 0.8, 1e-6},
        {"blit copies 64000 bytes to the screen, no more", blit_mismatches, 0, 0},
        {"clear zeroes the back buffer", cleared_nonzero, 0, 0},
        {"trunc toward zero", [] { return double(fieldlib::trunc_in_range(-2.9, -5, 5)); }, -2, 0},
        {"trunc held to the top", [inf] { return double(fieldlib::trunc_in_range(inf, 0, 210)); }, 210, 0},
        {"trunc held to the bottom", [inf] { return double(fieldlib::trunc_in_range(-inf, 0, 210)); }, 0, 0},
        {"trunc of NaN is the bottom", [nan] { return double(fieldlib::trunc_in_range(nan, 3, 210)); }, 3, 0},
    };
    for (const Case& c : cases) {
        // A value that no case expects, so a callable that never stored its result would fail the
        // comparison.
        double got = -12345;
        const auto r = probe::run([&] { got = c.value(); });
        // ASSERT leaves the test at the first failed run, as got means nothing then; a wrong value
        // only records a failure and the loop goes on.
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_NEAR(got, c.expected, c.tolerance) << c.what;
    }
}

TEST(FieldLib, DacEntryThroughThePorts) {
    const auto r = probe::run([] {
        fieldlib::set_mode_13h();
        fieldlib::set_dac(200, 1, 62, 33);
        // 69 is 1000101 in binary; its low six bits are 5, the value expected below.
        fieldlib::set_dac(201, 64 + 5, 63, 0);            // six bits a component
    });
    EXPECT_EQ(r.mode, 0x13);
    EXPECT_EQ(r.dac[200], (std::array<uint8_t, 3>{1, 62, 33}));
    EXPECT_EQ(r.dac[201], (std::array<uint8_t, 3>{5, 63, 0}));
}

}  // namespace
