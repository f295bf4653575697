// The sample font of the scrollers, made with the font tools: a sheet
// picture of the PC's own 8 x 16 characters, emboldened, shaded and given a
// shadow, is drawn here and cut into a VORK font file by quarmel, run on the
// headless host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sample_font {

// The sheet: glyphs sorted by width into bands of cells, each cell one
// glyph on the picture's blank colour, with separator lines of colour 255
// at the right and below each cell.
constexpr int kBands = 8, kRowsPerBand = 8;
constexpr uint8_t kBlankColour = 1, kFirstInkColour = 22, kLineColour = 255;

// Writes the sheet as "SAMPLE.TGA" in `folder`, has quarmel cut it into
// "SAMPLE.FNT" there and returns that file's bytes; empty, with the reason
// in `error`, when quarmel fails.
std::vector<uint8_t> make_sample_font(const std::string& folder, std::string& error);

}  // namespace sample_font
