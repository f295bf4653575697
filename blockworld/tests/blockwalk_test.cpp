/*
 * Runs the block-walking program under the headless runner with scripted keys, then compares the
 * printed text, the exit coordinates, the camera and captured screens with expected values. The
 * runs leave their state in the global world, so some tests read world.camera once run returns.
 * The later Generation fixture skips the program: it allocates the world itself and calls the
 * building routines directly with chosen seeds. Pictures depend on the time of day, so scripts
 * whose pictures are compared across runs must start from the same time.
 */
#include "blockwalk.h"

#include "headless.h"
#include "heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace blockwalk;
using pc::headless::run;

// Compared byte for byte as the very start of the output, so a change to the program's help text
// has to be repeated here.
const std::string kHelp =
    "\nKeys are:\n"
    "  left, right arrow keys      rotate camera about origin\n"
    "  PgUp, PgDn                  change camera's angle of elevation\n"
    "  up, down arrow keys         move forward or backward\n"
    "  ESC                         quit (duh)\n"
    "\n"
    "Press a key to begin\n";
const std::string kBanner = "Preliminary game engine for QAMD / Tobren Vallorm / Release 3\n\n";

// The numbers are passed as text so that the printed form, three decimals and sign, is tested
// along with the value.
std::string coords_line(const std::string& x, const std::string& z) {
    return "Player coords were: (" + x + ", " + z + ")\n";
}

// The quadrant digits written, one per frame drawn.
std::string frame_digits(const std::string& out) {
    std::string digits;
    // Three backspaces come before each digit, so the digit sits at at + 3, and the search resumes
    // from there. The result's length is therefore the number of frames drawn, and its characters
    // are the view quadrants in order.
    for (size_t at = out.find("\b\b\b"); at != std::string::npos; at = out.find("\b\b\b", at + 3))
        digits += out[at + 3];
    return digits;
}

// Starts past the help with Space, then one key a frame.
std::string walk(const std::vector<std::string>& keys) {
    // Space answers the help prompt. After that each entry waits for one more frame, so a list of
    // n entries ending in Esc yields n digits: {"x", "Esc"} gives "11". An entry may hold several
    // script lines, as in "Esc\nkey a", to deliver two keys within the same frame.
    std::string script = "key Space\n";
    for (const std::string& k : keys) script += "wait 1 frames\nkey " + k + "\n";
    return script;
}

