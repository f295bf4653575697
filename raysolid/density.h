// raysolid_density: a box seen by a circling camera, each pixel coloured by
// a wave-shaped density integrated over the x coordinates between the
// points where its ray enters and leaves the box.
#pragma once

#include "pc.h"
#include "two_hits.h"

namespace raysolid_density {

extern bool fast_path;                   // as in the other viewers

// The density sin(k1 s) + cos(k2 s) + cos(k3 s) + 3, its wave numbers taken
// from the ray direction, integrated over s from h2x to h1x, as a magnitude.
// NaN where a wave number or rx is 0 (the formulas would divide by zero).
float density_difference(float h1x, float h1y, float h1z, float h2x, float rx, float ry, float rz);
// The density colour of two hits: 2.75 v to the nearest integer, plus 1,
// modulo 256; 0 where v is no number or too large.
uint8_t density_colour(const two_hits::Hits& hits);
uint8_t trace_two_hits_density(float px, float py, float pz);
// Programs slots 1..255 and fills row_offset.
void init_density_palette();
void raysolid_density_main();

extern const pc::Program program;

}  // namespace raysolid_density
