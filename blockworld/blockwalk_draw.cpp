// The block world's renderer: ground projection around the camera, painter
// order by view quadrant, walls and tops of each cell as flat triangles.
#include "blockwalk.h"

#include "numeric.h"
#include "raster.h"

#include <cmath>
#include <utility>

namespace blockwalk {

namespace {

constexpr float kOutOfView = -200.0f;

using numeric::t16;
using numeric::wrap16;

bool on_map(int row, int col) { return row >= 0 && row < kMapSize && col >= 0 && col < kMapSize; }

// The vertices this frame projected: one vertex line beyond the window.
bool projected_this_frame(int i, int j) {
    const Window& w = world.window;
    return i >= w.tlo - 1 && i <= w.thi + 1 && j >= w.rlo - 1 && j <= w.rhi + 1 &&
           i >= -1 && i <= kMapSize && j >= -1 && j <= kMapSize;
}

void project_vertex(int i, int j, float ox, float oz, float cy, float sy, float cp, float sp) {
    const int16_t x0 = t16(float((j - 75) * 28) + ox);
    const int16_t z0 = t16(float((i - 75) * 28) + oz);
    const int16_t x1 = t16(float(x0) * cy - float(z0) * sy);
    const int16_t z1 = t16(float(x0) * sy + float(z0) * cy);
    const int16_t x2 = t16(float(x1) * cp);
    const int16_t y2 = t16(-float(x1) * sp);
    float fx = float(wrap16(x2 - 270)), fz = float(z1), fy = float(y2);
    const float reciprocal = 1.0f / std::sqrt(fx * fx + fz * fz + fy * fy);
    fx = fx * reciprocal;
    fz = fz * reciprocal;
    fy = fy * reciprocal;
    ProjectedVertex& v = vertex(i, j);
    // At the eye itself the direction is undefined (NaN): out of view too.
    if (!(fx < -0.1)) {
        v.sx = v.sy = kOutOfView;
        return;
    }
    const float k = 336.0f / fx;
    v.sx = float(wrap16(t16(k * fz) + 160));
    v.sy = float(wrap16(t16(k * fy) + 100));
}

// sx(a) > sx(b) for two vertices of this frame; vertices it did not project
// (a camera off the map) never count as a hit.
bool further_right(int ai, int aj, int bi, int bj) {
    if (!projected_this_frame(ai, aj) || !projected_this_frame(bi, bj)) return false;
    return vertex(ai, aj).sx > vertex(bi, bj).sx;
}

// The line of cells drawn last: the first place where the ground's vertex
// columns (rows) cross on screen, clamped to the scanned range.
int split_line(int q, int r, int t) {
    const Window& w = world.window;
    int split = -1;
    switch (q) {
    case 1:
        for (int k = w.tlo; k <= w.thi; ++k)
            if (further_right(k, r - 1, k, r)) { split = k - 1; break; }
        break;
    case 2:
        for (int k = w.rhi; k >= w.rlo; --k)
            if (further_right(t, k, t + 1, k)) { split = k; break; }
        break;
    case 3:
        for (int k = w.thi; k >= w.tlo; --k)
            if (further_right(k, r + 1, k, r)) { split = k; break; }
        break;
    default:
        for (int k = w.rlo; k <= w.rhi; ++k)
            if (further_right(t, k, t - 1, k)) { split = k - 1; break; }
        break;
    }
    const bool by_rows = q == 1 || q == 3;
    const int low = by_rows ? w.tlo : w.rlo, high = by_rows ? w.thi : w.rhi;
    if (split < low) split = low;
    if (split > high) split = high;
    return split;
}

// One outer step of the painter order: the inner line from both ends
// toward the split, which comes last.
void paint_line(int outer, int low, int high, int split, bool outer_is_column, int q, CellDrawer draw) {
    auto cell = [&](int inner) {
        if (outer_is_column) draw(inner, outer, q);
        else draw(outer, inner, q);
    };
    for (int k = low; k <= split - 1; ++k) cell(k);
    for (int k = high; k >= split; --k) cell(k);
}

void paint_window(int q, int split, CellDrawer draw) {
    const Window& w = world.window;
    switch (q) {
    case 1:
        for (int col = w.rlo; col <= w.rhi; ++col) paint_line(col, w.tlo, w.thi, split, true, q, draw);
        break;
    case 2:
        for (int row = w.thi; row >= w.tlo; --row) paint_line(row, w.rlo, w.rhi, split, false, q, draw);
        break;
    case 3:
        for (int col = w.rhi; col >= w.rlo; --col) paint_line(col, w.tlo, w.thi, split, true, q, draw);
        break;
    default:
        for (int row = w.tlo; row <= w.thi; ++row) paint_line(row, w.rlo, w.rhi, split, false, q, draw);
        break;
    }
}

// A cell's corners named round it from the view quadrant, and the
// neighbours across its three walled edges.
struct Offset { int8_t a, b; };
struct CellFrame {
    Offset corner[4];                          // A, B, C, D
    Offset across[3];                          // AB, BC, CD
    uint8_t outer_wall_colour, middle_wall_colour;  // AB and CD; BC
};
constexpr CellFrame kCellFrames[4] = {
    {{{1, 1}, {1, 0}, {0, 0}, {0, 1}}, {{1, 0}, {0, -1}, {-1, 0}}, 51, 50},
    {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {{0, 1}, {1, 0}, {0, -1}}, 50, 51},
    {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{-1, 0}, {0, 1}, {1, 0}}, 51, 50},
    {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{0, -1}, {-1, 0}, {0, 1}}, 50, 51},
};

