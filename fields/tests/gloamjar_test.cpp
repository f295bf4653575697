#include "gloamjar.h"

#include "fieldlib.h"
#include "headless.h"
#include "heap.h"
#include "probe.h"
#include "machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace gloamjar;
using pc::headless::Result;

const std::string kInstructions =
    "\n"
    "Gloamjar prototype by Tobren Vallorm, 5/99\n"
    "  -use SPACE to change screens (there are eight)\n"
    "  -use P to change palettes (there are tons)\n"
    "  -use ESC to exit.\n"
    "\n"
    "Press a key to start...\n";
const std::string kTitle = "Gloamjar prototype by Tobren Vallorm, 5/99\n";

Result run(const std::string& script) { return pc::headless::run(program, "time 10:00:00.00\n" + script); }

// ---- The whole program ------------------------------------------------------

TEST(Gloamjar, InstructionsThenTheFieldThenTheTitle) {
    const auto r = run("key Space\nwait 20 keytests\ncapture\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kInstructions + kTitle);
    EXPECT_EQ(r.mode, 3);
    EXPECT_EQ(r.row_text(0).substr(0, kTitle.size() - 1), kTitle.substr(0, kTitle.size() - 1));
    ASSERT_EQ(r.captures.size(), 1u);
    const auto& shot = r.captures[0];
    EXPECT_EQ(shot.mode, 0x13);
    // The doubled field covers columns 0..315 and rows 0..193 only.
    int lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool beyond = x >= 316 || y >= 194;
            ASSERT_TRUE(!beyond || shot.pixel(x, y) == 0) << x << "," << y;
            lit += !beyond && shot.pixel(x, y) != 0;
        }
    EXPECT_GT(lit, 1000);
}

TEST(Gloamjar, KeysDuringTheEffect) {
    struct Case { const char* what; std::string keys; int scan_left; };
    const Case cases[] = {
        {"Esc ends", "key Esc\n", -1},
        {"upper-case P ends", "key P\n", -1},
        {"another letter ends", "key q\n", -1},
        {"Enter ends", "key Enter\n", -1},
        {"an extended key ends on its first byte and leaves the second", "key Up\n", 72},
        {"F1 likewise", "key F1\n", 59},
        {"SPACE and p go on", "key Space\nwait 5 keytests\nkey p\nwait 5 keytests\nkey Space\nwait 5 keytests\nkey Esc\n",
         -1},
    };
    for (const Case& c : cases) {
        const auto r = run("key Space\nwait 5 keytests\n" + c.keys);
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, kInstructions + kTitle) << c.what;
        EXPECT_EQ(r.mode, 3) << c.what;
        EXPECT_TRUE(r.keys_left.empty()) << c.what;
        // The DOS console's byte still to be read: the next program gets it.
        EXPECT_EQ(pc::machine().dos_pending, c.scan_left) << c.what;
    }
}

TEST(Gloamjar, AnExtendedKeyStartsTheEffectWhole) {
    const auto r = run("key Up\nwait 10 keytests\ncapture\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].mode, 0x13);
    EXPECT_EQ(r.out, kInstructions + kTitle);
    EXPECT_EQ(pc::machine().dos_pending, -1);
}

TEST(Gloamjar, NoAccumulatorEndsWithStatusOneBeforeAnyModeSwitch) {
    heap::fail_allocation(0);
    const auto r = run("key Space\nkey Esc\n");
    heap::fail_allocation(-1);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kInstructions + "couldn't allocate accum buffer!\n");
    EXPECT_EQ(r.err, "");
    // Still the text screen of the instructions: no mode switch cleared it.
    EXPECT_EQ(r.mode, 3);
    EXPECT_EQ(r.row_text(1).substr(0, 18), "Gloamjar prototype");
    EXPECT_EQ(r.row_text(7).substr(0, 31), "couldn't allocate accum buffer!");
}

// The palette curves, for index i.
int quadratic(int i) { return int(std::trunc((i / 256.0 * 63) * (i / 256.0))); }
int linear(int i) { return int(std::trunc(i / 256.0 * 63)); }
int quarter(int i) { return i / 4; }
int root(int i) { return int(std::trunc(std::sqrt(i / 256.0) * 63)); }
int wavy(int i) { return int(std::trunc((std::sin(0.05 * i) * 0.25 + 1) * (i * 0.25))); }

