// The converter's routines, called directly on a prepared module state.
#include "quarmel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace quarmel;

namespace {

// The routines share one module state, so each test starts here or it would see what the test
// before it left. Selection and tallest start at 1, and each colour maps to the blank slot 20
// until a test or pack_palette() says otherwise. Video memory isn't cleared; tests that read it
// fill it themselves.
void reset_state() {
    static const State fresh{};
    state() = fresh;
    state().column = state().row = state().previous_column = state().previous_row = 1;
    state().tallest = 1;
    std::fill(state().remap, state().remap + 256, uint8_t(20));
}

// Marks the colour as used, which is what makes pack_palette() give it a slot; components set
// without the mark are dropped.
void give_colour(int colour, int red, int green, int blue) {
    State& s = state();
    s.used[colour] = true;
    s.red[colour] = uint8_t(red);
    s.green[colour] = uint8_t(green);
    s.blue[colour] = uint8_t(blue);
}

void fill_screen(uint8_t colour) { std::fill(pc::video(), pc::video() + 64000, colour); }
void put(int x, int y, uint8_t colour) { pc::video()[y * 320 + x] = colour; }

// The grid lists count from 1: entry 0 is skipped and the last one is at index count.
std::vector<int> list(const int16_t* entries, int count) {
    return std::vector<int>(entries + 1, entries + 1 + count);
}

}  // namespace