TEST(Blockwalk, HelpThenFramesThenTheExitLines) {
    auto r = run(program, walk({"Esc"}));
    EXPECT_EQ(r.status, 0) << r.err;
    // The full output in order: help, one frame's digit, banner, coordinates. No newline separates
    // the digit from the banner.
    EXPECT_EQ(r.out, kHelp + "\b\b\b1" + kBanner + coords_line("0.000", "0.000"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.mode, 3);
    EXPECT_EQ(r.row_text(0).substr(0, 30), "Preliminary game engine for QA");
}

TEST(Blockwalk, KeyScripts) {
    struct Case { const char* what; std::string script; std::string digits, x, z; };
    // The last byte read in a frame decides, which is why Esc followed by a does not quit but a
    // followed by Esc does. An extended key arrives as 0 and then its scan code, and that code is
    // treated like a character: 0x78 acts as x and 0x1B as Esc. At the help prompt only the 0 is
    // taken, so the scan code of Up satisfies the first frame's wait and a second frame is drawn.
    // For the quarter turn, 16 Lefts make yaw 1.6, and a step of 0.5 gives x = 0.5 cos 1.6 =
    // -0.015 and z = -0.5 sin 1.6 = -0.500.
    const Case cases[] = {
        {"Esc at the help prompt only starts", "key Esc\nwait 1 frames\nkey Esc\n", "1", "0.000", "0.000"},
        {"an extended key at the help prompt leaves its scan code",
         "key Up\nwait 2 frames\nkey Esc\n", "11", "0.000", "0.000"},
        {"Esc then another key in one frame goes on", walk({"Esc\nkey a", "Esc"}), "11", "0.000", "0.000"},
        {"another key then Esc in one frame ends", walk({"a\nkey Esc"}), "1", "0.000", "0.000"},
        {"x", walk({"x", "Esc"}), "11", "-0.200", "0.000"},
        {"X", walk({"X", "Esc"}), "11", "0.200", "0.000"},
        {"y", walk({"y", "Esc"}), "11", "0.000", "-0.200"},
        {"Y", walk({"Y", "Esc"}), "11", "0.000", "0.200"},
        {"an extended key with the scan code of x", walk({"0x7800", "Esc"}), "11", "-0.200", "0.000"},
        {"an extended key with the scan code of Esc ends", walk({"0x1B00"}), "1", "0.000", "0.000"},
        {"Up twice", walk({"Up", "Up", "Esc"}), "111", "1.000", "0.000"},
        {"Down", walk({"Down", "Esc"}), "11", "-0.500", "0.000"},
        {"Up after a quarter turn", walk({"Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left",
                                          "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Up", "Esc"}),
         "111111112222222222", "-0.015", "-0.500"},
        {"Right once", walk({"Right", "Esc"}), "11", "0.000", "0.000"},
        {"other keys draw the same frame", walk({"q", "Enter", "F1", "Esc"}), "1111", "0.000", "0.000"},
    };
    for (const Case& c : cases) {
        auto r = run(program, c.script);
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(frame_digits(r.out), c.digits) << c.what;
        // Searching for banner and coordinates as one string also proves that nothing is printed
        // between them.
        EXPECT_NE(r.out.find(kBanner + coords_line(c.x, c.z)), std::string::npos) << c.what << "\n" << r.out;
    }
}

TEST(Blockwalk, YawAndPitchAreKeptInRange) {
    run(program, walk({"Right", "Esc"}));
    // One Right takes 0.1 from a yaw of 0, which wraps to about 6.183 instead of going negative.
    EXPECT_FLOAT_EQ(world.camera.yaw, float(2 * M_PI - 0.1));

    std::vector<std::string> keys(10, "PgUp");
    keys.push_back("Esc");
    run(program, walk(keys));
    // Ten presses of 0.03 on top of the starting 0.44. The sum is built up in single precision,
    // hence the tolerance.
    EXPECT_NEAR(world.camera.pitch, 0.74f, 1e-5);

    // PgDn below the lower limit is raised again before the next frame:
    // the picture does not change.
    auto pictures = run(program, "key Space\nwait 1 frames\ncapture a\nkey PgDn\nwait 1 frames\ncapture b\nkey Esc\n");
    ASSERT_EQ(pictures.captures.size(), 2u);
    EXPECT_TRUE(pictures.captures[0].video == pictures.captures[1].video);
}

TEST(Blockwalk, PitchStopsAtItsUpperLimit) {
    // From 0.44, 15 PgUp give 0.89; the 16th gives 0.92, held at 0.9 like
    // every press after it; PgDn from there tilts the view again.
    auto pictures = [](int presses) {
        // The time is fixed because the world is generated from it; without that, pictures from
        // runs with different press counts could not be compared.
        std::string script = "time 07:00:00.00\nkey Space\n";
        for (int i = 0; i < presses; ++i) script += "wait 1 frames\nkey PgUp\n";
        return run(program, script + "wait 1 frames\ncapture\nkey PgDn\nwait 1 frames\ncapture\nkey Esc\n");
    };
    const auto at15 = pictures(15), at16 = pictures(16), at30 = pictures(30);
    ASSERT_EQ(at16.captures.size(), 2u);
    ASSERT_EQ(at30.captures.size(), 2u);
    EXPECT_FALSE(at15.captures[0].video == at16.captures[0].video);
    EXPECT_TRUE(at16.captures[0].video == at30.captures[0].video);
    // One PgDn gives the same view after 16 presses as after 30, so presses beyond the limit are
    // not stored up to be undone later.
    EXPECT_TRUE(at16.captures[1].video == at30.captures[1].video);
    EXPECT_FALSE(at30.captures[0].video == at30.captures[1].video);
}

TEST(Blockwalk, AStepTakesTheCosineInDoublePrecision) {
    // 21 Right arrows bring yaw to 4.18318701, where the single-precision
    // cosine is one step off the double one.
    std::vector<std::string> keys(21, "Right");
    keys.push_back("Up");
    keys.push_back("Esc");
    run(program, walk(keys));
    // Exact comparisons on purpose: a tolerance would hide the last-digit difference this test is
    // about. The yaw is checked first because the two position values are correct for this yaw
    // alone.
    EXPECT_EQ(world.camera.yaw, 4.18318701f);
    EXPECT_EQ(world.camera.camx, -0.252422333f);
    EXPECT_EQ(world.camera.camz, 0.431605101f);
}

TEST(Blockwalk, FirstFrameOnTheScreen) {
    // The capture comes when the program waits for the first frame's key.
    auto r = run(program, "key Space\nwait input\ncapture\nkey Esc\n");
    ASSERT_EQ(r.captures.size(), 1u);
    const pc::headless::Snapshot& s = r.captures[0];
    EXPECT_EQ(s.mode, 0x13);
    // The palette.
    const std::pair<int, std::array<uint8_t, 3>> dac[] = {
        {0, {10, 10, 5}}, {15, {11, 20, 6}}, {63, {17, 52, 11}}, {1, {15, 7, 0}}, {7, {63, 63, 63}},
        {50, {40, 20, 0}}, {51, {30, 15, 0}}, {64, {0, 0, 0}}, {127, {63, 63, 63}}, {128, {32, 32, 32}},
        {255, {63, 63, 63}}};
    for (const auto& [index, rgb] : dac) EXPECT_EQ(s.dac[size_t(index)], rgb) << index;
    // The quadrant digit in the top-left character cell, on colour 0.
    const uint8_t* glyph = pc::glyph8('1');
    // The glyph holds one byte per row with its highest bit leftmost, so 0x80 >> x picks column x.
    // Set bits must show a nonzero colour and clear bits colour 0.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(s.pixel(x, y) != 0, bool(glyph[y] & (0x80 >> x))) << x << "," << y;
    // The world: tops, walls and the cleared background.
    auto present = [&](int lo, int hi) {
        // The visible picture is 320 x 200 = 64000 bytes, so the search stops there.
        return std::any_of(s.video.begin(), s.video.begin() + 64000, [&](uint8_t v) { return v >= lo && v <= hi; });
    };
    EXPECT_TRUE(present(15, 48));
    EXPECT_TRUE(present(50, 51));
    EXPECT_TRUE(present(0, 0));
}

TEST(Blockwalk, SameTimeOfDaySameWorld) {
    // The Up before the capture makes the comparison cover a frame drawn after movement as well as
    // the generated world. The third run below differs by a single second, which must be enough to
    // change the picture.
    const std::string script = "time 09:30:00.00\nkey Space\nwait 1 frames\nkey Up\nwait input\ncapture\nkey Esc\n";
    auto a = run(program, script), b = run(program, script);
    auto c = run(program, "time 09:30:01.00\nkey Space\nwait 1 frames\nkey Up\nwait input\ncapture\nkey Esc\n");
    ASSERT_EQ(a.captures.size(), 1u);
    ASSERT_EQ(c.captures.size(), 1u);
    EXPECT_TRUE(a.captures[0].video == b.captures[0].video);
    EXPECT_FALSE(a.captures[0].video == c.captures[0].video);
}

TEST(Blockwalk, AllocationFailureEndsAbnormallyBeforeTheHelp) {
    // Failing allocation 0, 1 or 2 must each end the run with status 3. The empty output shows
    // that the memory is obtained before the help is printed.
    for (int n = 0; n < 3; ++n) {
        heap::fail_allocation(n);
        auto r = run(program, "key Space\nkey Esc\n");
        EXPECT_EQ(r.status, 3) << n;
        EXPECT_EQ(r.err, "Abnormal program termination\n") << n;
        EXPECT_EQ(r.out, "") << n;
    }
    // The failure setting is global and outlives a run, so it is switched off here; otherwise it
    // could reach later tests in the same process. The normal run afterwards confirms that the
    // program recovers.
    heap::fail_allocation(-1);
    EXPECT_EQ(run(program, walk({"Esc"})).status, 0);
}

TEST(Blockwalk, WalkingOffTheMapEmptiesTheScreen) {
    // 240 steps back of 0.5 each end at x = -120. The key list has no Esc, which leaves the
    // program running for the capture appended to the script.
    auto r = run(program, walk(std::vector<std::string>(240, "Down")) + "wait input\ncapture\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(coords_line("-120.000", "0.000")), std::string::npos);
    ASSERT_EQ(r.captures.size(), 1u);
    // Nothing but the quadrant digit in the top-left character cell.
    for (int y = 0; y < 200; ++y)
        for (int x = y < 8 ? 8 : 0; x < 320; ++x) ASSERT_EQ(r.captures[0].pixel(x, y), 0) << x << "," << y;
}

// ---- World generation -----------------------------------------------------

class Generation : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting comes first because it also clears world.heights; allocating before it would
        // leave the tests without height maps.
        world = {};
        allocate_world();
    }
};

