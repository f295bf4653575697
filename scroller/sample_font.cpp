/*
 * Draws the characters 33..96 of a bitmap font onto a 320 x 200 picture and has that picture cut
 * into a font file. The rows that carry ink are found first, since cell height, shades and glyph
 * records depend on them; then the glyphs are sorted by width and painted cell by cell. The
 * finished picture must be on disk before quarmel runs, because a key script drives that program
 * over the cells in code order. The file it leaves is read back as the result.
 */
#include "sample_font.h"

#include "headless.h"
#include "quarmel.h"
#include "targa.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace sample_font {

namespace {

// These 64 codes fill the 8 bands of 8 cells exactly. The drawing loops index the glyphs by band
// and cell, so a change here needs a matching one in kBands or kRowsPerBand.
constexpr int kFirstCode = 33, kLastCode = 96;
constexpr int kSourceRows = 16, kSourceColumns = 8;

// A glyph as drawn on the sheet: its ink rows from the top of the shared
// band of rows, a shadow one pixel down and right.
struct SheetGlyph {
    int code;
    int left, width;                         // ink columns of the emboldened glyph, plus the shadow
    bool ink[kSourceRows + 1][kSourceColumns + 2];
};

using Picture = std::array<uint8_t, fonttools::kPixelCount>;

// Positions outside the 16 x 8 bitmap count as blank, which lets bold_ink ask for column -1 and
// column 8.
bool source_ink(int code, int row, int column) {
    if (row < 0 || row >= kSourceRows || column < 0 || column >= kSourceColumns) return false;
    return pc::glyph16(uint8_t(code))[row] & (0x80 >> column);
}

// Emboldened: each dot doubled to its right.
bool bold_ink(int code, int row, int column) {
    return source_ink(code, row, column) || source_ink(code, row, column - 1);
}

SheetGlyph make_glyph(int code, int top, int rows) {
    // left starts past the last ink column and right before the first, so the first dot found sets
    // both.
    SheetGlyph g{code, kSourceColumns + 1, 0, {}};
    int right = -1;
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x <= kSourceColumns; ++x) {
            g.ink[r][x] = bold_ink(code, top + r, x);
            if (g.ink[r][x]) {
                g.left = std::min(g.left, x);
                right = std::max(right, x);
            }
        }
    // Without ink left would stay at 9; this makes a blank glyph of width 2.
    if (right < 0) g.left = right = 0;
    // Ink in columns 1..7 gives 7 - 1 + 2 = 8, seven ink columns and one more.
    g.width = right - g.left + 2;            // the shadow column
    return g;
}

// The rows that some glyph inks, so that no cell carries empty rows.
void inked_rows(int& top, int& rows) {
    int first = kSourceRows, last = -1;
    for (int code = kFirstCode; code <= kLastCode; ++code)
        for (int r = 0; r < kSourceRows; ++r)
            for (int x = 0; x <= kSourceColumns; ++x)
                if (bold_ink(code, r, x)) {
                    first = std::min(first, r);
                    last = std::max(last, r);
                }
    top = first;
    rows = last - first + 1;
}

// Shades from the top row down: pale gold to deep orange; then the shadow.
void fill_colour_map(std::vector<uint8_t>& file, int ink_rows) {
    auto set = [&](int index, int red, int green, int blue) {
        const size_t at = fonttools::kTargaHeaderSize + size_t(index) * 3;
        file[at] = uint8_t(blue * 4);
        file[at + 1] = uint8_t(green * 4);
        file[at + 2] = uint8_t(red * 4);
    };
    for (int r = 0; r < ink_rows; ++r) {
        // t runs from 0 to 63 over the rows; a single row takes 0 to avoid a division by zero. On
        // the last of several rows t * 5 / 8 is 39, which gives the colour 63, 21, 1.
        const int t = ink_rows > 1 ? r * 63 / (ink_rows - 1) : 0;
        set(kFirstInkColour + r, 63, 60 - t * 5 / 8, 40 - t * 5 / 8 > 0 ? 40 - t * 5 / 8 : 0);
    }
    set(kFirstInkColour + ink_rows, 18, 4, 28);
    set(kLineColour, 63, 0, 0);
}

