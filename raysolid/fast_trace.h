// The viewers' fast path: the whole window traced with the same arithmetic
// as the plain path, pixel for pixel, but faster.  The window is cut into
// tiles of 8 x 8 pixels that a pool of threads, kept for the run, takes one
// at a time.  A tile tests only the triangles whose hit bounds its rays can
// meet (a sphere about every point the inside test can accept, with a
// margin for single-precision rounding), and tests them on eight rays at
// once: the same operations in the same order, so each lane computes what
// the plain trace computes for its pixel.
#pragma once

#include "raycast.h"

#include <cstdint>

namespace fast_trace {

// What the trace looks for along each ray: the nearest triangle hit, or
// every hit counted with the first two kept (raycast::RayHits).
enum class Search : uint8_t { nearest, two_hits };
// Which inside test: raycast::inside_triangle (edge sides +1 or -1, a point
// on an edge line on its negative side), or the cube's, whose sides are the
// centroid's signed values and whose edge lines hold no point.
enum class Sides : uint8_t { sign, real };

// One triangle edge as the inside test sees it.
using EdgeSource = void (*)(int t, int e, float& slope, float& intercept, float& side);

struct Trace {
    Search search;
    Sides sides;
    float far_limit;                     // hits at this distance or beyond are no hits
    int capacity;                        // triangles looked at: 1..min(triangle_count, capacity)
    EdgeSource edges;                    // nullptr: raycast::edge
};

// The result of one ray: the nearest triangle (0 for none), or its hits.
struct RayResult {
    int best;
    raycast::RayHits hits;
};
// Writes the pixel at `offset` from its ray's result.  Called on the pool's
// threads: it may only read shared state and write its own pixel.
using ResultPut = void (*)(uint16_t offset, const RayResult& result);

// Traces every window pixel, once setup_triangles has run and the eye is
// set, and hands each result with its pixel's offset to `put`.
void draw_window(const Trace& trace, ResultPut put);

// Threads the pool runs on, the caller's included; never more than cores.
int pool_threads();

// Whether the lanes use AVX2 where the processor has it (else the build's
// portable vector code); the tests check both.
extern bool use_avx2;

}  // namespace fast_trace
