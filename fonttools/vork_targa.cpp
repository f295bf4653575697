// "&": the font as a 256-colour Targa picture, in the font-sheet layout the
// sheet exporter writes, so the converter can cut it back into a font after
// editing in a paint program.  Glyph of code c in cell c - 31 of a grid of
// 30 x 20 cells, ten to a row, its pixel (column i, row j from 0) at
// (x0 + 1 + i, y0 + 1 + j); blank pixels (slot 20) as colour 0.
#include "dos.h"
#include "targa.h"
#include "vork.h"

#include <string>

namespace vork {

using fonttools::glyph;
using fonttools::kBlankSlot;
using fonttools::kFirstCode;
using fonttools::kFirstSlot;
using fonttools::kLastCode;
using fonttools::kLastSlot;

namespace {

constexpr int kCellWidth = 30, kCellHeight = 20, kCellsPerRow = 10;

// Glyphs drawn in code order, each over what the earlier ones left (their
// blank pixels included); the map of code 32 at its full width, as saved.
void draw_sheet(std::string& pixels) {
    const Font& f = font();
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const int cell = code - (kFirstCode - 1);
        const int x0 = kCellWidth * (cell % kCellsPerRow), y0 = kCellHeight * (cell / kCellsPerRow);
        const int width = code == kFirstCode ? kMaxWidth : f.widths[code];
        const auto& cells = glyph(f, code);
        for (int j = 0; j < f.height; ++j)
            for (int i = 0; i < width; ++i) {
                const int x = x0 + 1 + i, y = y0 + 1 + j;
                if (x >= pc::kScreenWidth || y >= pc::kScreenHeight) continue;
                const int16_t slot = cells[j + 1][i + 1];
                pixels[size_t(y * pc::kScreenWidth + x)] = char(slot == kBlankSlot ? 0 : slot & 0xFF);
            }
    }
}

}  // namespace

// The whole picture file: header, colour map (the font's slots times 4,
// every other entry black), pixels.
std::string font_sheet_targa() {
    const Font& f = font();
    std::string bytes(reinterpret_cast<const char*>(fonttools::kTargaHeader), fonttools::kTargaHeaderSize);
    for (int index = 0; index < 256; ++index) {
        const bool slot = index >= kFirstSlot && index <= kLastSlot;
        bytes += char(slot ? f.palette_blue[index] * 4 : 0);
        bytes += char(slot ? f.palette_green[index] * 4 : 0);
        bytes += char(slot ? f.palette_red[index] * 4 : 0);
    }
    std::string pixels(fonttools::kPixelCount, '\0');
    draw_sheet(pixels);
    return bytes + pixels;
}

// Asks for the picture's name as F3 asks for a font's, and writes it by safe
// replacement; a failure shows the save error and leaves an old file whole.
// The font's own file name is not changed, so F4 never writes a picture.
void save_font_as_targa() {
    hide_mouse();
    switch_to_text_screen();
    print_line("Save Targa as:");
    const std::string name = input_text("- >");
    switch_to_drawing_screen();
    set_ui_palette();
    if (pc::dos::replace_file(name, font_sheet_targa()) != pc::dos::Fault::none) {
        on_save_error();
        return;
    }
    print_line("Success!");
    apply_glyph_palette();
    redraw_screen();
    show_mouse();
}

}  // namespace vork
