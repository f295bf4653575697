// The PC's glyphs as the screens show them: each character is drawn in mode
// 13h (8 x 8 cells in video memory) and in a text mode (8 x 16 cells of the
// rendered picture), and its shape is read back from the pixels.
#include "probe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Glyph = std::vector<uint8_t>;   // one byte a row, bit 7 the leftmost pixel

Glyph drawn_in_graphics(uint8_t ch) {
    auto r = probe::run([ch] {
        pc::bios_set_mode(0x13);
        pc::bios_write_char_attr(ch, 15, 1);
    });
    Glyph g(8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (r.pixel(x, y) == 15) g[size_t(y)] |= uint8_t(0x80 >> x);
    return g;
}

Glyph drawn_in_text(uint8_t ch) {
    auto r = probe::run([ch] {
        pc::bios_set_mode(3);
        pc::bios_write_char_attr(ch, 0x0F, 1);
    });
    const pc::ScreenView view{r.mode, r.video, r.dac, r.text, r.cursor_row, r.cursor_col};
    const pc::Picture p = pc::render_screen(view, false);
    Glyph g(16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            if (p.rgb[size_t((y * p.width + x) * 3)] != 0) g[size_t(y)] |= uint8_t(0x80 >> x);
    return g;
}

// Runs of set pixels in a row: (first column, last column).
std::vector<std::pair<int, int>> runs(uint8_t row) {
    std::vector<std::pair<int, int>> out;
    for (int x = 0; x < 8; ++x) {
        if (!(row & (0x80 >> x))) continue;
        if (!out.empty() && out.back().second == x - 1) out.back().second = x;
        else out.push_back({x, x});
    }
    return out;
}

std::vector<uint8_t> lit_rows(const Glyph& g) {
    std::vector<uint8_t> rows;
    for (uint8_t r : g)
        if (r) rows.push_back(r);
    return rows;
}

// A solid triangle with its base on one side: every lit row is one run
// against a common edge (left: `base_left`), the runs widen to a point of at
// least six pixels and narrow again, and the lit rows are consecutive.
bool solid_pointer(const Glyph& g, bool base_left) {
    int first = -1, last = -1;
    for (int y = 0; y < int(g.size()); ++y)
        if (g[size_t(y)]) { if (first < 0) first = y; last = y; }
    if (first < 0 || last - first < 4) return false;
    int edge = -1, widest = 0, width_before = 0;
    bool narrowing = false;
    for (int y = first; y <= last; ++y) {
        const auto r = runs(g[size_t(y)]);
        if (r.size() != 1) return false;
        const int e = base_left ? r[0].first : r[0].second;
        if (edge < 0) edge = e;
        if (e != edge) return false;
        const int width = r[0].second - r[0].first + 1;
        if (width < width_before) narrowing = true;
        else if (narrowing && width > width_before) return false;
        widest = std::max(widest, width);
        width_before = width;
    }
    return widest >= 6 && narrowing;
}

// Groups of consecutive lit rows, parted by blank ones.
int bands(const Glyph& g) {
    int n = 0;
    for (size_t y = 0; y < g.size(); ++y)
        if (g[y] && (y == 0 || !g[y - 1])) ++n;
    return n;
}

enum Edge { top = 1, bottom = 2, left = 4, right = 8 };
int edges_touched(const Glyph& g) {
    int e = 0;
    if (g.front()) e |= top;
    if (g.back()) e |= bottom;
    for (uint8_t r : g) {
        if (r & 0x80) e |= left;
        if (r & 0x01) e |= right;
    }
    return e;
}

uint8_t mirrored(uint8_t row) {
    uint8_t m = 0;
    for (int x = 0; x < 8; ++x)
        if (row & (0x80 >> x)) m |= uint8_t(1 << x);
    return m;
}

int pixel_count(const Glyph& g) {
    int n = 0;
    for (uint8_t r : g) n += __builtin_popcount(r);
    return n;
}

class Glyphs : public ::testing::TestWithParam<int> {
protected:
    Glyph drawn(uint8_t ch) const { return GetParam() == 8 ? drawn_in_graphics(ch) : drawn_in_text(ch); }
};

TEST_P(Glyphs, PointersAreSolidTrianglesNotArrows) {
    const Glyph right_pointer = drawn(16), left_pointer = drawn(17);
    EXPECT_TRUE(solid_pointer(right_pointer, true));
    EXPECT_TRUE(solid_pointer(left_pointer, false));
    EXPECT_NE(right_pointer, drawn(26));
    EXPECT_NE(left_pointer, drawn(27));
    EXPECT_FALSE(solid_pointer(drawn(26), true));       // the arrows have a shaft
    EXPECT_FALSE(solid_pointer(drawn(27), false));
}

TEST_P(Glyphs, BoxCharactersReachTheEdgesTheyJoin) {
    struct Case { uint8_t ch; int edges; };
    const Case cases[] = {
        {0xC4, left | right},               {0xB3, top | bottom},
        {0xCD, left | right},               {0xBA, top | bottom},
        {0xDA, bottom | right},             {0xBF, bottom | left},
        {0xC0, top | right},                {0xD9, top | left},
        {0xC9, bottom | right},             {0xBB, bottom | left},
        {0xC8, top | right},                {0xBC, top | left},
        {0xC5, top | bottom | left | right}, {0xCE, top | bottom | left | right},
        {0xC3, top | bottom | right},       {0xB4, top | bottom | left},
        {0xC2, bottom | left | right},      {0xC1, top | left | right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ch));
        EXPECT_EQ(edges_touched(drawn(c.ch)), c.edges);
    }
    // Single and double lines differ in their number of strokes.
    EXPECT_EQ(bands(drawn(0xC4)), 1);
    EXPECT_EQ(bands(drawn(0xCD)), 2);
    EXPECT_EQ(runs(drawn(0xB3)[0]).size(), 1u);
    EXPECT_EQ(runs(drawn(0xBA)[0]).size(), 2u);
}

TEST_P(Glyphs, BlocksAndShades) {
    const size_t h = size_t(GetParam());
    const Glyph full = drawn(0xDB), lower = drawn(0xDC), upper = drawn(0xDF), left_half = drawn(0xDD),
                right_half = drawn(0xDE);
    // The upper and lower blocks part the cell at about its middle, top
    // rows full and the rest blank (or the other way round).
    size_t upper_rows = 0;
    while (upper_rows < h && upper[upper_rows] == 0xFF) ++upper_rows;
    EXPECT_GE(upper_rows, h / 2 - 1);
    EXPECT_LE(upper_rows, h / 2);
    for (size_t y = 0; y < h; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(full[y], 0xFF);
        EXPECT_EQ(upper[y], y < upper_rows ? 0xFF : 0x00);
        EXPECT_EQ(lower[y], y < upper_rows ? 0x00 : 0xFF);
        EXPECT_EQ(left_half[y], 0xF0);
        EXPECT_EQ(right_half[y], 0x0F);
    }
    // Light, medium and dark shade: a pattern on every row, each darker.
    const Glyph light = drawn(0xB0), medium = drawn(0xB1), dark = drawn(0xB2);
    EXPECT_EQ(lit_rows(light).size(), h);
    EXPECT_LT(pixel_count(light), pixel_count(medium));
    EXPECT_LT(pixel_count(medium), pixel_count(dark));
    EXPECT_LT(pixel_count(dark), int(8 * h));
}

TEST_P(Glyphs, MathematicalSigns) {
    // ≡: three bars, each a run of pixels, with blank rows between.
    const Glyph identical = drawn(0xF0);
    EXPECT_EQ(bands(identical), 3);
    for (uint8_t r : lit_rows(identical)) EXPECT_EQ(runs(r).size(), 1u);

    // ∞: two loops side by side, mirror-symmetric, a row crossing three strokes.
    const Glyph infinity = drawn(0xEC);
    bool three_strokes = false;
    for (uint8_t r : infinity) {
        EXPECT_EQ(r, mirrored(r));
        three_strokes = three_strokes || runs(r).size() == 3;
    }
    EXPECT_TRUE(three_strokes);

    // ∩: a closed top, then two legs down to an open bottom.
    const auto arch = lit_rows(drawn(0xEF));
    ASSERT_GE(arch.size(), 5u);
    EXPECT_EQ(runs(arch[0]).size(), 1u);
    for (size_t i = 1; i < arch.size(); ++i) EXPECT_EQ(runs(arch[i]).size(), 2u) << i;

    // ⌐: a bar, then a short leg down at its left end.
    const auto negation = lit_rows(drawn(0xA9));
    ASSERT_GE(negation.size(), 2u);
    const auto bar = runs(negation[0]);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_GE(bar[0].second - bar[0].first, 4);
    for (size_t i = 1; i < negation.size(); ++i) {
        const auto leg = runs(negation[i]);
        ASSERT_EQ(leg.size(), 1u);
        EXPECT_EQ(leg[0].first, bar[0].first);
        EXPECT_LT(leg[0].second - leg[0].first, 3);
    }

    // ₧: drawn, and not the P it begins with.
    const Glyph peseta = drawn(0x9E);
    EXPECT_GT(pixel_count(peseta), pixel_count(drawn('P')));
    EXPECT_NE(peseta, drawn('P'));
}

INSTANTIATE_TEST_SUITE_P(BothHeights, Glyphs, ::testing::Values(8, 16),
                         [](const auto& info) { return info.param == 8 ? "Graphics8" : "Text16"; });

}  // namespace
