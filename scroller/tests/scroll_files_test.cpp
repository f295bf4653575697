// The loaders of the scroll text and the scroll font, run on the headless
// host on files in a fresh start folder.
#include "sample_font.h"
#include "scroll_fixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace scroll_test;
using scroller::scroll_font;
using scroller::scroll_text;

namespace {

// Loads what the folder holds, as the programs do before their first frame.
scroller::BlankSlots probe_blanks;
void probe_load() {
    pc::dos::File file;
    // A case may supply only one of the files; the store of the absent one is left untouched by
    // this function.
    if (pc::dos::open_input("GLIDREX.TXT", file) == pc::dos::Fault::none) {
        scroller::load_scroll_text(file);
        pc::dos::close(file);
    }
    if (pc::dos::open_input("GLIDREX.FNT", file) == pc::dos::Fault::none) {
        scroller::load_scroll_font(file, probe_blanks);
        pc::dos::close(file);
        scroller::prepare_space_glyph();
    }
}
const pc::Program kProbe{"probe", probe_load, true};

constexpr scroller::BlankSlots kGlidrexBlanks{20, 20}, kTrimvellBlanks{0, 21};

std::string spaces(int n) { return std::string(size_t(n), ' '); }

// The ScrollText as a string of positions 1..count; checks that nothing is
// stored after count.
std::string stored_text() {
    // For a full store this asks for position 3001, which text_at answers with 0 without touching
    // the array.
    EXPECT_EQ(scroller::text_at(scroll_text.count + 1), 0);
    return std::string(reinterpret_cast<const char*>(scroll_text.chars + 1), scroll_text.count);
}

std::vector<int> area_row(int code, int row, int columns) {
    std::vector<int> v;
    // glyph_pixel gives 0 beyond column 22, so a row asked for 23 columns ends in a 0 whatever the
    // font holds.
    for (int d = 1; d <= columns; ++d) v.push_back(scroller::glyph_pixel(code, d, row));
    return v;
}

// The sample font, cut by quarmel from its sheet, as a font from the round
// trip through a picture.
const Bytes& round_trip_font() {
    // The static local is built on the first call only, so quarmel runs once for all the cases
    // that use this font.
    static const Bytes font = [] {
        Folder folder;
        std::string error;
        Bytes bytes = sample_font::make_sample_font(folder.path.string(), error);
        EXPECT_FALSE(bytes.empty()) << error;
        return bytes;
    }();
    return font;
}

// A font from the round trip: each glyph's last column and last row are
// quarmel's separator (slot 20), the interior blank is the sheet's blank
// colour, moved into the first free slot, 21; the ink lies in slots 22..36.
void expect_round_trip_glyphs(const Bytes& file, bool interior_blank_kept) {
    // The glyph records begin at byte 530, so an empty or cut-off font stops here, before file[46]
    // is read.
    ASSERT_GT(file.size(), 530u);
    const int height = file[46];
    ASSERT_EQ(scroll_font.height, height);
    // The record of code 32 is a width byte and 42 columns: with a height of 14, at starts at 530
    // + 1 + 588 = 1119.
    size_t at = 530 + 1 + size_t(42 * height);   // past the record of code 32
    int ink = 0;
    for (int code = 33; code <= 96; ++code) {
        const int width = file[at];
        at += 1 + size_t(width * height);
        ASSERT_EQ(scroll_font.widths[code], width + 1) << code;
        for (int d = 1; d <= width + 1; ++d)
            for (int k = 1; k <= height; ++k) {
                const int v = scroll_font.pixels[code][d][k];
                // Column width holds the separator and column width + 1 is the spacing column,
                // which the loader does not write; both must be 0.
                if (d >= width || k == height) {
                    EXPECT_EQ(v, 0) << code << " " << d << "," << k;
                } else if (v == 0 || v == 21) {
                    // The blank range 0..21 turns slot 21 into 0, while 20..20 leaves it alone, so
                    // there a 0 in the interior is an error.
                    EXPECT_EQ(v, interior_blank_kept ? 21 : 0) << code << " " << d << "," << k;
                } else {
                    EXPECT_TRUE(v >= 22 && v <= 36) << v;
                    ++ink;
                }
            }
    }
    // This asks for more than 20 ink pixels per glyph on average, 1280 in all, so that a font of
    // blank glyphs cannot pass.
    EXPECT_GT(ink, 64 * 20);
}

// One run of the probe: a file without a value is not written to the folder, and check looks at
// the stores and the run's result afterwards.
struct LoadCase {
    const char* what;
    std::optional<Bytes> text, font;
    scroller::BlankSlots blanks;
    std::function<void(const pc::headless::Result&)> check;
};

TEST(ScrollLoaders, TextAndFontFiles) {
    // Building this table already calls round_trip_font, so quarmel has run before the first case
    // loads anything.
    const std::vector<LoadCase> cases = {
        {"a line of mixed case", text_bytes("HELLO world\r\n"), std::nullopt, {},
         [](auto&) {
             // The sum is 35 + 6 + 35: the five capitals and the space stay, the lower-case
             // letters and the line end are dropped.
             EXPECT_EQ(scroll_text.count, 76);
             EXPECT_EQ(stored_text(), spaces(35) + "HELLO " + spaces(35));
         }},
        {"a byte 26 ends the text", text_bytes(std::string("AB\x1a" "CD", 5)), std::nullopt, {},
         [](auto&) { EXPECT_EQ(stored_text(), spaces(35) + "AB" + spaces(35)); }},
        {"an empty text is 70 spaces", text_bytes(""), std::nullopt, {},
         [](auto&) {
             EXPECT_EQ(scroll_text.count, 70);
             EXPECT_EQ(stored_text(), spaces(70));
         }},
        {"codes 32..96 are kept, the others dropped", text_bytes("@[\\]^_`{|}~\x7f\x80\xff\t!\x1f"), std::nullopt, {},
         [](auto&) { EXPECT_EQ(stored_text(), spaces(35) + "@[\\]^_`!" + spaces(35)); }},
        {"a text too long for the store keeps the closing spaces", text_bytes(std::string(3100, 'A')),
         std::nullopt, {},
         [](auto&) {
             // Of the 3100 letters 3000 - 2 * 35 = 2930 fit; the other 170 are dropped.
             EXPECT_EQ(scroll_text.count, 3000);
             EXPECT_EQ(stored_text(), spaces(35) + std::string(2930, 'A') + spaces(35));
         }},
        {"slot 20 is blank in glidrex", std::nullopt,
         font_bytes(1, [](int c) { return c == 'A' ? 8 : 1; },
                    [](int c, int, int k) { return c == 'A' ? std::array{0, 19, 20, 21, 22, 179, 180, 255}[size_t(k - 1)] : 20; }),
         kGlidrexBlanks,
         [](auto&) { EXPECT_EQ(area_row('A', 1, 9), (std::vector<int>{0, 19, 0, 21, 22, 179, 180, 255, 0})); }},
        {"slots 0..21 are blank in trimvell", std::nullopt,
         font_bytes(1, [](int c) { return c == 'A' ? 8 : 1; },
                    [](int c, int, int k) { return c == 'A' ? std::array{0, 19, 20, 21, 22, 179, 180, 255}[size_t(k - 1)] : 20; }),
         kTrimvellBlanks,
         [](auto&) { EXPECT_EQ(area_row('A', 1, 9), (std::vector<int>{0, 0, 0, 0, 22, 179, 180, 255, 0})); }},
        {"glyphs are clipped to 22 columns and 35 rows", std::nullopt,
         font_bytes(42, [](int c) { return c == 32 ? 42 : c == 33 ? 30 : 3; },
                    [](int c, int r, int k) { return c == 32 ? 50 : c == 33 ? 60 + (k > 22) + 2 * (r > 35) : 70; }),
         kGlidrexBlanks,
         [](auto&) {
             EXPECT_EQ(scroll_font.height, 42);
             EXPECT_EQ(scroll_font.widths[33], 31);
             EXPECT_EQ(scroll_font.widths[34], 4);
             // Glyph 33 has the values 61 to 63 outside the area, so rows of pure 60 show that
             // none of them landed inside it.
             for (int k = 1; k <= 35; ++k) EXPECT_EQ(area_row(33, k, 22), std::vector<int>(22, 60)) << k;
             // Right values for code 34 show that the loader also read the clipped pixels of codes
             // 32 and 33 and kept its place.
             EXPECT_EQ(area_row(34, 1, 4), (std::vector<int>{70, 70, 70, 0}));
             EXPECT_EQ(area_row(34, 35, 4), (std::vector<int>{70, 70, 70, 0}));
         }},
        {"the palette goes to the DAC", std::nullopt, one_column_font(1), kGlidrexBlanks,
         [](const pc::headless::Result& r) {
             for (int s = 20; s <= 179; ++s) EXPECT_EQ(r.dac[size_t(s)], fixture_colour(s)) << s;
         }},
        {"bytes past the end read as 26", std::nullopt,
         [] {
             Bytes b = font_bytes(2, [](int) { return 2; }, [](int, int, int) { return 90; });
             b.resize(530 + 5 + 3);          // code 32's record, code 33's width and two pixels
             // The value 91 marks the last real byte, so the checks can tell where the reads of 26
             // begin.
             b.back() = 91;
             return b;
         }(),
         kTrimvellBlanks,
         [](const pc::headless::Result& r) {
             EXPECT_EQ(scroll_font.widths[33], 3);
             EXPECT_EQ(area_row(33, 1, 3), (std::vector<int>{90, 91, 0}));
             EXPECT_EQ(area_row(33, 2, 3), (std::vector<int>{26, 26, 0}));
             for (int c = 34; c <= 96; ++c) {
                 EXPECT_EQ(scroll_font.widths[c], 27) << c;
                 EXPECT_EQ(area_row(c, 2, 23), [] { std::vector<int> v(22, 26); v.push_back(0); return v; }()) << c;
                 // Row 3 lies below the height of 2, so it still holds the zeros from clearing the
                 // store.
                 EXPECT_EQ(area_row(c, 3, 22), std::vector<int>(22, 0)) << c;
             }
             EXPECT_EQ(r.dac[179], fixture_colour(179));
         }},
        {"a file ending before the height", std::nullopt, Bytes(30, 'Q'), kGlidrexBlanks,
         [](const pc::headless::Result& r) {
             // The 30 bytes run out inside the 46 skipped ones, so height, palette, widths and
             // pixels are all read as 26.
             EXPECT_EQ(scroll_font.height, 26);
             EXPECT_EQ(scroll_font.widths[96], 27);
             EXPECT_EQ(scroll_font.pixels[96][22][26], 26);
             for (int s = 20; s <= 179; ++s) EXPECT_EQ(r.dac[size_t(s)], (std::array<uint8_t, 3>{26, 26, 26})) << s;
         }},
        {"the space is a blank of the average width", std::nullopt,
         font_bytes(3, [](int c) { return c == 32 ? 42 : c - 33; }, [](int, int, int) { return 50; }), kGlidrexBlanks,
         [](auto&) {
             // Widths 1..64 with their spacing columns: 2080 / 64 = 32.5.
             EXPECT_EQ(scroll_font.widths[32], 32);
             // The width of 32 exceeds the 22 columns of the area, so the clearing stops at the
             // area's edge and every stored column is blank.
             for (int k = 1; k <= 3; ++k) EXPECT_EQ(area_row(32, k, 22), std::vector<int>(22, 0)) << k;
         }},
        {"glyphs of width 0 give a space of width 1", std::nullopt,
         font_bytes(2, [](int c) { return c == 32 ? 42 : 0; }, [](int, int, int) { return 50; }), kGlidrexBlanks,
         [](auto&) {
             EXPECT_EQ(scroll_font.widths[32], 1);
             EXPECT_EQ(scroll_font.widths[65], 1);
             // With a width of 1 only column 1 is cleared; columns 2 and 3 still hold the 50s of
             // code 32's record.
             EXPECT_EQ(area_row(32, 1, 3), (std::vector<int>{0, 50, 50}));
             EXPECT_EQ(area_row(32, 2, 3), (std::vector<int>{0, 50, 50}));
         }},
        {"a width of 255 wraps to 0 with its spacing column", std::nullopt,
         font_bytes(1, [](int c) { return c == 'W' ? 255 : 1; }, [](int c, int, int) { return c == 'W' ? 40 : 41; }),
         kGlidrexBlanks,
         [](auto&) {
             EXPECT_EQ(scroll_font.widths['W'], 0);
             // The loader steps through the pixels by the width as read, 255, so it gets past all
             // of W and finds the record of X in place.
             EXPECT_EQ(scroll_font.widths['X'], 2);
             EXPECT_EQ(area_row('X', 1, 2), (std::vector<int>{41, 0}));
         }},
        {"a font from the round trip in glidrex", std::nullopt, round_trip_font(), kGlidrexBlanks,
         [](const pc::headless::Result& r) {
             expect_round_trip_glyphs(round_trip_font(), true);
             // fill_colour_map sets no entry for the sheet's blank colour 1, so its bytes in the
             // colour map stay 0.
             EXPECT_EQ(r.dac[21], (std::array<uint8_t, 3>{0, 0, 0}));    // its interior shows black
         }},
        {"a font from the round trip in trimvell", std::nullopt, round_trip_font(), kTrimvellBlanks,
         [](auto&) { expect_round_trip_glyphs(round_trip_font(), false); }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        if (c.text) folder.write("GLIDREX.TXT", *c.text);
        if (c.font) folder.write("GLIDREX.FNT", *c.font);
        // This is set before the run, as the probe takes no arguments and reads its blank range
        // from here.
        probe_blanks = c.blanks;
        const pc::headless::Result r = folder.run(kProbe, "");
        ASSERT_EQ(r.status, 0) << r.err;
        c.check(r);
    }
}

}  // namespace
