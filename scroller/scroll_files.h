// The scrollers' text and glyph stores and their loaders: the scroll text
// "GLIDREX.TXT" into the ScrollText, a VORK font file into the ScrollFont
// and the DAC, and the preparation of the space glyph.
#pragma once

#include "dos.h"

#include <cstdint>

namespace scroller {

// Positions 1..3000, each a character code 32..96, or 0 where nothing is
// stored; count is the last position in use.
constexpr int kTextPositions = 3000;
constexpr int kBlankRun = 35;                // spaces before and after the text
struct ScrollText {
    uint8_t chars[kTextPositions + 1];
    uint16_t count;
};

// For each code 32..96 a width (the glyph's width plus its spacing column)
// and a pixel area of 22 columns by 35 rows; 0 is the blank pixel.
constexpr int kFirstCode = 32, kLastCode = 96;
constexpr int kAreaColumns = 22, kAreaRows = 35;
struct ScrollFont {
    uint8_t height;                          // shared by all codes
    uint8_t widths[kLastCode + 1];
    uint8_t pixels[kLastCode + 1][kAreaColumns + 1][kAreaRows + 1];   // [code][column][row], from 1
};

extern ScrollText scroll_text;
extern ScrollFont scroll_font;

// The character at a text position; 0 past the stored text.
uint8_t text_at(int position);
// The glyph a character is drawn with: a code outside the font (0 past the
// stored text) is drawn as the space, a blank.
int glyph_code(uint8_t ch);
// The pixel of a glyph at column d, row k (from 1); 0 outside its area.
uint8_t glyph_pixel(int code, int d, int k);

// Reads the open text file: 35 spaces, the characters 32..96 up to the end
// of the file (its physical end or a byte 26), 35 spaces.  A text too long
// for the store keeps what fits before the closing spaces.
void load_scroll_text(pc::dos::File file);

// Which font values are stored as the blank 0: one program blanks slot 20
// only, the other 0..21.
struct BlankSlots { uint8_t first, last; };

// Reads the open font file byte by byte (26 once it is exhausted): the
// height, the palette of slots 20..179 into the DAC, the 65 glyph records
// into the ScrollFont, clipped to its areas.
void load_scroll_font(pc::dos::File file, BlankSlots blanks);

// Code 32 becomes a blank of the average width of codes 33..96.
void prepare_space_glyph();

}  // namespace scroller
