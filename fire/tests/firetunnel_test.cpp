/*
 * Checks the tunnel effect at two levels. Whole runs are driven by key scripts and judged by exit
 * status, screen, palette and virtual time, while direct calls build the offset map or run single
 * frames on a prepared buffer. The scripts count key tests, and since the frame loop makes one a
 * frame, a wait for a number of key tests is a wait for that many frames. Direct tests must reset
 * the fire state before they build the map.
 */
#include "firetunnel.h"

#include "fire.h"
#include "headless.h"
#include "pc.h"
#include "probe.h"
#include "vgamode.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Rgb = std::array<uint8_t, 3>;

// The program seeds its generator from the clock, so a fixed time makes each run repeatable.
pc::headless::Result run(const std::string& script) {
    return pc::headless::run(firetunnel::program, "time 21:05:13.40\n" + script);
}

std::string keys(const std::string& key, int times) {
    std::string s;
    // The wait lets the loop take each key before the next one arrives.
    for (int i = 0; i < times; ++i) s += "key " + key + "\nwait 2 keytests\n";
    return s;
}

// Negative rows wrap in 16 bits: (-85, 240) is -26960, which becomes 38576.
uint16_t entry(int w, int t) { return uint16_t(w * 320 + t); }

TEST(FireTunnelMenu, EscPrintsTwoEmptyLinesAndEnds) {
    auto r = run("key Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.mode, 3);
    probe::expect_lines(r,
                        {"", "Keys:" + std::string(33, ' '), "", "  1. generate random palette (stripey)",
                         "  2. generate random palette (smooth) ", "+/-. adjust delay time between frames ",
                         "ESC. exit" + std::string(25, ' '), ""},
                        10);
    // The signature belongs to the exit from the frame loop; leaving at the menu must not print
    // it.
    EXPECT_EQ(r.screen.find("TKV97"), std::string::npos);
}

TEST(FireTunnel, EscInTheFrameLoopEndsWithTheSignature) {
    auto r = run("key Space\nwait 20 keytests\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.mode, 3);
    EXPECT_EQ(r.row_text(0).substr(0, 6), "TKV97 ");
    // The menu is gone because the mode switches clear the screen.
    EXPECT_EQ(r.screen.find("Keys:"), std::string::npos);
    EXPECT_EQ(r.cursor_row, 2);
    EXPECT_TRUE(r.keys_left.empty());
}

// The pause after each frame, measured as the virtual time that 1000
// frames take (each frame also costs its key test, 50 us).
TEST(FireTunnel, FrameDelayKeysAndTheirBounds) {
    struct Case { const char* what; std::string menu_key, setup; int delay; };
    const Case cases[] = {
        {"starts at 5", "Space", "", 5},
        {"- stops at 1", "Space", keys("-", 10), 1},
        {"+ stops at 30", "Space", keys("+", 30), 30},
        {"down from the top", "Space", keys("+", 30) + keys("-", 1), 29},
        {"up from the bottom", "Space", keys("-", 6) + keys("+", 1), 2},
        {"+ at the menu only starts", "+", "", 5},
        {"Alt+X at the menu: its scan code 45 arrives as -", "Alt+X", "", 4},
        {"other keys leave it", "Space", keys("a", 3) + keys("Up", 1), 5},
    };
    for (const Case& c : cases) {
        const std::string start = "key " + c.menu_key + "\nwait 2 keytests\n" + c.setup;
        // The two runs differ only in 1000 more key tests, so subtracting them cancels the menu,
        // the table building and the set-up keys.
        auto shorter = run(start + "wait 100 keytests\nkey Esc\n");
        auto longer = run(start + "wait 1100 keytests\nkey Esc\n");
        ASSERT_EQ(shorter.status, 0) << c.what << shorter.err;
        ASSERT_EQ(longer.status, 0) << c.what << longer.err;
        const double periods = double(longer.frames - shorter.frames);
        // The screen refreshes 70 times a second. A delay of 5 gives 1000 x 5.05 ms, or 353.5
        // periods; one more millisecond would add 70, far outside the tolerance of 3.
        const double expected = 1000 * (c.delay + 0.05) * 70 / 1000;
        EXPECT_NEAR(periods, expected, 3) << c.what;
    }
}

TEST(FireTunnel, PaletteKeysAndExtendedKeys) {
    enum Palette { fire_palette, stripey, smooth };
    struct Case { const char* what; std::string script; Palette shown; };
    const Case cases[] = {
        {"fire palette at start", "key Space\n", fire_palette},
        {"1 at the menu only starts", "key 1\n", fire_palette},
        {"1 makes a stripey palette", "key Space\nwait 2 keytests\nkey 1\n", stripey},
        {"Alt+N at the menu: its scan code 49 arrives as 1", "key Alt+N\n", stripey},
        {"2 makes a smooth palette", "key Space\nwait 2 keytests\nkey 2\n", smooth},
        {"Alt+M at the menu: its scan code 50 arrives as 2", "key Alt+M\n", smooth},
    };
    const Rgb black{0, 0, 0};
    for (const Case& c : cases) {
        // Five more frames give the loop time to act on the key before the palette is captured.
        auto r = run(c.script + "wait 5 keytests\ncapture\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        const auto& dac = r.captures.at(0).dac;
        EXPECT_EQ(dac[0], black) << c.what;
        switch (c.shown) {
        case fire_palette:
            EXPECT_EQ(dac[2], (Rgb{4, 0, 0})) << c.what;
            EXPECT_EQ(dac[62], (Rgb{63, 63, 14})) << c.what;
            break;
        case stripey:
            // The stripey palette blackens entries 1 to 3, while the fire palette has red in them.
            EXPECT_EQ(dac[1], black) << c.what;
            EXPECT_EQ(dac[2], black) << c.what;
            EXPECT_EQ(dac[3], black) << c.what;
            break;
        case smooth:
            // Entry 2 holds the curves at i = 0 (0, 1 or 2); 62 and 63 stay.
            EXPECT_EQ(dac[1], black) << c.what;
            for (uint8_t component : dac[2]) EXPECT_LE(component, 2) << c.what;
            EXPECT_EQ(dac[62], (Rgb{63, 63, 14})) << c.what;
            EXPECT_EQ(dac[63], (Rgb{63, 63, 15})) << c.what;
            break;
        }
    }
}

TEST(FireTunnelTables, SpotEntriesWhateverTheJitter) {
    // Jitter adds less than 0.2 before rounding, so it changes some entries but not these. At
    // (259, 99) the row is -54.17 plus jitter, which rounds to -54 whatever is drawn.
    for (uint32_t seed : {1u, 2u, 77u}) {
        auto r = probe::run([&] {
            fire::reset_fire_state();
            pc::random_seed(seed);
            firetunnel::build_tunnel_tables();
        });
        ASSERT_EQ(r.status, 0) << r.err;
        // The centre takes the mirrored branch without jitter: -170 x 199 / 400 is -84.6, which
        // rounds to -85.
        EXPECT_EQ(fire::pixel_map(159, 99), entry(-85, 240)) << "centre, reflected depth -170";
        EXPECT_EQ(fire::pixel_map(259, 99), entry(-54, 170)) << seed;
        EXPECT_EQ(fire::pixel_map(159, 0), entry(-53, 248)) << seed;
        EXPECT_EQ(fire::pixel_map(0, 0), 0);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const int dx = x - 159, dy = 99 - y;
                // Depth 30 - r squared / 72 falls below -198 once r squared passes 72 x 228 =
                // 16416.
                if (dx * dx + dy * dy > 72 * 228) ASSERT_EQ(fire::pixel_map(x, y), 0) << x << "," << y;
                else ASSERT_NE(fire::pixel_map(x, y), 0) << x << "," << y;
            }
    }
}

// A scene of three FireBuffer bytes drawn through the tunnel's map.
TEST(FireTunnelTables, RenderShowsTheBytesAtEntryMinusShift) {
    const uint16_t centre = entry(-85, 240), right = entry(-54, 170);
    pc::headless::Snapshot shift_1, shift_3;
    auto r = probe::run([&] {
        vgamode::vga_set_mode(0x13);
        fire::reset_fire_state();
        firetunnel::build_tunnel_tables();
        uint8_t* f = fire::fire_bytes();
        // Each byte sits as far before a map entry as one of the shifts, so a pixel shows it only
        // under that shift.
        f[uint16_t(centre - 1)] = 7;
        f[uint16_t(centre - 3)] = 9;
        f[uint16_t(right - 1)] = 5;
        // Pixels beyond the ring have entry 0. With shift 1 they must read byte 65535, not this
        // one.
        f[0] = 1;
        firetunnel::render_tunnel(pc::video(), 1);
        shift_1 = pc::headless::snapshot("shift 1");
        firetunnel::render_tunnel(pc::video(), 3);
        shift_3 = pc::headless::snapshot("shift 3");
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(shift_1.pixel(159, 99), 7);
    EXPECT_EQ(shift_1.pixel(259, 99), 5);
    EXPECT_EQ(shift_1.pixel(0, 0), 0);
    EXPECT_EQ(shift_3.pixel(159, 99), 9);
    EXPECT_EQ(shift_3.pixel(259, 99), 0);
    EXPECT_EQ(shift_3.pixel(0, 0), 0);
}

TEST(FireTunnel, BlackBeyondTheRingAndFireInIt) {
    auto r = run("key Space\nwait 150 keytests\ncapture\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto& shot = r.captures.at(0);
    EXPECT_EQ(shot.mode, 0x13);
    int lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int dx = x - 159, dy = 99 - y;
            // Black here also shows that the shifted entry 0 meets no lit byte in a real run.
            if (dx * dx + dy * dy > 72 * 228) ASSERT_EQ(shot.pixel(x, y), 0) << x << "," << y;
            else lit += shot.pixel(x, y) != 0;
            ASSERT_LE(shot.pixel(x, y), 63);
        }
    EXPECT_GT(lit, 1000);
    EXPECT_EQ(shot.dac[16], (Rgb{31, 0, 0}));
    EXPECT_EQ(shot.dac[64], (Rgb{63, 63, 15}));
}

TEST(FireTunnel, TheCounterWrapsAfter32768Frames) {
    // Frame 32768 turns the tunnel by 255; the next, after the wrap, by 1.
    const uint16_t centre = entry(-85, 240);
    pc::headless::Snapshot frame_32768, frame_32769;
    auto r = probe::run([&] {
        vgamode::vga_set_mode(0x13);
        fire::reset_fire_state();
        firetunnel::tunnel = {};
        firetunnel::tunnel.frame_delay = 5;
        firetunnel::build_tunnel_tables();
        // The step leaves these bytes as they are, because a pixel with 0 below it is skipped.
        fire::fire_bytes()[uint16_t(centre - 255)] = 11;
        // A decoy: a counter that did not wrap would reach 65537, and 65537 % 320 is 257.
        fire::fire_bytes()[uint16_t(centre - 257)] = 12;
        fire::fire_bytes()[uint16_t(centre - 1)] = 13;
        // The first increment gives 65535, and 65535 % 320 is 255. The second wraps the counter to
        // 0, so the next frame draws with shift 1.
        firetunnel::tunnel.frame_counter = 65534;
        firetunnel::tunnel_frame();
        frame_32768 = pc::headless::snapshot("32768");
        firetunnel::tunnel_frame();
        frame_32769 = pc::headless::snapshot("32769");
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(frame_32768.pixel(159, 99), 11);
    EXPECT_EQ(frame_32769.pixel(159, 99), 13);
    EXPECT_EQ(firetunnel::tunnel.frame_counter, 2);
}

}  // namespace
