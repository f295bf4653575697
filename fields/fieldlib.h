// fieldlib: the graphics support routines of the field effects.  The same
// kinds of routine as vgalib, but the bilinear sample and the back-buffer
// routines work on the screen and on this unit's own back_buffer instead of
// a buffer argument; the pixel routines, the DAC write and the two mode
// switches are vgalib's.
#pragma once

#include "vgalib.h"

#include <cstdint>
#include <memory>

namespace fieldlib {

using vgalib::FrameBuffer;
using vgalib::set_mode_13h;
using vgalib::set_text_mode;
// Video memory at offset 320 * y + x in 16-bit unsigned arithmetic: the
// offset wraps inside the segment, so (x, 0) reaches offset x for any x
// below 65536.
using vgalib::put_pixel;
using vgalib::get_pixel;
// One DAC entry through the ports; interrupts stay enabled.
using vgalib::set_dac;

// The back buffer these routines name; the program that uses it allocates it.
extern std::unique_ptr<FrameBuffer> back_buffer;

// Bilinear sample of the screen at (x, y), truncated.
int16_t sample_bilinear(float x, float y);
// Selects a DAC entry for reading, then writes three components to the data
// port: on a VGA they land at the write index, which the read index leaves
// as it was.
void set_dac_read_index(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// back_buffer cleared, and copied to the screen.
void clear_back_buffer();
void blit_back_buffer();
// Scales (x, y, z) to length 1; a vector of length 0 is left as it is.
void vec3_normalize(float& x, float& y, float& z);

// trunc(v) held to lo..hi; NaN gives lo.  Every real that becomes a colour,
// an index or a bound goes through it.
int trunc_in_range(double v, int lo, int hi);

}  // namespace fieldlib