// One extension goes, not two, and only if a name is left before it: x.tga.tga gives x.tga, but
// .TGA stays whole. The base keeps its case.
TEST(QuarmelName, TrailingTgaIsRemovedInAnyCase) {
    const struct { const char* typed; const char* base; } cases[] = {
        {"sheet", "sheet"},       {"sheet.tga", "sheet"}, {"SHEET.TgA", "SHEET"},
        {"a.TGA", "a"},           {".TGA", ".TGA"},       {".tga", ".tga"},
        {"sheet.tgax", "sheet.tgax"}, {"x.tga.tga", "x.tga"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(picture_base_name(c.typed), c.base) << c.typed;
}

TEST(QuarmelPalette, ColoursKeepOrTakeTheLowestFreeSlots) {
    reset_state();
    give_colour(0, 1, 2, 3);        // the sheet's black background
    give_colour(20, 4, 5, 6);       // the blank slot's own colour must move
    give_colour(21, 7, 8, 9);
    give_colour(179, 10, 11, 12);
    give_colour(180, 13, 14, 15);
    give_colour(255, 16, 17, 18);
    state().red[30] = 40;            // an unused slot's colour is dropped
    // Colours 21 and 179 already sit in slots 21..179 and stay. Then 20 takes the lowest free
    // slot, 22, and 0, 180 and 255 follow in rising order with 23, 24 and 25. Afterwards red,
    // green and blue are indexed by slot, no longer by picture colour.
    pack_palette();
    const State& s = state();
    const struct { int colour, slot; } moves[] = {
        {20, 22}, {21, 21}, {179, 179}, {0, 23}, {180, 24}, {255, 25}};
    for (const auto& m : moves) EXPECT_EQ(s.remap[m.colour], m.slot) << m.colour;
    const struct { int slot, red, green, blue; } slots[] = {
        {20, 0, 0, 0}, {21, 7, 8, 9}, {22, 4, 5, 6}, {23, 1, 2, 3},
        {24, 13, 14, 15}, {25, 16, 17, 18}, {26, 0, 0, 0}, {30, 0, 0, 0}, {179, 10, 11, 12}};
    for (const auto& e : slots) {
        EXPECT_EQ(s.red[e.slot], e.red) << e.slot;
        EXPECT_EQ(s.green[e.slot], e.green) << e.slot;
        EXPECT_EQ(s.blue[e.slot], e.blue) << e.slot;
    }
    EXPECT_EQ(s.red[0] + s.green[0] + s.blue[0], 0);      // moved colours leave black behind
    EXPECT_EQ(s.red[255] + s.green[255] + s.blue[255], 0);
}

TEST(QuarmelGrid, SeparatorsAreLinesOfZeroOr255Only) {
    reset_state();
    fill_screen(7);
    for (int y = 0; y < 200; ++y) {
        put(0, y, 0);
        put(10, y, y % 2 ? 0 : 255);          // mixed 0 and 255 still separates
        put(319, y, 0);
    }
    for (int y = 0; y < 200; ++y) put(20, y, y == 100 ? 1 : 0);   // one other colour spoils it
    // Drawn after the columns, this row writes 0 across them, which still counts as separator
    // colour, so both directions can cross.
    for (int x = 0; x < 320; ++x) put(x, 50, 0);
    for (int x = 0; x < 320; ++x) put(x, 60, x == 5 ? 254 : 0);
    find_grid_lines();
    const SeparatorGrid& g = state().grid;
    EXPECT_EQ(list(g.columns, g.column_count), (std::vector<int>{-1, 0, 10, 319, 320}));
    EXPECT_EQ(list(g.rows, g.row_count), (std::vector<int>{-1, 50, 200}));
    for (int y : {0, 99, 199}) EXPECT_EQ(pc::video()[y * 320 + 10], 255);   // lines drawn in 255
    EXPECT_EQ(pc::video()[50 * 320 + 200], 255);
    EXPECT_EQ(pc::video()[60 * 320 + 200], 0);
}

TEST(QuarmelGrid, AllBlackPictureIsEveryPixelACell) {
    reset_state();
    fill_screen(0);
    find_grid_lines();
    // 320 separator columns plus the ends -1 and 320 make 322 entries, and 200 rows plus two make
    // 202. Counted from 1, the lists must have room for these indexes.
    EXPECT_EQ(state().grid.column_count, 322);
    EXPECT_EQ(state().grid.row_count, 202);
}

TEST(QuarmelPicker, SelectionClampsToTheGrid) {
    reset_state();
    fill_screen(7);
    for (int y = 0; y < 200; ++y) put(100, y, 0);
    for (int x = 0; x < 320; ++x) put(x, 80, 0);
    find_grid_lines();              // columns -1 100 320, rows -1 80 200
    // Columns stop at 2, the cell that ends at 320, but rows stop at 1, the cell that ends at
    // separator 80.
    const struct { int column, row, want_column, want_row; } cases[] = {
        {0, 0, 1, 1}, {-5, 1, 1, 1}, {3, 1, 2, 1}, {2, 2, 2, 1}, {1, 9, 1, 1}, {2, 1, 2, 1}};
    for (const auto& c : cases) {
        state().column = c.column;
        state().row = c.row;
        draw_selection_box();
        EXPECT_EQ(state().column, c.want_column) << c.column << "," << c.row;
        EXPECT_EQ(state().row, c.want_row) << c.column << "," << c.row;
    }
    // The box of cell (2, 1) lies on its separators in colour 254.
    EXPECT_EQ(pc::video()[40 * 320 + 100], 254);
    EXPECT_EQ(pc::video()[80 * 320 + 200], 254);
    // The case before this one drew its box round cell (1, 1), whose lower side crosses this
    // pixel, so 255 here shows that moving the box restores the grid line.
    EXPECT_EQ(pc::video()[80 * 320 + 50], 255);
}

TEST(QuarmelCapture, GlyphComesFromThePictureAsRead) {
    reset_state();
    State& s = state();
    // Columns -1 49 320 and rows -1 9 200: cell (1, 1) is 50 wide, 10 high.
    s.grid.column_count = s.grid.row_count = 0;
    for (int v : {-1, 49, 320}) s.grid.columns[++s.grid.column_count] = int16_t(v);
    for (int v : {-1, 9, 200}) s.grid.rows[++s.grid.row_count] = int16_t(v);
    for (int i = 0; i < 64000; ++i) s.picture[i] = uint8_t(i % 7 == 0 ? 30 : 40);
    s.remap[30] = 31;
    s.remap[40] = 41;
    fill_screen(99);                 // what the screen shows is not used
    capture_glyph(65);
    const auto& g = fonttools::glyph(s.font, 65);
    EXPECT_EQ(s.font.widths[65], 42);             // wider than 42: first 42 columns, no blank
    EXPECT_EQ(s.tallest, 10);
    for (int r = 1; r <= 42; ++r)
        for (int k = 1; k <= 42; ++k) {
            // Row 10 is the cell's separator row and turns blank, as does all below it. Above, row
            // 2, column 3 is picture index 322 = 46 * 7, so colour 30 and slot 31.
            const int want = r < 10 ? ((r - 1) * 320 + k - 1) % 7 == 0 ? 31 : 41 : 20;
            ASSERT_EQ(g[r][k], want) << r << "," << k;
        }

    // Cell (2, 2): x 50..319 (270 wide), y 10..200; its last row is blank.
    s.column = s.row = 2;
    capture_glyph(66);
    // Rows 10..200 make 191: the height is recorded uncut, though a glyph holds only 42 rows.
    EXPECT_EQ(s.tallest, 191);
    EXPECT_EQ(fonttools::glyph(s.font, 66)[42][42], s.picture[(10 + 41) * 320 + 50 + 41] == 30 ? 31 : 41);

    // A narrow cell ends with its blank separator column.
    s.grid.columns[2] = 3;           // columns -1 3 320: cell (1, m) is 4 wide
    s.column = s.row = 1;
    capture_glyph(67);
    const auto& narrow = fonttools::glyph(s.font, 67);
    EXPECT_EQ(s.font.widths[67], 4);
    EXPECT_EQ(narrow[1][4], 20);
    EXPECT_NE(narrow[1][3], 20);
    EXPECT_EQ(narrow[10][1], 20);
}
