// sinejulia: three passes of an escape-time fractal whose real part of z
// squared is sin(x^2) - sin(y^2), built up pixel by pixel in the top-left
// corner; a key ends it at once and stays unread.
#pragma once

#include "pc.h"

#include <cstdint>

namespace sinejulia {

constexpr int kColumns = 161, kRows = 101;

void set_pass_palette();
// The colour of picture pixel (px, py) in pass f: 3 n for the step count n.
uint8_t julia_colour(int px, int py, int pass);
void sinejulia_main();

extern const pc::Program program;

}  // namespace sinejulia
