// Box mode.  Interim stub; the box-mode unit replaces this file.
#include "vork.h"

namespace vork {

void box_mode_loop() { continue_at(Step::drawing_loop); }
void move_corner_marker() {}
void erase_corner_marker() {}
void update_rubber_band() {}

}  // namespace vork
