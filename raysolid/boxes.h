// raysolid_boxes: three turning boxes, ray-cast pixel by pixel into a window
// that "+" and "-" resize; ESC ends it with a frame-rate report.
#pragma once

#include "pc.h"

namespace raysolid_boxes {

struct BoxState {
    float spin_p, spin_q, spin_r;        // the boxes' rotation parameters, radians
};
extern BoxState boxes;
// How the pixels are drawn: the fast path (frame work hoisted out of the
// pixel loop, row bands on threads) or the plain one; both give the same
// picture.
extern bool fast_path;

void init_scene_tables();
void raysolid_boxes_main();

extern const pc::Program program;

}  // namespace raysolid_boxes
