// Help and preview screens.  Interim stubs; the help unit replaces this file.
#include "vork.h"

namespace vork {

void close_curtain() {}
void show_help() {}
void preview_font() {}

}  // namespace vork