int map_of(Offset corner) { return corner.a * 2 + corner.b; }

// Height of a cell's own corner; a cell beyond the map's edge is flat at 0.
int height_at(int row, int col, Offset corner) {
    return on_map(row, col) ? corner_height(map_of(corner), row, col) : 0;
}

bool passes_guard(const ProjectedVertex& p) {
    return p.sx > -120.0f && p.sx < 500.0f && p.sy > -30.0f && p.sy < 350.0f;
}

// The wall on the edge X..Y up to the neighbour's corners where it is taller.
void draw_wall(int row, int col, Offset x, Offset y, Offset across, uint8_t colour) {
    const int nrow = row + across.a, ncol = col + across.b;
    const int hx = height_at(row, col, x), hy = height_at(row, col, y);
    const int nx = height_at(nrow, ncol, Offset{int8_t(x.a - across.a), int8_t(x.b - across.b)});
    const int ny = height_at(nrow, ncol, Offset{int8_t(y.a - across.a), int8_t(y.b - across.b)});
    if (nx <= hx && ny <= hy) return;
    const ProjectedVertex& px = vertex(row + x.a, col + x.b);
    const ProjectedVertex& py = vertex(row + y.a, col + y.b);
    if (!passes_guard(px)) return;
    if (nx > hx) fill_triangle_flat(px.sx, px.sy - nx, px.sx, px.sy - hx, py.sx, py.sy - hy, colour);
    if (ny > hy) fill_triangle_flat(px.sx, px.sy - nx, py.sx, py.sy - hy, py.sx, py.sy - ny, colour);
}

}  // namespace

void draw_world(const CameraState& camera, int q, CellDrawer draw) {
    if (!draw) draw = draw_cell;
    // The sines and cosines are taken in double precision and kept as floats.
    const float cy = float(std::cos(double(camera.yaw))), sy = float(std::sin(double(camera.yaw)));
    const float cp = float(std::cos(double(camera.pitch))), sp = float(std::sin(double(camera.pitch)));
    const int16_t r = t16(float(75 - t16(camera.camx)) - 3.0f * cy);
    const int16_t t = t16(float(75 - t16(camera.camz)) + 3.0f * sy);
    Window w{wrap16(t - 18), wrap16(t + 18), wrap16(r - 18), wrap16(r + 18)};
    switch (q) {
    case 1: w.rhi = wrap16(r + 9); break;
    case 2: w.tlo = wrap16(t - 9); break;
    case 3: w.rlo = wrap16(r - 9); break;
    default: w.thi = wrap16(t + 9); break;
    }
    if (w.rlo < 0) w.rlo = 0;
    if (w.tlo < 0) w.tlo = 0;
    if (w.rhi >= kMapSize) w.rhi = kMapSize - 1;
    if (w.thi >= kMapSize) w.thi = kMapSize - 1;
    world.window = w;
    if (w.tlo > w.thi || w.rlo > w.rhi) return;

    const float ox = 28.0f * camera.camx + 84.0f * cy;
    const float oz = 28.0f * camera.camz - 84.0f * sy;
    for (int i = w.tlo - 1; i <= w.thi + 1; ++i)
        for (int j = w.rlo - 1; j <= w.rhi + 1; ++j) project_vertex(i, j, ox, oz, cy, sy, cp, sp);

    paint_window(q, split_line(q, r, t), draw);
}

