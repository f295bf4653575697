// quarmel: cuts a VORK font out of a 320 x 200 colour-mapped Targa picture
// (typically a sheet written by stamplex and edited in a paint program):
// packs the picture's colours into the font's slots 20..179, finds the grid
// of separator lines, lets the user pick a cell for each character 33..96
// and writes the font under the picture's name with ".FNT".
#pragma once

#include "dos.h"
#include "fontfile.h"
#include "pc.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quarmel {

extern const pc::Program program;

constexpr std::string_view kCredit = " Qel of Quillfen ";
constexpr std::string_view kTooManyColours =
    "TOO MANY COLORS ARE USED IN THIS FONT!  REDUCE NUMBER OF COLORS!";
constexpr uint8_t kGridColour = 255, kBoxColour = 254;
// Exit status of the too-many-colours stop: the font was not written.
constexpr int kTooManyColoursStatus = 1;

// Separator positions, numbered from 1: C[1] = -1, every separator column,
// then 320 (at most 322 entries); R likewise with the rows and 200.  Cell
// (k, m) covers x = C[k] + 1 .. C[k + 1], y = R[m] + 1 .. R[m + 1].
struct SeparatorGrid {
    int16_t columns[323];
    int16_t rows[203];
    int column_count, row_count;
};

struct State {
    // Working palette: the picture's colour map divided by 4, then the
    // font's palette in slots 20..179.
    uint8_t red[256], green[256], blue[256];
    uint8_t remap[256];          // ColourRemap: picture colour -> font slot
    bool used[256];              // colour occurs; for 20..179, slot taken
    uint8_t picture[64000];         // the pixels as read
    SeparatorGrid grid;
    int column, row;             // the current cell
    int previous_column, previous_row;
    int tallest;                 // largest cell height picked so far
    fonttools::Font font;
};

void quarmel_main();
// The name as typed, without a trailing ".TGA" in any case (a name that is
// only those four characters stays whole).
std::string picture_base_name(std::string_view typed);
void read_targa_picture(pc::dos::File picture);
void pack_palette();
void relocate_colour(int colour);
void find_grid_lines();
// The key loop of the cell picker; returns when SPACE accepts a cell.
void select_cell();
void draw_selection_box();
void capture_glyph(int code);

// The run's module state (tests set it up and look at it).
State& state();

}  // namespace quarmel