TEST_F(Generation, BuildingRectangles) {
    world.heights->map = {};
    // The arguments are row and column of the centre. Each expected height depends on the cell's
    // offset from that centre: (58, 56) lies 17 rows up and 19 columns left and has height 25. The
    // zero entries check gaps between the rectangles and cells beyond them.
    raise_building(75, 75);
    struct Case { int row, col; uint8_t height; };
    const Case inside[] = {
        {74, 74, 5}, {75, 75, 15}, {73, 73, 25}, {78, 75, 0}, {75, 80, 5}, {81, 74, 5},
        {70, 70, 25}, {63, 63, 10}, {58, 56, 25}, {87, 87, 10}, {58, 88, 0}, {57, 60, 0},
    };
    for (const Case& c : inside) EXPECT_EQ(corner_height(0, c.row, c.col), c.height) << c.row << "," << c.col;

    // A centre on the map's edge: cut off there.
    world.heights->map = {};
    // Column 150 is one past the last column, 149, yet generation can produce it as a centre. The
    // part of the building that falls on the map must still be raised, and the rest dropped.
    raise_building(1, 150);
    const Case edge[] = {{0, 149, 5}, {1, 149, 15}, {0, 148, 25}, {2, 149, 0}, {13, 131, 25}, {14, 140, 0}};
    for (const Case& c : edge) EXPECT_EQ(corner_height(0, c.row, c.col), c.height) << c.row << "," << c.col;
}

