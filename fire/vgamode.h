// vgamode: the two-routine video unit of the fire effects, the fractal and
// the scrollers: one DAC colour (the viewers' own routine) and the BIOS mode
// switch.
#pragma once

#include "vgatime.h"

#include <cstdint>

namespace vgamode {

// Programs one DAC entry: the index, then red, green and blue (0..63).
using vgatime::vga_set_colour;

// The video BIOS set-mode service with this mode number; 13h is
// 320 x 200 x 256.  The switch clears the screen and loads the BIOS palette.
void vga_set_mode(uint8_t mode);

}  // namespace vgamode
