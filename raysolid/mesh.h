// raysolid_mesh: the triangle mesh of the text file "sphere4.raw", turning
// in front of a fixed camera and shaded by a light that moves on its own
// path, ray-cast into a window that "+" and "-" resize; ESC ends it with a
// frame-rate report.
#pragma once

#include "pc.h"

#include <cstdint>

namespace raysolid_mesh {

// This viewer's capacities (the file's vertices beyond 250 are not read)
// and far limit: hits at 30 or beyond are no hits.
constexpr int kVertices = 250, kTriangles = 90;
constexpr float kFarLimit = 30.0f;
constexpr const char* kMeshFile = "sphere4.raw";

struct MeshState {
    float spin_p, spin_q, spin_r;        // the mesh's rotation parameters, radians
};
extern MeshState spin;

extern bool fast_path;                   // as in the other viewers

// Reads the mesh file: a vertex count, then z, y and x of each vertex, one
// number a line; every three vertices make a triangle.  A missing file or
// number text that is no number stops the program with its runtime error.
void load_raw_mesh();
uint8_t trace_pixel_mesh(float px, float py, float pz);
void init_mesh_tables();
void raysolid_mesh_main();

extern const pc::Program program;

}  // namespace raysolid_mesh
