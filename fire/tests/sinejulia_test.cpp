#include "sinejulia.h"

#include "headless.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Rgb = std::array<uint8_t, 3>;

// Key tests of one pass: one after each of its 161 x 101 pixels, one after the pass.
constexpr int kTestsPerPass = 161 * 101 + 1;

struct Spot { int x, y; uint8_t pass_colour[3]; };
// Colours worked out from the iteration, passes 1, 2 and 3.
const Spot kSpots[] = {
    {0, 0, {6, 6, 6}},          // z = (-2, 2) starts outside the circle
    {160, 100, {6, 6, 6}},      // z = (2, -2)
    {40, 50, {18, 18, 18}},
    {80, 50, {45, 42, 45}},     // z = (0, 0)
    {8, 40, {51, 75, 42}},
    {64, 15, {54, 39, 42}},
};

TEST(SineJulia, ThreePassesThenTheSignature) {
    std::string script;
    // Each capture at the last pixel of a pass or at the test after it.
    for (int pass = 1; pass <= 3; ++pass)
        script += "wait " + std::to_string(pass == 1 ? kTestsPerPass - 1 : kTestsPerPass) + " keytests\ncapture\n";
    // The run ends by itself before the last wait does.
    auto r = pc::headless::run(sinejulia::program, script + "wait 100000 keytests\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 3u);
    for (int pass = 0; pass < 3; ++pass) {
        const auto& shot = r.captures[size_t(pass)];
        EXPECT_EQ(shot.mode, 0x13);
        for (const Spot& s : kSpots) EXPECT_EQ(shot.pixel(s.x, s.y), s.pass_colour[pass]) << "pass " << pass + 1 << " at " << s.x << "," << s.y;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const uint8_t c = shot.pixel(x, y);
                if (x > 160 || y > 100) ASSERT_EQ(c, 0) << x << "," << y;
                else ASSERT_TRUE(c >= 6 && c <= 75 && c % 3 == 0) << x << "," << y << ": " << int(c);
            }
    }
    EXPECT_EQ(r.mode, 3);
    EXPECT_EQ(r.row_text(0).substr(0, 6), "TKV97 ");
    EXPECT_EQ(r.cursor_row, 1) << "no empty line after the signature";
    EXPECT_TRUE(r.keys_left.empty());
}

TEST(SineJulia, PaletteOfEveryPass) {
    auto r = pc::headless::run(sinejulia::program, "wait 10 keytests\ncapture\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto& dac = r.captures.at(0).dac;
    const std::pair<int, Rgb> named[] = {
        {0, {0, 0, 0}},    {4, {4, 0, 0}},      {12, {12, 2, 0}},    {63, {63, 62, 0}}, {64, {63, 63, 0}},
        {75, {63, 63, 5}}, {191, {63, 63, 63}}, {192, {63, 63, 0}}, {255, {63, 63, 31}},
    };
    for (const auto& [entry, rgb] : named) EXPECT_EQ(dac[size_t(entry)], rgb) << entry;
}

TEST(SineJulia, AKeyInTheSecondPassEndsAtOnceAndStaysUnread) {
    // 70 columns into the second pass: column 8 shows pass 2, column 80 still pass 1.
    const int tests = kTestsPerPass + 70 * 101;
    auto r = pc::headless::run(sinejulia::program, "wait " + std::to_string(tests) + " keytests\ncapture\nkey a\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto& shot = r.captures.at(0);
    EXPECT_EQ(shot.pixel(8, 40), 75);
    EXPECT_EQ(shot.pixel(64, 15), 39);
    EXPECT_EQ(shot.pixel(80, 50), 45);
    EXPECT_EQ(r.mode, 3);
    EXPECT_EQ(r.screen.find("TKV97"), std::string::npos);
    ASSERT_EQ(r.keys_left.size(), 1u);
    EXPECT_EQ(r.keys_left[0] & 0xFF, 'a');
    EXPECT_LE(r.key_tests, uint64_t(tests + 2)) << "ended at the first key test that saw the key";
}

TEST(SineJulia, AnExtendedKeyIsLeftWhole) {
    auto r = pc::headless::run(sinejulia::program, "wait 5 keytests\nkey F1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.mode, 3);
    ASSERT_EQ(r.keys_left.size(), 1u);
    EXPECT_EQ(r.keys_left[0], 0x3B00);
}

}  // namespace
