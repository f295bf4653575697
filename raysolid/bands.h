// raysolid_bands: a box seen by a circling camera, each pixel coloured by
// two sine profiles integrated along x, y and z between the points where
// its ray enters and leaves the box, so the box shows crossing bands.
#pragma once

#include "pc.h"
#include "two_hits.h"

namespace raysolid_bands {

extern bool fast_path;                   // as in the other viewers

// The integral of 1 + sin(s / c + d) from q to p.
float band_profile(float p, float q, float c, float d);
// As band_profile with p^2 / 100 added at p and q^3 / 300 at q.
float band_profile_poly(float p, float q, float c, float d);
// The band colour of two hits: 16 b + a + 17, modulo 256.
uint8_t band_colour(const two_hits::Hits& hits);
uint8_t trace_two_hits(float px, float py, float pz);
// Programs slots 1..255, draws the palette bar along the top row (pixel
// (i, 0) in colour i) and fills row_offset.
void init_band_palette();
void raysolid_bands_main();

extern const pc::Program program;

}  // namespace raysolid_bands