TEST(Gloamjar, StartPaletteAndRandomPalettes) {
    std::string script = "key Space\nwait 3 keytests\ncapture\n";
    for (int n = 0; n < 12; ++n) script += "key p\nwait 3 keytests\ncapture\n";
    const auto r = run(script + "key Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 13u);

    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(r.captures[0].dac[size_t(i)], (std::array<uint8_t, 3>{uint8_t(root(i)), uint8_t(quarter(i)),
                                                                         uint8_t(quadratic(i))}))
            << i;

    // Every channel of a random palette follows one curve, held to 63.  The
    // wavy curve rises above 63, so its channels show the holding.
    int (*const curves[])(int) = {quadratic, linear, quarter, root, wavy};
    int above = 0;
    for (int i = 0; i < 256; ++i) above = std::max(above, wavy(i));
    ASSERT_GT(above, 63);
    int wavy_channels = 0;
    for (size_t n = 1; n < r.captures.size(); ++n) {
        const auto& dac = r.captures[n].dac;
        for (int ch = 0; ch < 3; ++ch) {
            int matches = 0;
            for (int k = 0; k < 5; ++k) {
                bool all = true;
                for (int i = 0; i < 256; ++i) all = all && dac[size_t(i)][size_t(ch)] == std::min(curves[k](i), 63);
                if (all) { ++matches; wavy_channels += k == 4; }
            }
            EXPECT_EQ(matches, 1) << "palette " << n << " channel " << ch;
        }
        EXPECT_EQ(dac[0], (std::array<uint8_t, 3>{0, 0, 0})) << "palette " << n;
    }
    EXPECT_GT(wavy_channels, 0);
}

// ---- Routines on a hand-made field -----------------------------------------

TEST(GloamjarFalloff, EntriesForEachScreen) {
    // Entry i stands for (distance / radius)^2 = i / 2000; from the profile
    // (a - 1/2)^2 with a = i / 2000, its hollow and ring forms, times 8160.
    struct Case { uint8_t screen; int entry; uint16_t value; };
    const Case cases[] = {
        {0, 0, 2040}, {1, 0, 2040}, {2, 0, 244}, {3, 0, 244},
        {4, 0, 0},    {5, 0, 0},    {6, 0, 1669}, {7, 0, 1669},
        {0, 500, 510}, {2, 500, 397}, {4, 500, 299}, {6, 500, 556},
        {0, 720, 159},
        {4, 1049, 0},            // a negative ring value is held at 0
    };
    for (const Case& c : cases) {
        FalloffTable table{};
        build_falloff_table(c.screen, table);
        EXPECT_EQ(table[size_t(c.entry)], c.value) << "screen " << int(c.screen) << " entry " << c.entry;
    }
}

// Every blob parked far above the field, where it adds nothing and stays.
void park_blobs() {
    for (Blob& blob : field.blob) blob = Blob{10, 80, -1000, 0, 0, 1, 1};
}

// A blob of radius 10, round, at rest.
Blob still_blob(float x, float y) { return Blob{10, x, y, 0, 0, 1, 1}; }

// One frame of the program's drawing, from a field that `place` sets up;
// `before` runs just before the frame, on the finished set-up.
Result draw_one_frame(uint8_t screen, int16_t counter, const std::function<void()>& place,
                      const std::function<void()>& before = [] {}) {
    return probe::run([&] {
        field = Field{};
        field.accum = std::make_unique<AccumBuffer>();
        fill_sat_table();
        fieldlib::set_mode_13h();
        park_blobs();
        place();
        field.screen = screen;
        build_falloff_table(screen, field.falloff);
        field.frame_counter = counter;
        before();
        draw_frame();
    });
}

TEST(GloamjarFrame, OneBlobOnScreenZero) {
    // Radius 10: k = 2000 / 100 = 20, so the cell at distance e takes
    // entry 20 e^2, times 31 / 128; the box runs over cells 43..57, 33..47.
    const auto r = draw_one_frame(0, 0, [] { field.blob[0] = still_blob(50, 40); });
    ASSERT_EQ(r.status, 0) << r.err;
    struct Pixel { int x, y; uint8_t colour; };
    const Pixel pixels[] = {
        {101, 80, 255},          // the centre: 2040 x 31 / 128 = 494, shown as 255
        {111, 80, 123},          // 5 cells right: entry 500, 510 x 31 / 128
        {113, 80, 38},           // 6 right: entry 720, 159 x 31 / 128
        {112, 80, 80},           // between them: (123 + 38) / 2
        {101, 90, 123},          // 5 cells down
        {107, 88, 123},          // 3 right and 4 down
        {115, 80, 0},            // 7 right: entry 980 is 0
        {101, 66, 0},            // 7 up
    };
    for (const Pixel& p : pixels) EXPECT_EQ(r.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool beyond = x < 86 || x > 116 || y < 65 || y > 95;
            ASSERT_TRUE(!beyond || r.pixel(x, y) == 0) << x << "," << y;
        }
    }
}

