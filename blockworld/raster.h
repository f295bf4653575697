// Row spans of the triangle fills: the clipping to the 320 x 200 picture
// and the row walk that the block world's fill and MERVIL's fills share.
#pragma once

#include "vgalib.h"

#include <cstdint>

namespace raster {

// The columns start..end of row y (0..199) between the edge positions xl
// and xr, clipped to 0..319; start > end is an empty span.  False when the
// row lies wholly left or right of the picture (or an edge is NaN).
// The ends are offsets truncated after the single-precision sum of the
// row's base and the edge, which can round an edge just short of a whole
// column up onto it.
bool clip_span(int y, float xl, float xr, int& start, int& end);

// A triangle whose three corners lie on row y: the span from the smallest
// to the largest x, clipped.
void fill_one_row(vgalib::FrameBuffer& buffer, float x1, float x2, float x3, float y, uint8_t colour);

// Rows first..last between a left and a right edge in one colour: rows
// above row 0 are stepped over, rows below 199 dropped.
void fill_rows(vgalib::FrameBuffer& buffer, float first, float last, float xl, float step_l, float xr,
               float step_r, uint8_t colour);

}  // namespace raster
