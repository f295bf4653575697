#include "boxes.h"

#include "fixtures.h"
#include "headless.h"
#include "raycast.h"
#include "vgatime.h"
#include "viewer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using viewer::view;

using fixtures::keys;
using fixtures::repeat;

pc::headless::Result run(const std::string& script) {
    return pc::headless::run(raysolid_boxes::program, "time 08:30:00.00\n" + script);
}

// Nothing of the frame lies outside the window, nor beyond the screen.
void expect_only_window_drawn(const pc::headless::Snapshot& shot) {
    const int left = 160 - view.half_width + 1, top = 100 - view.half_height + 1;
    int lit = 0;
    for (int i = 0; i < 65536; ++i) {
        const int x = i % 320, y = i / 320;
        const bool in = i < 64000 && x >= left && x < left + view.window_width && y >= top &&
                        y < top + view.window_height;
        if (in) {
            lit += shot.video[size_t(i)] != 0;
            continue;
        }
        ASSERT_EQ(shot.video[size_t(i)], 0) << "pixel " << x << "," << y;
    }
    if (view.window_width > 20) {
        EXPECT_GT(lit, 0);
    }
}

TEST(BoxViewer, ResizeSequences) {
    struct Case { const char* what; std::string keys; int width, height; };
    const Case cases[] = {
        {"start", "", 49, 42},
        {"six smaller", repeat("-", 6), 7, 6},
        {"seven smaller: empty", repeat("-", 7), 0, 0},
        {"into negative sizes and back", repeat("-", 9) + repeat("+", 9), 49, 42},
        {"grow, grow, shrink", "++-", 56, 48},
        {"largest", repeat("+", 26), 231, 198},
        {"held at the largest", repeat("+", 40), 231, 198},
        {"presses at the largest do not count", repeat("+", 40) + repeat("-", 26), 49, 42},
        {"other keys do nothing", "ab+0", 56, 48},
    };
    for (const Case& c : cases) {
        auto r = run(keys(c.keys) + "wait 3 frames\ncapture\nkey Esc\n");
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        EXPECT_EQ(view.window_width, c.width) << c.what;
        EXPECT_EQ(view.window_height, c.height) << c.what;
        ASSERT_EQ(r.captures.size(), 1u);
        EXPECT_EQ(r.captures[0].mode, 0x13);
        expect_only_window_drawn(r.captures[0]);
    }
}