TEST_F(Generation, FixedSeedGivesOneWorld) {
    pc::random_seed(1234);
    build_world();
    // A copy by value, since the next build overwrites the maps behind world.heights.
    const CornerHeightMaps first = *world.heights;
    pc::random_seed(1234);
    build_world();
    EXPECT_TRUE(first.map == world.heights->map);
    pc::random_seed(1235);
    build_world();
    EXPECT_FALSE(first.map == world.heights->map);

    // Heights of buildings and speckles only; most cells flat.
    int flat = 0;
    for (int row = 0; row < kMapSize; ++row)
        for (int col = 0; col < kMapSize; ++col) {
            const uint8_t h[4] = {corner_height(0, row, col), corner_height(1, row, col), corner_height(2, row, col),
                                  corner_height(3, row, col)};
            for (uint8_t v : h) EXPECT_LE(v, 29);
            flat += h[0] == h[1] && h[1] == h[2] && h[2] == h[3];
        }
    // A speckle alters the corners of one cell, so 600 of them leave at most 600 of the 22500
    // cells uneven, and fewer when some land on the same cell.
    EXPECT_GT(flat, kMapSize * kMapSize - 600);
}

// The world as its rules build it, from the same draws: buildings on map 0,
// the four maps equal, then each speckle by its kind.
TEST_F(Generation, SpecklesFollowTheirKinds) {
    // The world is built once by the program's code and then again by hand from the same seed. The
    // replay below must make the same draws in the same order, or every later value shifts.
    pc::random_seed(77);
    build_world();
    const CornerHeightMaps built = *world.heights;

    pc::random_seed(77);
    world.heights->map = {};
    std::vector<std::pair<int, int>> centres;
    for (int n = 0; n < 50; ++n) {
        // The draw maps to -75.0..74.9 and is cut toward zero, so centres run from 1 to 150: draw
        // 0 gives 75 + 75 = 150 and draw 1499 gives 75 - 74 = 1. Cutting toward zero also makes 75
        // more likely than its neighbours, as draws 741 to 759 all lead to it. The row is drawn
        // before the column.
        const int c = 75 - int(std::trunc(float(double(pc::random_below(1500)) * 0.1 - 75.0)));
        const int b = 75 - int(std::trunc(float(double(pc::random_below(1500)) * 0.1 - 75.0)));
        raise_building(c, b);
    }
    auto& m = world.heights->map;
    // Copied after the last building and before the first speckle, so that cells start level and
    // only speckles make their corners differ.
    m[1] = m[2] = m[3] = m[0];
    int kinds[4] = {};
    for (int n = 0; n < 600; ++n) {
        // The column is drawn before the row, then the kind, then the height of 10..29. Swapping
        // the two declarators would change the world.
        const size_t col = pc::random_below(150), row = pc::random_below(150);
        const uint32_t kind = pc::random_below(4);
        const uint8_t v = uint8_t(10 + pc::random_below(20));
        const size_t at = row * 150 + col;
        ++kinds[kind];
        // Speckles are applied in draw order because they can share a cell: kinds 2 and 3 copy
        // whatever map 0 holds at that moment, including a height left by an earlier speckle.
        switch (kind) {
        case 0: m[0][at] = v; m[2][at] = v; break;                 // corners (0,0) and (1,0)
        case 1: m[0][at] = v; m[1][at] = v; break;                 // corners (0,0) and (0,1)
        case 2: m[1][at] = v; m[3][at] = m[0][at]; break;          // (0,1); (1,1) takes (0,0)
        default: m[2][at] = v; m[3][at] = m[0][at]; break;         // (1,0); (1,1) takes (0,0)
        }
    }
    // The average is 150 of each kind; more than 100 shows that all four rules were really
    // exercised with this seed.
    for (int k : kinds) EXPECT_GT(k, 100);
    for (int map = 0; map < 4; ++map)
        for (size_t at = 0; at < m[0].size(); ++at)
            ASSERT_EQ(built.map[size_t(map)][at], m[size_t(map)][at]) << "map " << map << " cell " << at / 150 << ","
                                                                         << at % 150;
}