void draw_cell(int row, int col, int q) {
    if (q < 1 || q > 4 || !on_map(row, col)) return;
    const CellFrame& f = kCellFrames[q - 1];
    const Offset a = f.corner[0], b = f.corner[1], c = f.corner[2], d = f.corner[3];
    draw_wall(row, col, b, c, f.across[1], f.middle_wall_colour);
    draw_wall(row, col, a, b, f.across[0], f.outer_wall_colour);
    draw_wall(row, col, c, d, f.across[2], f.outer_wall_colour);

    const int h00 = corner_height(0, row, col), h01 = corner_height(1, row, col);
    const int h10 = corner_height(2, row, col), h11 = corner_height(3, row, col);
    const bool level25 = h00 == 25 && h01 == 25 && h10 == 25 && h11 == 25;
    const uint8_t colour = level25 ? 0 : uint8_t(4 * ((row + col) % 2) + h00 + 15);
    const ProjectedVertex& p00 = vertex(row, col);
    if (!passes_guard(p00)) return;
    const ProjectedVertex &p01 = vertex(row, col + 1), &p10 = vertex(row + 1, col), &p11 = vertex(row + 1, col + 1);
    fill_triangle_flat(p00.sx, p00.sy - h00, p01.sx, p01.sy - h01, p10.sx, p10.sy - h10, colour);
    fill_triangle_flat(p01.sx, p01.sy - h01, p10.sx, p10.sy - h10, p11.sx, p11.sy - h11, colour);
}

void fill_triangle_flat(float x1, float y1, float x2, float y2, float x3, float y3, uint8_t colour) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
        !std::isfinite(x3) || !std::isfinite(y3))
        return;
    if (y3 < y1) { std::swap(x1, x3); std::swap(y1, y3); }
    if (y2 < y1) { std::swap(x1, x2); std::swap(y1, y2); }
    if (y3 == y1) { std::swap(x2, x3); std::swap(y2, y3); }

    if (y1 == y2 && y2 == y3) {
        raster::fill_one_row(*world.back_buffer, x1, x2, x3, y1, colour);
        return;
    }
    if (y1 == y2) {                            // flat top, vertex 3 below
        if (y1 >= 200 || y3 < 0) return;
        if (x2 < x1) { std::swap(x1, x2); std::swap(y1, y2); }
        raster::fill_rows(*world.back_buffer, y1, y3, x1, (x3 - x1) / (y3 - y1), x2, (x3 - x2) / (y3 - y2), colour);
        return;
    }
    if (y2 == y3) {                            // flat bottom, vertex 1 above
        if (y2 < 0 || y1 >= 200) return;
        if (x3 < x2) { std::swap(x2, x3); std::swap(y2, y3); }
        raster::fill_rows(*world.back_buffer, y1, y2, x1, (x2 - x1) / (y2 - y1), x1, (x3 - x1) / (y2 - y1), colour);
        return;
    }
    // Three rows: the part above the middle vertex's row, then the rest.
    if (y3 < y2) { std::swap(x2, x3); std::swap(y2, y3); }
    const float s12 = (x2 - x1) / (y2 - y1), s13 = (x3 - x1) / (y3 - y1);
    const float xm = (y2 - y1) * s13 + x1;
    fill_triangle_flat(x1, y1, float(t16(x2 - s12)), y2 - 1, float(t16(xm - s13)), y2 - 1, colour);
    fill_triangle_flat(x3, y3, x2, y2, float(t16(xm)), y2, colour);
}

}  // namespace blockwalk