void draw_glyph(Picture& picture, const SheetGlyph& g, int x0, int y0, int ink_rows) {
    auto put = [&](int x, int y, uint8_t colour) { picture[size_t(y * 320 + x)] = colour; };
    // The whole shadow goes first, so that the ink of the second pass overwrites it where the two
    // meet.
    for (int r = 0; r < ink_rows; ++r)
        for (int x = g.left; x <= kSourceColumns; ++x)
            if (g.ink[r][x]) put(x0 + x - g.left + 1, y0 + r + 1, uint8_t(kFirstInkColour + ink_rows));
    for (int r = 0; r < ink_rows; ++r)
        for (int x = g.left; x <= kSourceColumns; ++x)
            if (g.ink[r][x]) put(x0 + x - g.left, y0 + r, uint8_t(kFirstInkColour + r));
}

// Arrow keys from cell (k, m) to cell (to_k, to_m) of quarmel's picker, then
// Space to take it.
std::string pick(int& k, int& m, int to_k, int to_m) {
    std::string s;
    // k and m are the caller's cursor and end on the target cell, where the next pick starts. From
    // (1, 1) to (3, 2) the keys are Right, Right, Down, Space.
    for (; k < to_k; ++k) s += "key Right\n";
    for (; k > to_k; --k) s += "key Left\n";
    for (; m < to_m; ++m) s += "key Down\n";
    for (; m > to_m; --m) s += "key Up\n";
    return s + "key Space\n";
}

}  // namespace

std::vector<uint8_t> make_sample_font(const std::string& folder, std::string& error) {
    int top = 0, ink_rows = 0;
    inked_rows(top, ink_rows);
    const int cell_height = ink_rows + 2;    // the shadow row and the separator
    std::vector<SheetGlyph> glyphs;
    for (int code = kFirstCode; code <= kLastCode; ++code) glyphs.push_back(make_glyph(code, top, ink_rows));
    // Similar widths share a band, so few blank columns are left beside its narrower glyphs; equal
    // widths stay in code order.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const SheetGlyph& a, const SheetGlyph& b) { return a.width < b.width; });

    Picture picture;
    picture.fill(kBlankColour);
    std::vector<uint8_t> file(fonttools::kPictureSize, 0);
    std::copy(std::begin(fonttools::kTargaHeader), std::end(fonttools::kTargaHeader), file.begin());
    fill_colour_map(file, ink_rows);
    for (int m = 1; m <= kRowsPerBand; ++m)
        std::fill_n(picture.begin() + (m * cell_height - 1) * 320, 320, kLineColour);

    std::array<int, kLastCode + 1> cell_column{}, cell_row{};
    int x0 = 0;
    for (int band = 0; band < kBands; ++band) {
        int width = 0;
        for (int i = 0; i < kRowsPerBand; ++i) width = std::max(width, glyphs[size_t(band * kRowsPerBand + i)].width);
        for (int i = 0; i < kRowsPerBand; ++i) {
            const SheetGlyph& g = glyphs[size_t(band * kRowsPerBand + i)];
            draw_glyph(picture, g, x0, i * cell_height, ink_rows);
            cell_column[size_t(g.code)] = band + 1;
            cell_row[size_t(g.code)] = i + 1;
        }
        // If the widest glyph of the first band has width 4, x0 becomes 5 and the separator stands
        // in column 4.
        x0 += width + 1;
        for (int y = 0; y < 200; ++y) picture[size_t(y * 320 + x0 - 1)] = kLineColour;
    }
    std::copy(picture.begin(), picture.end(), file.begin() + fonttools::kTargaHeaderSize + fonttools::kColourMapSize);

    const std::filesystem::path base(folder);
    // The stream is a temporary, closed at the end of this statement, so the file is written out
    // before quarmel opens it.
    std::ofstream(base / "SAMPLE.TGA", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                                std::streamsize(file.size()));
    std::string script = "line SAMPLE\n";
    int k = 1, m = 1;
    for (int code = kFirstCode; code <= kLastCode; ++code) script += pick(k, m, cell_column[size_t(code)], cell_row[size_t(code)]);
    pc::headless::Options options;
    options.script = script;
    options.start_folder = folder;
    const pc::headless::Result cut = pc::headless::run(quarmel::program, options);
    if (cut.status != 0) {
        error = "quarmel ended with status " + std::to_string(cut.status) + ": " + cut.err + cut.screen;
        return {};
    }
    std::ifstream in(base / "SAMPLE.FNT", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace sample_font
