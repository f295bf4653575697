// One font through the whole toolkit, each program run whole on the headless
// host in the same start folder: made in vork, laid out by stamplex, cut back
// out by quarmel, and loaded in vork again.
#include "quarmel.h"
#include "stamplex.h"
#include "vork.h"

#include "font_files.h"

#include <set>

using namespace font_test;
using fonttools::glyph;

namespace {

constexpr int kWidth = 29, kHeight = 19;     // a glyph fills its sheet cell but for the free edges

// vork: a new 29 x 19 font; glyph A (the current one at start) is filled
// with a box of the left colour and shaded at random, and every other glyph,
// in turn to the right from there, is a copy of it shaded again.  Each key
// waits for the editor's next look for a key, but the copy ends with a flush
// of quick looks that would eat the next key: after it, time has to pass.
std::string make_font_in_vork() {
    const std::string after_flush = "wait 100 ms\n";
    std::string s = "key Space\nkey n\nline 29\nline 19\nwait input\n";
    s += "key B\nwait 2 ms\nmouse 202 1\nwait 2 ms\npress left\nwait 2 ms\n"
         "mouse 639 199\nwait 2 ms\nrelease left\nwait 2 ms\nkey D\nwait input\nkey Q\nwait input\n";
    for (int glyphs = 1; glyphs < 64; ++glyphs)
        s += "key Right\nwait input\nkey K\nkey A\n" + after_flush + "key Q\nwait input\n";
    return s + "key F3\nline RT.FNT\nwait input\nkey F10\n";
}

// quarmel: the cell of each character is (k, m) = (n mod 10 + 2, n div 10 + 2),
// n = code - 31: the grid's first column and row are the sentinels -1.
std::string pick_sheet_cells() {
    std::string s = "line stamplex\n";
    int k = 1, m = 1;
    for (int code = 33; code <= 96; ++code) {
        const int n = code - 31, want_k = n % 10 + 2, want_m = n / 10 + 2;
        for (; k < want_k; ++k) s += "key Right\n";
        for (; k > want_k; --k) s += "key Left\n";
        for (; m < want_m; ++m) s += "key Down\n";
        for (; m > want_m; --m) s += "key Up\n";
        s += "key Space\n";
    }
    return s;
}

std::unique_ptr<fonttools::Font> load(const Folder& folder, const std::string& name,
                                      fonttools::FontFileHeader& header) {
    auto font = std::make_unique<fonttools::Font>();
    EXPECT_TRUE(fonttools::read_font_file(folder.read(name), *font, header)) << name;
    return font;
}

}  // namespace

TEST(RoundTrip, VorkStamplexQuarmelVork) {
    Folder folder;
    auto made = folder.run(vork::program, make_font_in_vork());
    ASSERT_EQ(made.status, 0) << made.err << made.screen;
    fonttools::FontFileHeader header;
    auto original = load(folder, "RT.FNT", header);
    ASSERT_EQ(original->height, kHeight);
    int filled = 0;
    for (int code = 33; code <= 96; ++code) {
        ASSERT_EQ(original->widths[code], kWidth) << code;
        for (int r = 1; r <= kHeight; ++r)
            for (int k = 1; k <= kWidth; ++k) filled += glyph(*original, code)[r][k] != 20;
    }
    ASSERT_GT(filled, 64 * kWidth * kHeight * 9 / 10);       // the script really drew the font
    std::set<int> distinct;
    for (int r = 1; r <= kHeight; ++r) distinct.insert(glyph(*original, 96)[r][r]);
    ASSERT_GT(distinct.size(), 5u);                            // and shaded it

    auto sheet = folder.run(stamplex::program, "line RT.FNT\n");
    ASSERT_EQ(sheet.status, 0) << sheet.err << sheet.screen;
    auto cut = folder.run(quarmel::program, pick_sheet_cells());
    ASSERT_EQ(cut.status, 0) << cut.err << cut.screen;
    ASSERT_TRUE(folder.has("stamplex.FNT"));

    // vork loads the converted font and saves it again unchanged.
    auto reloaded = folder.run(vork::program, "key Space\nkey L\nline stamplex.FNT\nwait input\nkey F3\nline BACK.FNT\nwait input\nkey F10\n");
    ASSERT_EQ(reloaded.status, 0) << reloaded.err << reloaded.screen;
    Bytes converted = folder.read("stamplex.FNT"), saved = folder.read("BACK.FNT");
    ASSERT_EQ(saved.size(), converted.size());
    EXPECT_EQ(std::string(converted.begin() + 41, converted.begin() + 45), "1.00");
    EXPECT_EQ(std::string(saved.begin() + 41, saved.begin() + 45), "1.01");
    std::copy(saved.begin() + 41, saved.begin() + 45, converted.begin() + 41);
    EXPECT_TRUE(saved == converted);

    // The same glyphs: each cell of 30 x 20 holds the 29 x 19 glyph, then its
    // blank separator column and row.  The sheet's blank pixels (colour 0)
    // come back as the one slot picture colour 0 took.
    auto back = load(folder, "BACK.FNT", header);
    EXPECT_EQ(back->height, kHeight + 1);
    std::set<int> blank_as;
    for (int code = 33; code <= 96; ++code) {
        ASSERT_EQ(back->widths[code], kWidth + 1) << code;
        const auto& was = glyph(*original, code);
        const auto& now = glyph(*back, code);
        for (int r = 1; r <= kHeight + 1; ++r)
            for (int k = 1; k <= kWidth + 1; ++k) {
                if (r > kHeight || k > kWidth) ASSERT_EQ(now[r][k], 20) << code << " " << r << "," << k;
                else if (was[r][k] == 20) blank_as.insert(now[r][k]);
                else ASSERT_EQ(now[r][k], was[r][k]) << code << " " << r << "," << k;
            }
    }
    EXPECT_LE(blank_as.size(), 1u);
    for (int slot = 21; slot <= 179; ++slot) {
        if (blank_as.count(slot)) continue;
        bool in_use = false;
        for (int code = 33; code <= 96 && !in_use; ++code)
            for (int r = 1; r <= kHeight && !in_use; ++r)
                for (int k = 1; k <= kWidth && !in_use; ++k) in_use = glyph(*original, code)[r][k] == slot;
        if (!in_use) continue;
        EXPECT_EQ(back->palette_red[slot], original->palette_red[slot]) << slot;
        EXPECT_EQ(back->palette_green[slot], original->palette_green[slot]) << slot;
        EXPECT_EQ(back->palette_blue[slot], original->palette_blue[slot]) << slot;
    }
}
