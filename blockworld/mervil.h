// MERVIL: a small polygon library.  Flat and Gouraud-shaded triangle fills
// on integer screen vertices, clipped to the 320 x 200 back buffer, and a
// global store of solids (PolyMesh) with routines to build and rotate them.
#pragma once

#include "vgalib.h"

#include <array>
#include <cstdint>

namespace mervil {

// Element 0 of every PolyMesh array stays empty: 198 vertices and 198
// triangles at the most.
constexpr int kMeshSlots = 199;
constexpr int kMeshCapacity = kMeshSlots - 1;

struct PolyMesh {
    int16_t vertex_count, triangle_count;
    std::array<float, kMeshSlots> source_x, source_y, source_z;   // as built
    std::array<float, kMeshSlots> moved_x, moved_y, moved_z;      // after rotate_vertices
    std::array<int16_t, kMeshSlots> first, second, third;         // each triangle's vertex numbers
};
// Empty at the start of each run.
extern PolyMesh poly_mesh;

// The buffer both fills draw into, pixel (x, y) at y * 320 + x; the
// program points it at its own back buffer.  The fills draw nothing while
// it is null.
extern vgalib::FrameBuffer* back_buffer;

void poly_flat_triangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
// Intensities 0..1 per vertex; each pixel is trunc(63 x intensity), a
// palette entry 0..63.  The colour serves a triangle on one row only.
void poly_gouraud_triangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2, float i0,
                           float i1, float i2, uint8_t colour);

// Appends a cube of edge `size` about (x, y, z): 8 vertices and 12
// triangles.  A PolyMesh without room for them is left as it is.
void add_cube(float x, float y, float z, float size);
// The moved vertices first..last (of those the store can hold) from their
// source vertices, rotated as vgalib's rotate_point rotates a point.
void rotate_vertices(float a, float b, float c, int16_t first, int16_t last);

}  // namespace mervil
