#include "mervil.h"

#include "machine.h"
#include "numeric.h"
#include "raster.h"

#include <algorithm>
#include <utility>

namespace mervil {

PolyMesh poly_mesh;
vgalib::FrameBuffer* back_buffer = nullptr;

namespace {

using numeric::t16;
using numeric::wrap16;

void forget_mesh() {
    poly_mesh = {};
    back_buffer = nullptr;
}
const bool reset_registered = pc::add_reset_hook(forget_mesh);

// A triangle corner: screen position and, in the Gouraud fill, intensity.
struct Corner { int16_t x, y; float i; };

// The cases of a triangle fill.  shape_of orders the corners for them:
// corner 0 on the top row; a flat top has corners 0 and 1 on it, 0 on the
// left; a flat bottom has corners 1 and 2 on its bottom row, 1 on the
// left; three rows run down from corner 0 through 1 to 2.  A flat top or
// bottom wholly above or below the picture is nothing.
enum class Shape { nothing, one_row, flat_top, flat_bottom, three_rows };

Shape shape_of(Corner& c0, Corner& c1, Corner& c2) {
    if (c2.y < c0.y) std::swap(c0, c2);
    if (c1.y < c0.y) std::swap(c0, c1);
    if (c2.y == c0.y) std::swap(c1, c2);
    if (c0.y == c1.y && c1.y == c2.y) return Shape::one_row;
    if (c0.y == c1.y) {
        if (c0.y > 199 || c2.y < 0) return Shape::nothing;
        if (c1.x < c0.x) std::swap(c0, c1);
        return Shape::flat_top;
    }
    if (c1.y == c2.y) {
        if (c1.y < 0 || c0.y > 199) return Shape::nothing;
        if (c2.x < c1.x) std::swap(c1, c2);
        return Shape::flat_bottom;
    }
    if (c2.y < c1.y) std::swap(c1, c2);
    return Shape::three_rows;
}

// Change of x (or intensity) per row from corner a to corner b.
float x_step(const Corner& a, const Corner& b) { return float(b.x - a.x) / float(b.y - a.y); }
float i_step(const Corner& a, const Corner& b) { return (b.i - a.i) / float(b.y - a.y); }

// Where the long edge from corner 0 to corner 2 meets the row of corner 1.
float long_edge_x(const Corner& c0, const Corner& c1, const Corner& c2) {
    return float(c0.x) + float(c1.y - c0.y) * float(c2.x - c0.x) / float(c2.y - c0.y);
}
float long_edge_i(const Corner& c0, const Corner& c1, const Corner& c2) {
    return c0.i + float(c1.y - c0.y) * (c2.i - c0.i) / float(c2.y - c0.y);
}

void fill_flat(Corner c0, Corner c1, Corner c2, uint8_t colour) {
    switch (shape_of(c0, c1, c2)) {
    case Shape::nothing: return;
    case Shape::one_row: raster::fill_one_row(*back_buffer, c0.x, c1.x, c2.x, c0.y, colour); return;
    case Shape::flat_top:
        raster::fill_rows(*back_buffer, c0.y, c2.y, c0.x, x_step(c0, c2), c1.x, x_step(c1, c2), colour);
        return;
    case Shape::flat_bottom:
        raster::fill_rows(*back_buffer, c0.y, c1.y, c0.x, x_step(c0, c1), c0.x, x_step(c0, c2), colour);
        return;
    case Shape::three_rows: break;
    }
    // The part that ends one row above corner 1, then the rest from corner
    // 1's row down, so that no row is filled twice.
    const float s1 = x_step(c0, c1), s2 = x_step(c0, c2);
    const float xm = long_edge_x(c0, c1, c2);
    const int16_t above = wrap16(c1.y - 1);
    fill_flat(c0, Corner{t16(float(c1.x) - s1), above, 0}, Corner{t16(xm - s2), above, 0}, colour);
    fill_flat(c2, c1, Corner{t16(xm), c1.y, 0}, colour);
}

// One edge of the Gouraud fill: position and intensity, and their change
// per row.
struct Edge { float x, x_step, i, i_step; };

uint8_t shade_of(float intensity) { return uint8_t(t16(63 * intensity)); }

// A row whose intensity runs from il at the left edge toward ir at the
// right one; a row cut at the left starts with il at its first pixel.
void shade_span(int y, float xl, float xr, float il, float ir) {
    int start = 0, end = -1;
    if (!raster::clip_span(y, xl, xr, start, end)) return;
    const float step = (ir - il) / (xr - xl + 1);
    float intensity = il;
    uint8_t* row = back_buffer->data() + y * 320;
    for (int x = start; x <= end; ++x) {
        row[x] = shade_of(intensity);
        intensity = intensity + step;
    }
}

void shade_rows(int first, int last, Edge left, Edge right) {
    if (first < 0) {
        const float rows = float(-first);
        left.x = left.x + left.x_step * rows;
        left.i = left.i + left.i_step * rows;
        right.x = right.x + right.x_step * rows;
        right.i = right.i + right.i_step * rows;
        first = 0;
    }
    const int bottom = std::min(last, 199);
    for (int y = first; y <= bottom; ++y) {
        shade_span(y, left.x, right.x, left.i, right.i);
        left.x = left.x + left.x_step;
        left.i = left.i + left.i_step;
        right.x = right.x + right.x_step;
        right.i = right.i + right.i_step;
    }
}

Edge edge(const Corner& from, const Corner& to) {
    return Edge{float(from.x), x_step(from, to), from.i, i_step(from, to)};
}

void fill_shaded(Corner c0, Corner c1, Corner c2, uint8_t colour) {
    switch (shape_of(c0, c1, c2)) {
    case Shape::nothing: return;
    case Shape::one_row: raster::fill_one_row(*back_buffer, c0.x, c1.x, c2.x, c0.y, colour); return;
    case Shape::flat_top: shade_rows(c0.y, c2.y, edge(c0, c2), edge(c1, c2)); return;
    case Shape::flat_bottom: shade_rows(c0.y, c1.y, edge(c0, c1), edge(c0, c2)); return;
    case Shape::three_rows: break;
    }
    // Both halves hold corner 1's row; the lower one, drawn last, decides it.
    const Corner meet{t16(long_edge_x(c0, c1, c2)), c1.y, long_edge_i(c0, c1, c2)};
    fill_shaded(c0, c1, meet, colour);
    fill_shaded(c2, c1, meet, colour);
}

}  // namespace

void poly_flat_triangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    if (back_buffer) fill_flat(Corner{x0, y0, 0}, Corner{x1, y1, 0}, Corner{x2, y2, 0}, colour);
}

