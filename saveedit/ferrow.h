// ferrow: edits the quantities of the 90 store items held in the first 292
// bytes of a UFO: Enemy Unknown save's BASE.DAT and writes them back, every
// other byte as it was read.
#pragma once

#include "pc.h"

namespace ferrow {

extern const pc::Program program;

// The whole program: prompts, reading, the list editor, the exit
// questions and the write; ends the run.
void stores_editor_main();

}  // namespace ferrow
