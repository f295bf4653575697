/*
 * Tests the sine fire in two ways. Whole-program tests feed the headless host a script of keys,
 * waits and captures, then look at the status, screen and DAC it leaves. The others run a closure
 * through probe::run to call the table builder, the renderers or the frame routine directly, and
 * source_byte is called with no host at all. The effect keeps its state in globals that outlast a
 * run, so a test can read frame_counter afterwards, and the direct-call tests reset the fire state
 * first.
 */
#include "sinefire.h"

#include "fire.h"
#include "headless.h"
#include "pc.h"
#include "probe.h"
#include "vgamode.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace {

using Rgb = std::array<uint8_t, 3>;

// The same time line goes ahead of each script, so the scripts below hold just keys, waits and
// captures.
pc::headless::Result run(const std::string& script) {
    return pc::headless::run(sinefire::program, "time 07:41:02.10\n" + script);
}

// A negative w wraps modulo 65536 to a FireBuffer index: entry(-92, 240) is -29440 + 240 = -29200,
// stored as 36336.
uint16_t entry(int w, int t) { return uint16_t(w * 320 + t); }

// Both row bounds are inclusive. A pixel counts as lit by its colour index, so index 5 counts even
// if the DAC shows it black.
int lit_in_rows(const pc::headless::Snapshot& s, int first, int last) {
    int lit = 0;
    for (int y = first; y <= last; ++y)
        for (int x = 0; x < 320; ++x) lit += s.pixel(x, y) != 0;
    return lit;
}

