/*
 * Checks the mode switch and the DAC routine by running small closures as programs on the headless
 * host and reading the mode, video bytes and DAC from the result.
 */
#include "vgamode.h"

#include "headless.h"
#include "pc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// run_body is a plain function and cannot carry a closure, so it finds the code here. run must
// fill it first, since calling an empty std::function throws.
std::function<void()> body;
void run_body() { body(); }
const pc::Program kProbe{"probe", run_body, true};

pc::headless::Result run(std::function<void()> code) {
    body = std::move(code);
    return pc::headless::run(kProbe, "");
}

using Rgb = std::array<uint8_t, 3>;

TEST(VgaSetMode, GraphicsModeShowsABlankScreenInTheBiosPalette) {
    auto r = run([] {
        vgamode::vga_set_mode(0x13);
        // Dirties the screen and DAC entry 1, so the second switch has something to clear and
        // restore.
        std::memset(pc::video(), 9, 64000);
        vgamode::vga_set_colour(1, 5, 5, 5);
        vgamode::vga_set_mode(0x13);
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.mode, 0x13);
    EXPECT_TRUE(std::all_of(r.video.begin(), r.video.begin() + 64000, [](uint8_t b) { return b == 0; }));
    // The standard VGA palette: black, then the sixteen text colours (blue is 0, 0, 42).
    EXPECT_EQ(r.dac[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(r.dac[1], (Rgb{0, 0, 42}));
    EXPECT_EQ(r.dac[15], (Rgb{63, 63, 63}));
}

TEST(VgaSetMode, TextModeAfterGraphics) {
    auto r = run([] {
        vgamode::vga_set_mode(0x13);
        vgamode::vga_set_mode(3);
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.mode, 3);
}

TEST(VgaSetColour, SetsOneEntryWhateverTheDacIndexWas) {
    auto r = run([] {
        vgamode::vga_set_mode(0x13);
        // The VGA DAC index moves on by itself after three components, so each call must set it
        // again: without that, the second colour would land in entry 201 instead of 7.
        vgamode::vga_set_colour(200, 63, 32, 1);
        vgamode::vga_set_colour(7, 10, 20, 30);
        vgamode::vga_set_colour(0, 0, 0, 0);
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dac[200], (Rgb{63, 32, 1}));
    EXPECT_EQ(r.dac[7], (Rgb{10, 20, 30}));
    EXPECT_EQ(r.dac[0], (Rgb{0, 0, 0}));
}

}  // namespace