TEST(BoxViewer, ManyShrinksStopBeforeTheCounterWraps) {
    auto r = run(keys(repeat("-", 6000)) + "wait 2 frames\ncapture\n" + keys(repeat("+", 4688)) +
                 "wait 2 frames\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // 4688 shrinks reach -32767 wide; the next would not fit 16 bits.
    EXPECT_TRUE(std::all_of(r.captures[0].video.begin(), r.captures[0].video.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(view.window_width, 49);
    EXPECT_EQ(view.window_height, 42);
}

TEST(BoxViewer, OnlyTheLastKeyOfAFrameEndsIt) {
    auto grow_then_esc = run("key +\nkey Esc\nwait 5 frames\n");
    EXPECT_EQ(grow_then_esc.status, 0);
    EXPECT_EQ(view.frame_count, 1u);
    EXPECT_EQ(view.window_width, 56);

    auto esc_then_grow = run("key Esc\nkey +\nwait 5 frames\ncapture\nkey Esc\n");
    EXPECT_EQ(esc_then_grow.status, 0);
    EXPECT_GE(view.frame_count, 6u);
    ASSERT_EQ(esc_then_grow.captures.size(), 1u);
    EXPECT_EQ(esc_then_grow.captures[0].mode, 0x13);
    EXPECT_EQ(view.window_width, 56);
}

TEST(BoxViewer, ExtendedKeysArriveAsTwoBytes) {
    run("key Alt+X\nwait 2 frames\nkey Esc\n");   // 0, then scan code 45: "-"
    EXPECT_EQ(view.window_width, 42);
    EXPECT_EQ(view.window_height, 36);
    EXPECT_EQ(view.last_key, 27);
}

TEST(BoxViewer, DrawsOneFramePerRetrace) {
    auto r = run("wait 70 frames\nkey Esc\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_GE(view.frame_count, 70u);
    EXPECT_LE(view.frame_count, 71u);
}

TEST(BoxViewer, PaletteAndColours) {
    auto r = run("wait 2 frames\ncapture\nkey Esc\n");
    const auto& dac = r.captures[0].dac;
    using C = std::array<uint8_t, 3>;
    EXPECT_EQ(dac[0], (C{0, 0, 0}));
    EXPECT_EQ(dac[1], (C{0, 0, 42}));
    EXPECT_EQ(dac[2], (C{9, 5, 7}));
    EXPECT_EQ(dac[63], (C{24, 20, 22}));
    EXPECT_EQ(dac[64], (C{10, 10, 10}));
    EXPECT_EQ(dac[127], (C{41, 31, 25}));
    EXPECT_EQ(dac[128], (C{0, 0, 0}));
    EXPECT_EQ(dac[191], (C{0, 63, 0}));
    EXPECT_EQ(dac[192], (C{5, 0, 0}));
    EXPECT_EQ(dac[255], (C{15, 21, 12}));
    // Every pixel is the background or a face of one of the three boxes.
    for (uint8_t p : r.captures[0].video)
        EXPECT_TRUE(p == 0 || (p >= 1 && p <= 61) || (p >= 65 && p <= 125) || (p >= 193 && p <= 253)) << int(p);
}

TEST(BoxViewer, SameStartTimeSamePicture) {
    auto a = run("wait 4 frames\ncapture\nkey Esc\n");
    auto b = run("wait 4 frames\ncapture\nkey Esc\n");
    EXPECT_EQ(a.captures[0].video, b.captures[0].video);
    auto c = pc::headless::run(raysolid_boxes::program, "time 08:30:01.00\nwait 4 frames\ncapture\nkey Esc\n");
    EXPECT_NE(a.captures[0].video, c.captures[0].video);   // seeded from the clock
}

TEST(BoxViewer, ReportsTheFrameRate) {
    struct Case { std::string script; const char* rate; };
    const Case cases[] = {
        // More frames than 16 bits hold (in an empty window, so quickly).
        {"time 12:00:00.00\n" + keys(repeat("-", 7)) + "wait 33000 frames\nkey Esc\n",
         "70.003 frames per second."},
        {"time 18:12:10.00\nwait 700 frames\nkey Esc\n", "70.170 frames per second."},
        {"time 23:59:59.00\nwait 140 frames\nkey Esc\n", "71.574 frames per second."},
        {"time 10:00:00.00\nkey Esc\n", "18.207 frames per second."},   // one frame, no tick
    };
    for (const Case& c : cases) {
        auto r = pc::headless::run(raysolid_boxes::program, c.script);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.mode, 3);
        const char* lines[] = {"", c.rate, "v1.3/TV/NP/96", "", "Next up : shadows.",
                               "Controls were +/- (screen size), P/p (perspective), ESC (quit).", ""};
        for (int row = 0; row < 7; ++row) {
            std::string text = r.row_text(row);
            text.erase(text.find_last_not_of(' ') + 1);
            EXPECT_EQ(text, lines[row]) << c.script << " row " << row;
        }
        EXPECT_EQ(r.cursor_row, 7);
        EXPECT_EQ(r.cursor_col, 0);
    }
}

TEST(BoxViewer, CtrlBreakEndsInTheKeyHandling) {
    auto r = run("wait 3 frames\nbreak\nwait 3 frames\nkey Esc\n");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.mode, 0x13);
    EXPECT_EQ(r.row_text(0).substr(0, 2), "^C");
    EXPECT_EQ(r.cursor_row, 1);
    EXPECT_EQ(r.row_text(2).find("frames per second"), std::string::npos);
}

TEST(BoxViewer, FastPathDrawsThePlainPictureFrameByFrame) {
    // Largest window (banded), then a small one (one thread), frame by frame.
    const std::string script = keys(repeat("+", 26)) + repeat("wait 1 frames\ncapture\n", 24) +
                               keys(repeat("-", 24)) + repeat("wait 1 frames\ncapture\n", 8) + "key Esc\n";
    raysolid_boxes::fast_path = false;
    const auto plain = run(script);
    raysolid_boxes::fast_path = true;
    const auto fast = run(script);
    ASSERT_EQ(plain.captures.size(), 32u);
    ASSERT_EQ(fast.captures.size(), plain.captures.size());
    for (size_t i = 0; i < plain.captures.size(); ++i)
        EXPECT_EQ(plain.captures[i].video, fast.captures[i].video) << "frame " << i;
    EXPECT_NE(plain.captures[0].video, plain.captures[1].video);    // the boxes turn
}

TEST(BoxViewer, AKeyThenWaitInputCapturesTheFrameTheKeyDrew) {
    // "+" grows the window from 49 x 42 to 56 x 48: its left edge moves from
    // column 137 to 133, and the capture must show the grown frame, not the
    // cleared screen the resize leaves before the next frame is drawn.
    auto r = run("wait input\ncapture small\nkey +\nwait input\ncapture large\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 2u);
    auto lit_left_of_137 = [](const pc::headless::Snapshot& shot) {
        int lit = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 133; x < 137; ++x) lit += shot.pixel(x, y) != 0;
        return lit;
    };
    EXPECT_EQ(lit_left_of_137(r.captures[0]), 0);
    EXPECT_GT(lit_left_of_137(r.captures[1]), 0);
    expect_only_window_drawn(r.captures[1]);
}

}  // namespace