TEST(GloamjarFrame, BlobsAtTheEdgesAddOnlyInsideTheField) {
    const auto r = draw_one_frame(0, 0, [] {
        field.blob[0] = still_blob(2, 40);
        field.blob[1] = still_blob(156, 60);
        field.blob[2] = still_blob(80, 96);
        field.blob[3] = still_blob(80, 1);
    });
    ASSERT_EQ(r.status, 0) << r.err;
    // Cell (0, 40) is 2 from the first centre: entry 80, 1726 x 31 / 128 =
    // 418, halved with the empty column before it.
    EXPECT_EQ(r.pixel(0, 80), 209);
    EXPECT_EQ(r.pixel(315, 120), 255);
    EXPECT_EQ(r.pixel(161, 193), 255);
    EXPECT_EQ(r.pixel(161, 0), 255);
    // Cells cut off at one side would have landed at the other end of the
    // row before or after; and nothing is drawn beyond the field.
    for (int y = 60; y < 100; ++y)
        for (int x = 290; x < 320; ++x) ASSERT_EQ(r.pixel(x, y), 0) << x << "," << y;
    for (int y = 100; y < 140; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(r.pixel(x, y), 0) << x << "," << y;
    for (int y = 194; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(r.pixel(x, y), 0) << x << "," << y;
}

TEST(GloamjarFrame, ScreensChangeTheProfileAndRingsDrawOnlyFourteenBlobs) {
    // Blob 1 at (50, 40), blob 15 at (100, 40); the pixels 5 cells right of
    // each centre show entry 500 of the screen's profile times 31 / 128.
    struct Case { uint8_t screen; uint8_t blob1, blob15; };
    const Case cases[] = {
        {0, 123, 123},           // 510
        {2, 96, 96},             // 397
        {4, 72, 0},              // 299, and blob 15 is not drawn
        {6, 134, 0},             // 556
    };
    for (const Case& c : cases) {
        const auto r = draw_one_frame(c.screen, 0, [] {
            field.blob[0] = still_blob(50, 40);
            field.blob[14] = still_blob(100, 40);
        });
        EXPECT_EQ(r.pixel(111, 80), c.blob1) << "screen " << int(c.screen);
        EXPECT_EQ(r.pixel(211, 80), c.blob15) << "screen " << int(c.screen);
    }
}

TEST(GloamjarFrame, BlobsNotDrawnUnderRingsKeepMoving) {
    // Blob 15 falls 2 cells a frame: one frame on screen 4, where it is not
    // drawn, then four SPACEs back to screen 0 and a second frame, which
    // shows it round (100, 44), its centre cell at pixel (201, 88).
    const auto r = draw_one_frame(
        4, 0, [] { field.blob[14] = Blob{10, 100, 40, 0, 2, 1, 1}; },
        [] {
            draw_frame();
            for (int n = 0; n < 4; ++n) act_on_key(' ');
        });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.pixel(201, 88), 255);
    EXPECT_EQ(r.pixel(211, 88), 123);        // 5 cells right: entry 500
    EXPECT_EQ(r.pixel(201, 98), 123);        // 5 cells down
}

TEST(GloamjarBlobs, RebirthAboveTheField) {
    // A blob is reborn once y passes 98 + radius / stretch_y (103 here):
    // radius from two draws (plus 10 + r / 10 under rings), course from
    // three, y from one more, at least 5 + radius / stretch_y above the top;
    // its stretch stays.  Then it moves by its new course.
    struct Case { uint8_t screen; float y; bool reborn; float radius_lo, radius_hi; };
    const Case cases[] = {
        {0, 103.01f, true, 5, 18.86f},
        {4, 103.01f, true, 15, 38.77f},
        {0, 103.0f, false, 10, 10},              // exactly at the limit: moves on
    };
    for (const Case& c : cases) {
        Blob after{};
        probe::run([&] {
            field = Field{};
            park_blobs();
            field.screen = c.screen;
            field.blob[0] = Blob{10, 50, c.y, 0.05f, 0.5f, 1.25f, 2};
            move_blobs();
            after = field.blob[0];
        });
        const std::string what = "screen " + std::to_string(c.screen) + " y " + std::to_string(c.y);
        EXPECT_EQ(after.stretch_x, 1.25f) << what;
        EXPECT_EQ(after.stretch_y, 2.0f) << what;
        EXPECT_GE(after.radius, c.radius_lo - 1e-4f) << what;
        EXPECT_LE(after.radius, c.radius_hi + 1e-4f) << what;
        if (!c.reborn) {
            EXPECT_EQ(after.y, 103.5f) << what;
            EXPECT_EQ(after.x, 50.05f) << what;
            continue;
        }
        EXPECT_GE(after.vy, 10.0f / 15 - 1e-6f) << what;
        EXPECT_LE(after.vy, 14.95f / 15 + 1e-6f) << what;
        EXPECT_LE(std::fabs(after.vx), 0.1f + 1e-6f) << what;
        EXPECT_GE(after.x, -0.1f) << what;
        EXPECT_LE(after.x, 156.42f + 0.1f) << what;
        const float top = -5 - after.radius / 2 + after.vy;
        EXPECT_LE(after.y, top + 1e-4f) << what;
        EXPECT_GE(after.y, top - 8.91f - 1e-4f) << what;
    }
}

TEST(GloamjarFrame, PulseFollowsTheWrappingFrameCounter) {
    // Screen 1: blob 1 has intensity I = trunc(15 sin(100 + 0.05 n) + 15)
    // in frame n, in place of 31.  Its centre cell is 2040 x I / 128, the
    // cell 5 to the right 510 x I / 128.
    struct Case { int16_t counter_before; uint8_t centre, right; };
    const Case cases[] = {
        {0, 127, 31},            // n = 1: I = 8
        {97, 0, 0},              // n = 98: I = 0, the blob adds nothing
        {32767, 255, 107},       // n wraps to -32768: I = 27 (n = 32768 would give 1)
    };
    for (const Case& c : cases) {
        const auto r = draw_one_frame(1, c.counter_before, [] { field.blob[0] = still_blob(50, 40); });
        EXPECT_EQ(r.pixel(101, 80), c.centre) << c.counter_before;
        EXPECT_EQ(r.pixel(111, 80), c.right) << c.counter_before;
    }
}

TEST(GloamjarFrame, SpaceAfterScreenSevenIsScreenZeroAgain) {
    bool ended = true;
    const auto r = draw_one_frame(7, 0, [] { field.blob[0] = still_blob(50, 40); },
                                  [&] { ended = act_on_key(' '); });
    EXPECT_FALSE(ended);
    // Screen 0's full-intensity profile: entry 500 is 510, times 31 / 128.
    EXPECT_EQ(r.pixel(111, 80), 123);
    EXPECT_EQ(r.pixel(101, 80), 255);
}

TEST(GloamjarDisplay, TinyAccumulatorShownDoubled) {
    const auto r = probe::run([] {
        field = Field{};
        field.accum = std::make_unique<AccumBuffer>();
        fill_sat_table();
        fieldlib::set_mode_13h();
        cell(0, 0) = 100, cell(1, 0) = 300, cell(0, 1) = 200, cell(1, 1) = 50;
        // Four cells whose sum passes 65535.
        cell(10, 10) = cell(11, 10) = cell(10, 11) = cell(11, 11) = 16400;
        cell(157, 97) = 500;     // the last row only as the row below
        show_field();
    });
    ASSERT_EQ(r.status, 0) << r.err;
    struct Pixel { int x, y; uint8_t colour; };
    const Pixel pixels[] = {
        {0, 0, 50}, {1, 0, 100}, {0, 1, 75}, {1, 1, 150},        // column 0: nothing before it
        {2, 0, 200}, {3, 0, 255}, {2, 1, 162}, {3, 1, 175},      // 300 shows as 255
        {4, 0, 150}, {5, 0, 0}, {4, 1, 87}, {5, 1, 0},
        {0, 2, 100}, {1, 2, 200}, {2, 2, 125}, {3, 2, 50},
        {22, 21, 255}, {23, 21, 255}, {22, 20, 255},
        {315, 193, 250}, {314, 193, 125}, {315, 192, 0},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(r.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    for (int y = 194; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(r.pixel(x, y), 0) << x << "," << y;
}

}  // namespace
