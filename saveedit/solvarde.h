// solvarde: copies a Dune II save game into roster slot 000 while the
// units of its "UNIT" chunk are edited on a unit screen (type, house,
// energy, repairs), then can turn the sand of the save's map into spice.
#pragma once

#include "pc.h"

namespace solvarde {

extern const pc::Program program;

// The whole program: warning screen, prompts, the copy with its unit
// editor, the spice pass; ends the run.
void start_editor();

}  // namespace solvarde