// The six lines fill rows 0 to 5, the last of them empty, which is why the cursor must be on row
// 6.
TEST(SineFireMenu, EscPrintsOneEmptyLineAndEnds) {
    auto r = run("key Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.mode, 3);
    probe::expect_lines(r,
                        {"", "Hotkeys:" + std::string(26, ' '), " [P] generate random lower palette",
                         " [M] toggle display mode (linear vs. radial)", "ESC. exit" + std::string(25, ' '), ""},
                        6);

}

// Finding no "Hotkeys" shows that the menu text did not survive the switch to graphics and back.
TEST(SineFire, EscInTheFrameLoopEndsWithTheSignature) {
    auto r = run("key Space\nwait 10 keytests\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.mode, 3);
    EXPECT_EQ(r.row_text(0).substr(0, 6), "TKV97 ");
    EXPECT_EQ(r.screen.find("Hotkeys"), std::string::npos);
    EXPECT_EQ(r.cursor_row, 2);
}

// Spots are the centre and two opposite corners, followed by neighbours that must share or not
// share an entry.
TEST(SineFireTables, SpotEntries) {
    auto r = probe::run([] {
        fire::reset_fire_state();
        sinefire::build_radial_tables();
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fire::pixel_map(159, 99), entry(-92, 240));
    EXPECT_EQ(fire::pixel_map(0, 0), entry(-12, 400));
    EXPECT_EQ(fire::pixel_map(319, 199), entry(-11, 562));
    EXPECT_EQ(fire::pixel_map(161, 99), fire::pixel_map(162, 99)) << "both have dx = 2";
    EXPECT_NE(fire::pixel_map(160, 99), fire::pixel_map(161, 99));
}

// Scenes of a few FireBuffer bytes drawn through both displays.
TEST(SineFireTables, RadialAndLinearDisplaysOfAScene) {
    // Declared outside the closure, so both snapshots are still there for the checks after the
    // run.
    pc::headless::Snapshot radial, linear;
    auto r = probe::run([&] {
        vgamode::vga_set_mode(0x13);
        fire::reset_fire_state();
        sinefire::build_radial_tables();
        uint8_t* f = fire::fire_bytes();
        // These are the entries SpotEntries expects for pixels (159, 99), (0, 0) and (319, 199):
        // indices 36336, 62096 and 62578. Each value should therefore light its own pixel.
        f[entry(-92, 240)] = 7;
        f[entry(-12, 400)] = 8;
        f[entry(-11, 562)] = 9;
        sinefire::render_radial(pc::video());
        radial = pc::headless::snapshot("radial");
        // A non-zero fill tells a pixel the linear display skips (still 77) from one it draws as
        // 0.
        std::fill(pc::video(), pc::video() + 64000, uint8_t(77));
        // Wipes the three radial bytes, which would otherwise show up in the linear picture too.
        std::fill(f + 960, f + 64320, uint8_t(0));
        f[15040] = 4;            // fire row 47, shown at screen row 50
        f[32000 + 5] = 6;        // fire row 100, shown at screen row 103
        f[63039] = 3;            // fire row 196, the last row shown
        f[64000 + 10] = 200;     // the source row is not shown
        sinefire::render_linear(pc::video());
        linear = pc::headless::snapshot("linear");
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(radial.pixel(159, 99), 7);
    EXPECT_EQ(radial.pixel(0, 0), 8);
    EXPECT_EQ(radial.pixel(319, 199), 9);
    // Pixel (160, 99) may be lit as well, so the expected count is 3 or 4 depending on it; a lit
    // pixel anywhere else breaks the sum.
    EXPECT_EQ(lit_in_rows(radial, 0, 199), 3 + (radial.pixel(160, 99) != 0)) << "nothing else lit";

    EXPECT_EQ(linear.pixel(0, 49), 77) << "rows 0..49 are not drawn";
    EXPECT_EQ(linear.pixel(0, 50), 4);
    EXPECT_EQ(linear.pixel(5, 103), 6);
    EXPECT_EQ(linear.pixel(319, 199), 3);
    EXPECT_EQ(linear.pixel(10, 199), 0);
}

TEST(SineFire, DisplayKeysAndExtendedKeys) {
    struct Case { const char* what; std::string keys; bool linear; };
    const Case cases[] = {
        {"radial at start", "", false},
        {"M: linear", "key M\n", true},
        {"m: linear", "key m\n", true},
        {"two presses: radial again", "key m\nwait 3 keytests\nkey M\n", false},
        {"Right: its scan code 77 is M", "key Right\n", true},
        {"other keys: no change", "key a\nwait 2 keytests\nkey 1\n", false},
    };
    for (const Case& c : cases) {
        // The 100 key tests after the case's keys give the fire time to build up before the
        // capture.
        auto r = run("key Space\nwait 2 keytests\n" + c.keys + "wait 100 keytests\ncapture\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        const auto& shot = r.captures.at(0);
        if (c.linear) {
            // The linear display starts at row 50, so black down to row 102 also means the flames
            // have not climbed that far yet.
            EXPECT_EQ(lit_in_rows(shot, 0, 102), 0) << c.what;
            EXPECT_GT(lit_in_rows(shot, 103, 199), 1000) << c.what;
        } else {
            // The hot base shows at the edges and corners, the top rows too.
            EXPECT_GT(lit_in_rows(shot, 0, 49), 1000) << c.what;
        }
    }
}

// Four captures follow the top rows through both switches: lit in radial, black in linear, still
// black one key test after going back, and lit again three key tests later.
TEST(SineFire, MClearsTheTopRowsAtOnce) {
    // After M in radial mode the next frame is linear: rows 0..49 black.
    auto r = run("key Space\nwait 100 keytests\ncapture radial\nkey m\nwait 2 keytests\ncapture linear\n"
                 "key m\nwait 1 keytests\ncapture cleared\nwait 3 keytests\ncapture repainted\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 4u);
    EXPECT_GT(lit_in_rows(r.captures[0], 0, 49), 1000);
    EXPECT_EQ(lit_in_rows(r.captures[1], 0, 102), 0);
    EXPECT_EQ(lit_in_rows(r.captures[2], 0, 49), 0);
    EXPECT_GT(lit_in_rows(r.captures[3], 0, 49), 1000);
}

// The entries checked come from both halves of the palette: 0, 2 and 3 from the lower, 128, 200
// and 255 from the upper.
TEST(SineFire, PaletteKeysAndExtendedKeys) {
    struct Case { const char* what; std::string menu_key, keys; bool stripey; };
    const Case cases[] = {
        {"fire palette", "Space", "", false},
        {"P", "Space", "key P\n", true},
        {"p", "Space", "key p\n", true},
        {"Down: its scan code 80 is P", "Space", "key Down\n", true},
        {"P at the menu only starts", "P", "", false},
    };
    const Rgb black{0, 0, 0};
    for (const Case& c : cases) {
        auto r = run("key " + c.menu_key + "\nwait 2 keytests\n" + c.keys + "wait 4 keytests\ncapture\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        const auto& dac = r.captures.at(0).dac;
        EXPECT_EQ(dac[0], black) << c.what;
        // Entries 2 and 3 tell the palettes apart: dark red in the fire palette, black in the
        // generated one.
        const Rgb entry_2 = c.stripey ? black : Rgb{4, 0, 0}, entry_3 = c.stripey ? black : Rgb{6, 0, 0};
        EXPECT_EQ(dac[2], entry_2) << c.what;
        EXPECT_EQ(dac[3], entry_3) << c.what;
        // The upper entries are the same in every case, so P must leave them alone.
        for (int k : {128, 200, 255}) EXPECT_EQ(dac[size_t(k)], (Rgb{63, 63, 15})) << c.what << " entry " << k;
    }
}

// The sum is rounded to the nearest integer, ties to even, and its low byte kept: 2.5 gives 2 but
// 3.5 gives 4, -1.5 becomes -2 and so 254, and 300.7 becomes 301 and so 45. NaN and the infinities
// give 0.
TEST(SineFireSource, SumToByte) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case { double sum; uint8_t byte; };
    const Case cases[] = {
        {-0.5, 0},   {-1.5, 254}, {-1, 255},   {-56, 200},  {2.5, 2},     {3.5, 4},
        {300.7, 45}, {255.4, 255}, {nan, 0},   {inf, 0},    {-inf, 0},    {1e12, 0},
        {2147483647.0, 255}, {-2147483648.0, 0}, {2147483648.0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(sinefire::source_byte(c.sum), c.byte) << c.sum;
}

// The source row as the sum of the waves gives it, for counter c.
std::array<uint8_t, 320> expected_source_row(double c) {
    // Reads the live wave settings, so call it while they still hold what the frame used.
    const sinefire::SineFireState& s = sinefire::sine;
    std::array<uint8_t, 320> row{};
    for (int x = 0; x < 320; ++x) {
        // The position goes through single precision before it enters the waves; leaving out the
        // cast could move a sum across a rounding boundary.
        const double v = float(x + 20 * double(s.p1));
        const double sum = s.b1 * std::sin(c / 20) + s.b2 * std::cos(v / 15) +
                           s.b3 * std::cos(v / s.a1 - c / 3) / std::sin(v / s.a2) + s.b4 * std::sin(c / s.a3 - v / s.a3);
        // Under the default rounding mode this rounds ties to even, as the SumToByte cases expect.
        const double n = std::nearbyint(sum);
        // Where sin(v / a2) is zero the quotient is infinite or NaN, and the byte is then 0. The
        // range test also comes before the integer cast, which is undefined for values that do not
        // fit.
        row[size_t(x)] = std::isfinite(n) && std::fabs(n) < 2147483648.0 ? uint8_t(int64_t(n) & 0xFF) : 0;
    }
    return row;
}

// The counter is one step short of its limit, so a single frame takes it over. The expected row
// takes its counter as a double, so the unwrapped 65536 can be tried too and must give a different
// row.
TEST(SineFireSource, TheCounterWrapsFrom65535To0) {
    std::array<uint8_t, 320> written{};
    auto r = probe::run([&] {
        vgamode::vga_set_mode(0x13);
        fire::reset_fire_state();
        // The state is global and may hold values from an earlier test, so it is cleared before
        // the display mode and counter are set.
        sinefire::sine = {};
        sinefire::sine.display_mode = sinefire::kRadial;
        sinefire::build_radial_tables();
        sinefire::sine.frame_counter = 65535;
        sinefire::sine_fire_frame();
        // Bytes 64000 to 64319 are fire row 200, the source row. They are copied out inside the
        // run.
        std::copy(fire::fire_bytes() + 64000, fire::fire_bytes() + 64320, written.begin());
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sinefire::sine.frame_counter, 0);
    EXPECT_EQ(written, expected_source_row(0));
    EXPECT_NE(written, expected_source_row(65536));
}

// The counter is read after the program has ended, so it shows the value the only frame left
// behind.
TEST(SineFireSource, TheFirstFrameCounts960) {
    // Esc waiting when the first frame tests the keys: one frame is drawn.
    auto r = run("key Space\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sinefire::sine.frame_counter, 960);
}

}  // namespace
