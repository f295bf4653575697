/*
 * Runs the shaded terrain program under the headless runner and checks how it ends and what it
 * draws. The program tests for a key before each frame, so scripts count key tests to stop after a
 * known number of frames. For the pictures, a small recorder program first replays the generator's
 * unseeded draws into the global draws; corner_at and the palette test depend on that record.
 * Expected frames are then computed from the terrain formulas and filled with the same mervil
 * triangle routine the library provides.
 */
#include "trishade.h"

#include "headless.h"
#include "heap.h"
#include "mervil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using pc::headless::run;
using trishade::program;

const std::string kBanner = "MERVIL library by Tobren Vallorm, 1/98\n";

// ---- The end -----------------------------------------------------------------

TEST(Trishade, AKeyEndsItWithTheBannerAndTheFrameCount) {
    struct Case { const char* what; std::string script; std::string count; };
    // A key that is already waiting ends the program at its first test, so no frame is counted.
    // The count is printed with five decimals although it is whole.
    const Case cases[] = {
        {"a key waiting before the first frame", "key Esc\n", "0.00000"},
        {"three frames", "wait 3 keytests\nkey Esc\n", "3.00000"},
        {"twelve frames", "wait 12 keytests\nkey Space\n", "12.00000"},
    };
    for (const Case& c : cases) {
        auto r = run(program, c.script);
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, kBanner + "Total frames: " + c.count + "\n") << c.what;
        EXPECT_EQ(r.err, "") << c.what;
        EXPECT_EQ(r.mode, 3) << c.what;
        EXPECT_EQ(r.row_text(0).substr(0, 38), "MERVIL library by Tobren Vallorm, 1/98") << c.what;
        EXPECT_EQ(r.row_text(1).substr(0, 14 + c.count.size()), "Total frames: " + c.count) << c.what;
    }
}

// The program tests for a key without reading it. The words left behind hold the scan code in the
// high byte and the character in the low byte: Esc is 0x011B, and Up, which has no character, is
// 0x4800.
TEST(Trishade, TheEndingKeyIsLeftInTheBuffer) {
    struct Case { const char* what; std::string script; std::vector<uint16_t> left; };
    const Case cases[] = {
        {"Esc", "wait 2 keytests\nkey Esc\n", {0x011B}},
        {"an extended key", "wait 2 keytests\nkey Up\n", {0x4800}},
        {"before the first frame", "key a\n", {0x1E61}},
        {"two keys at once", "wait 1 keytests\nkey a\nkey F1\n", {0x1E61, 0x3B00}},
    };
    for (const Case& c : cases) {
        auto r = run(program, c.script);
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.keys_left, c.left) << c.what;
    }
}

TEST(Trishade, AnAllocationThatFailsEndsAbnormally) {
    // Four allocations are failed in turn. In each case the message must reach both the error
    // stream and the first screen row, and the banner must not be printed.
    for (int n = 0; n < 4; ++n) {
        heap::fail_allocation(n);
        auto r = run(program, "wait 2 keytests\nkey Esc\n");
        EXPECT_EQ(r.status, 3) << n;
        EXPECT_EQ(r.err, "Abnormal program termination\n") << n;
        EXPECT_EQ(r.out, "") << n;
        EXPECT_EQ(r.row_text(0).substr(0, 28), "Abnormal program termination") << n;
        EXPECT_EQ(r.mode, 3) << "never reached graphics, allocation " << n;
    }
    heap::fail_allocation(-1);
    EXPECT_EQ(run(program, "wait 2 keytests\nkey Esc\n").status, 0);
}

// ---- The picture ---------------------------------------------------------------

// The unseeded generator's draws, taken in the order the program takes
// them: a height 0..5 and a jitter 0..1 for each grid point row by row,
// then blue, green and red noise 0..3 for each of the palette entries
// 0..63.  The recorder also leaves the mode's default palette.
struct Draws {
    // One entry per grid point, row by row, so point (r, c) is at r * 256 + c.
    std::vector<uint8_t> jitter;
    std::array<std::array<int, 3>, 64> noise;      // blue, green, red
    std::array<std::array<uint8_t, 3>, 256> default_dac;
};
Draws draws;