void poly_gouraud_triangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2, float i0,
                           float i1, float i2, uint8_t colour) {
    if (back_buffer) fill_shaded(Corner{x0, y0, i0}, Corner{x1, y1, i1}, Corner{x2, y2, i2}, colour);
}

void add_cube(float x, float y, float z, float size) {
    PolyMesh& m = poly_mesh;
    const int n = m.vertex_count, t = m.triangle_count;
    if (n < 0 || t < 0 || n + 8 > kMeshCapacity || t + 12 > kMeshCapacity) return;
    static const int8_t kCorners[8][3] = {{-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},
                                          {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}};
    static const int8_t kTriangles[12][3] = {{1, 2, 3}, {1, 3, 4}, {1, 5, 8}, {1, 4, 8}, {3, 4, 8}, {3, 7, 8},
                                             {1, 2, 5}, {2, 5, 6}, {2, 6, 7}, {2, 3, 7}, {5, 6, 7}, {5, 7, 8}};
    const int h = t16(size * 0.5);
    for (int k = 0; k < 8; ++k) {
        const size_t v = size_t(n + 1 + k);
        m.source_x[v] = m.moved_x[v] = float(kCorners[k][0] * h) + x;
        m.source_y[v] = m.moved_y[v] = float(kCorners[k][1] * h) + y;
        m.source_z[v] = m.moved_z[v] = float(kCorners[k][2] * h) + z;
    }
    for (int k = 0; k < 12; ++k) {
        const size_t i = size_t(t + 1 + k);
        m.first[i] = int16_t(n + kTriangles[k][0]);
        m.second[i] = int16_t(n + kTriangles[k][1]);
        m.third[i] = int16_t(n + kTriangles[k][2]);
    }
    m.vertex_count = int16_t(n + 8);
    m.triangle_count = int16_t(t + 12);
}

void rotate_vertices(float a, float b, float c, int16_t first, int16_t last) {
    const vgalib::Rotation rotation = vgalib::rotation_of(a, b, c);
    PolyMesh& m = poly_mesh;
    for (int k = std::max<int>(first, 1); k <= std::min<int>(last, kMeshCapacity); ++k) {
        const size_t v = size_t(k);
        vgalib::RotatedPoint p{0, 0, 0, m.source_x[v], m.source_y[v], m.source_z[v]};
        vgalib::rotate(rotation, p);
        m.moved_x[v] = p.x;
        m.moved_y[v] = p.y;
        m.moved_z[v] = p.z;
    }
}

}  // namespace mervil
