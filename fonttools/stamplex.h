// stamplex: lays every glyph of a VORK font file out on the 320 x 200
// screen in cells of 30 x 20 pixels (the FontSheet) and writes that screen
// as the colour-mapped Targa picture "stamplex.tga".
#pragma once

#include "dos.h"
#include "pc.h"

#include <cstdint>

namespace stamplex {

extern const pc::Program program;

constexpr const char* kPictureName = "stamplex.tga";

// FontSheet: cell n has its top-left corner at (30 (n mod 10), 20 (n div 10));
// the glyph of code c lies in cell c - 31, one pixel in from that corner.
constexpr int kCellWidth = 30, kCellHeight = 20, kCellsPerRow = 10;

// The colour tables: 6-bit components per colour slot; 20..179 come from the
// font's palette, every other entry stays 0.
struct ColourTables {
    uint8_t red[256], green[256], blue[256];
};

void stamplex_main();
// Reads the header's height, the palette and the 65 glyph records from the
// open font file, fills the colour tables and the DAC, and draws the sheet.
void draw_font_sheet(pc::dos::File font_file);
// Writes the screen and the colour tables to "stamplex.tga", moving the
// progress mark over the screen as it goes.
void write_sheet_targa();

// The colour tables of the run (for tests).
const ColourTables& colour_tables();

}  // namespace stamplex