void record_draws() {
    // The record is global and filled by appending, so it is emptied first to keep the indices
    // right if the recorder runs again.
    draws.jitter.clear();
    for (int k = 0; k < 256 * 256; ++k) {
        // The height draw is thrown away, but it has to be made: it advances the generator, and
        // without it the jitters and the palette noise would come from the wrong draws.
        pc::random_below(6);
        draws.jitter.push_back(uint8_t(pc::random_below(2)));
    }
    for (auto& entry : draws.noise)
        for (int& component : entry) component = int(pc::random_below(4));
    // Setting the mode loads its default palette, which the runner then reports in the result's
    // dac.
    pc::bios_set_mode(0x13);
}
const pc::Program kRecorder{"draws", record_draws, false};

class Picture : public ::testing::Test {
protected:
    // Runs once before the suite's tests. The draws are made inside the runner so that the
    // generator starts as it does for the program itself.
    static void SetUpTestSuite() {
        auto r = run(kRecorder, "");
        draws.default_dac = r.dac;
    }
};

// A grid point on the screen of frame time t.
struct ScreenPoint { int x, y, shade, z; };

// Computes height and shade from sines, then projects. The height stays within 0..54 and moves
// with t; the shade stays within 1..61 and does not. For r = 136, c = 144, height 7 and jitter 0,
// x is 112 and z is 56 - 7 = 49, so sx = trunc(112 x 180 / 131) = 153 and sy = trunc(1.06 x 49) =
// 51, giving screen point (313, 161).
ScreenPoint corner_at(int r, int c, double t) {
    const int h = int(std::trunc(9 * (std::sin(0.1 * r + 0.2 * c + 4 + 0.2 * t) +
                                      std::sin(0.4 * r - 0.1 * c + 2 + 0.21 * t) +
                                      std::sin(3 - 0.1 * r - 0.13 * c + 0.17 * t)) + 27));
    const int shade =
        int(std::trunc(10 * (std::sin(2 * r + c + 4) + std::sin(4 * c - r + 2) + std::sin(3 - c - 1.3 * r)) + 31));
    const int x = 7 * (c - 128) - draws.jitter[size_t(r * 256 + c)];
    const int z = 7 * (r - 128) - h;
    const int sx = int(std::trunc(x * (180.0 / (180 - z))));
    const int sy = int(std::trunc((1.2 - 0.02 * h) * z));
    return {sx + 160, sy + 110, shade, z};
}

