// raysolid_boxes: three turning boxes, ray-cast pixel by pixel into a window
// that "+" and "-" resize; ESC ends it with a frame-rate report.
#pragma once

#include "pc.h"

namespace raysolid_boxes {

struct BoxState {
    float spin_p, spin_q, spin_r;        // the boxes' rotation parameters, radians
};
extern BoxState boxes;
// How the pixels are drawn: the fast path (fast_trace: tiles on a pool of
// threads, triangles skipped where a tile's rays cannot meet them, eight rays
// at once) or the plain one; both give the same picture.
extern bool fast_path;

void init_scene_tables();
void raysolid_boxes_main();

extern const pc::Program program;

}  // namespace raysolid_boxes
