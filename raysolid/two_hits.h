// What raysolid_bands and raysolid_density share: one jittered box that the
// camera circles, each window pixel coloured from the two points where its
// ray meets the box's triangles (an entry and an exit point), by a colour
// routine of the program's own.  Window, keys and report are the viewers'.
#pragma once

#include "raycast.h"

#include <cstdint>

namespace two_hits {

// The capacities of these viewers and the far limit of their hits.
constexpr int kVertices = 100, kTriangles = 50;
constexpr float kFarLimit = 100.0f;

// The hits of one ray inside triangles within (screen_distance, 100).
using Hits = raycast::RayHits;
Hits collect_hits(float px, float py, float pz);

// A colour routine: the colour slot of a ray with exactly two hits.
using HitColour = uint8_t (*)(const Hits& hits);
// The slot of a pixel: 0 unless the ray has exactly two hits.
uint8_t two_hit_colour(const Hits& hits, HitColour colour);

// What tells the two programs apart.
struct Viewer {
    float screen_distance;               // the screen plane, the near limit of a hit
    float camera_distance;               // from the box centre
    void (*init_palette)();              // programs the palette, fills row_offset
    HitColour colour;                    // the colour of a ray with two hits
    const bool* fast_path;               // drawn through fast_trace, else the plain trace
};
// The whole program: set-up, frames until ESC, report.
void run_viewer(const Viewer& viewer);

}  // namespace two_hits