TEST_F(Picture, TheLastTriangleDrawnEndsInItsTopCornersShade) {
    // Frames 1..8 are drawn at frame times 1, 3, .., 15.  The last triangle
    // of a frame is the second of cell (136, 144): grid points (137, 145),
    // (136, 145), (137, 144).  Its top row starts at its top corner (the
    // left one when two share that row) with that corner's intensity,
    // shade / 64, written trunc(63 x shade / 64); nothing is drawn after it.
    constexpr int kFrames = 8;
    std::string script;
    for (int frame = 0; frame < kFrames; ++frame) script += "wait 1 keytests\ncapture\n";
    auto r = run(program, script + "key Esc\n");
    ASSERT_EQ(r.captures.size(), size_t(kFrames));
    for (int frame = 0; frame < kFrames; ++frame) {
        const double t = 2 * frame + 1;
        ScreenPoint corners[3] = {corner_at(137, 145, t), corner_at(136, 145, t), corner_at(137, 144, t)};
        // Orders the corners by row and then by column, which puts the topmost, and on a tie the
        // leftmost, first.
        std::sort(corners, corners + 3, [](const ScreenPoint& a, const ScreenPoint& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        const ScreenPoint& top = corners[0];
        // The division by 64 followed by the factor 63 lowers most shades slightly: shade 32
        // becomes trunc(31.5) = 31.
        const int expected = int(std::trunc(63 * (float(top.shade) / 64)));
        const pc::headless::Snapshot& s = r.captures[size_t(frame)];
        EXPECT_EQ(s.pixel(top.x, top.y), expected) << "frame " << frame + 1;
    }
    // The terrain does not reach the bottom rows, and only shades 0..63 are
    // written.
    const pc::headless::Snapshot& s = r.captures[0];
    for (int y = 186; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(s.pixel(x, y), 0) << x << "," << y;
    EXPECT_TRUE(std::all_of(s.video.begin(), s.video.begin() + 64000, [](uint8_t v) { return v < 64; }));
    EXPECT_FALSE(r.captures[0].video == r.captures[1].video) << "the terrain moves";
}

// The frame of frame time t: the cells far to near, each skipped on its
// first corner alone, as two shaded triangles of the library's fill.
vgalib::FrameBuffer expected_frame(double t) {
    vgalib::FrameBuffer frame{};
    mervil::back_buffer = &frame;
    // Rows go from far to near because nearer cells have to paint over farther ones; there is no
    // depth test.
    for (int r = 113; r <= 136; ++r)
        for (int c = 110; c <= 144; ++c) {
            const ScreenPoint p0 = corner_at(r, c, t), p1 = corner_at(r, c + 1, t), p2 = corner_at(r + 1, c, t),
                              p3 = corner_at(r + 1, c + 1, t);
            const int sx = p0.x - 160, sy = p0.y - 110;
            // The limits apply to offsets from the screen centre, hence the 160 and 110 taken off
            // above. They are wider than the picture, so cells partly outside are still drawn and
            // the fill cuts them at the edges.
            if (p0.z >= 150 || sx <= -200 || sx >= 200 || sy <= -140 || sy >= 145) continue;
            auto i = [](const ScreenPoint& p) { return float(p.shade) / 64; };
            // The colour argument matters when a triangle's three corners fall on one row, where
            // the fill uses it instead of the intensities. Both triangles of a cell take it from
            // the first corner.
            const uint8_t colour = uint8_t(p0.shade);
            mervil::poly_gouraud_triangle(int16_t(p0.x), int16_t(p0.y), int16_t(p1.x), int16_t(p1.y),
                                          int16_t(p2.x), int16_t(p2.y), i(p0), i(p1), i(p2), colour);
            mervil::poly_gouraud_triangle(int16_t(p3.x), int16_t(p3.y), int16_t(p1.x), int16_t(p1.y),
                                          int16_t(p2.x), int16_t(p2.y), i(p3), i(p1), i(p2), colour);
        }
    // The buffer is a local variable, so the library's global pointer is cleared before it goes
    // out of scope.
    mervil::back_buffer = nullptr;
    return frame;
}

TEST_F(Picture, EachFrameIsTheTerrainProjectedCellByCell) {
    // Frames 1, 2 and 40, at frame times 1, 3 and 79.
    auto r = run(program, "wait 1 keytests\ncapture\nwait 1 keytests\ncapture\nwait 38 keytests\ncapture\nkey Esc\n");
    ASSERT_EQ(r.captures.size(), 3u);
    const double times[3] = {1, 3, 79};
    for (size_t k = 0; k < 3; ++k) {
        const vgalib::FrameBuffer frame = expected_frame(times[k]);
        const auto& video = r.captures[k].video;
        int differing = 0, first = -1;
        for (size_t at = 0; at < frame.size(); ++at)
            if (video[at] != frame[at] && differing++ == 0) first = int(at);
        EXPECT_EQ(differing, 0) << "frame time " << times[k] << ", first at (" << first % 320 << ", "
                                << first / 320 << ")";
    }
}

TEST_F(Picture, ThePaletteIsGreysWithNoiseKeptToSixBits) {
    auto r = run(program, "wait 1 keytests\ncapture\nkey Esc\n");
    ASSERT_EQ(r.captures.size(), 1u);
    const pc::headless::Snapshot& s = r.captures[0];
    EXPECT_EQ(s.mode, 0x13);
    for (int i = 0; i < 64; ++i) {
        const auto& n = draws.noise[size_t(i)];
        // The noise was recorded as blue, green, red and is therefore read backwards here. Sums
        // past 63 wrap instead of being capped: entry 62 with noise 3 becomes 1.
        const std::array<uint8_t, 3> rgb = {uint8_t((i + n[2]) % 64), uint8_t((i + n[1]) % 64),
                                            uint8_t((i + n[0]) % 64)};
        EXPECT_EQ(s.dac[size_t(i)], rgb) << i;
    }
    // Entries from 64 up must still hold the mode's default colours, which shows that the program
    // leaves them alone.
    for (int i = 64; i < 256; ++i) EXPECT_EQ(s.dac[size_t(i)], draws.default_dac[size_t(i)]) << i;
}

// The generator is never seeded from the clock, so two different start times must give the same
// picture and also the same palette noise.
TEST(Trishade, EveryRunDrawsTheSameTerrainWhateverTheTime) {
    const std::string frames = "wait 2 keytests\ncapture\nkey Esc\n";
    auto a = run(program, "time 09:00:00.00\n" + frames);
    auto b = run(program, "time 17:31:07.50\n" + frames);
    ASSERT_EQ(a.captures.size(), 1u);
    ASSERT_EQ(b.captures.size(), 1u);
    EXPECT_TRUE(a.captures[0].video == b.captures[0].video);
    EXPECT_TRUE(a.captures[0].dac == b.captures[0].dac);
}

}  // namespace