TEST_F(Generation, ViewQuadrants) {
    // The quadrants change at odd multiples of a quarter of pi, about 0.785, 2.356, 3.927 and
    // 5.498, and the cases sit close to those limits. A full turn counts as quadrant 1 again.
    const std::pair<float, int> cases[] = {
        {0.0f, 1}, {0.78f, 1}, {float(M_PI / 4) + 1e-6f, 2}, {1.6f, 2}, {2.4f, 3}, {3.9f, 3},
        {4.0f, 4}, {5.49f, 4}, {5.5f, 1}, {float(2 * M_PI), 1}};
    for (auto [yaw, q] : cases) EXPECT_EQ(view_quadrant_of(yaw), q) << yaw;
}

TEST(Blockwalk, AKeyThenWaitInputCapturesTheFrameTheKeyDrew) {
    // Up is an extended key (0, then its scan code): each must move the
    // camera and be drawn before the capture, and none may be dropped.
    auto r = run(program, "key Space\nwait input\ncapture start\nkey Up\nwait input\ncapture one\n"
                          "key Up\nwait input\ncapture two\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(coords_line("1.000", "0.000")), std::string::npos) << r.out;
    ASSERT_EQ(r.captures.size(), 3u);
    EXPECT_NE(r.captures[0].video, r.captures[1].video);
    EXPECT_NE(r.captures[1].video, r.captures[2].video);
    // The frame after one step, as a run that leaves the program frames of time draws it.
    auto paced = run(program, "key Space\nwait 1 frames\nkey Up\nwait 3 frames\ncapture\nkey Esc\n");
    ASSERT_EQ(paced.captures.size(), 1u);
    EXPECT_EQ(r.captures[1].video, paced.captures[0].video);
}

}  // namespace
