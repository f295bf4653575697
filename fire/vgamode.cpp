/*
 * Passes the mode number unchanged to the BIOS set-mode call.
 */
#include "vgamode.h"

#include "pc.h"

namespace vgamode {

void vga_set_mode(uint8_t mode) { pc::bios_set_mode(mode); }

}  // namespace vgamode
