// trishade: maps and palette, the animated heights, the cells of the
// terrain as Gouraud triangles, and the frame loop.
#include "trishade.h"

#include "heap.h"
#include "mervil.h"
#include "numeric.h"

#include <cmath>
#include <cstdio>

namespace trishade {

Terrain terrain;

namespace {

using numeric::t16;
using numeric::wrap16;

// The animated window of the height map, and the cells drawn from it.
constexpr int kAnimatedFirstRow = 111, kAnimatedLastRow = 139;
constexpr int kAnimatedFirstCol = 108, kAnimatedLastCol = 146;
constexpr int kCellFirstRow = 113, kCellLastRow = 136;
constexpr int kCellFirstCol = 110, kCellLastCol = 144;

uint8_t& at(GridMap& map, int row, int col) { return map[size_t(row * kMapSide + col)]; }

// A real stored into a map byte.
uint8_t map_byte(double v) { return uint8_t(t16(v)); }

// A grid point as the screen shows it.
struct ScreenCorner {
    int16_t sx, sy;                           // offsets from the picture's centre point
    int16_t z;
    float intensity;
};

ScreenCorner project_corner(int row, int col) {
    const int h = at(*terrain.height_map, row, col), j = at(*terrain.jitter_map, row, col);
    const int16_t x = wrap16(7 * (col - 128) - j), z = wrap16(7 * (row - 128) - h);
    ScreenCorner corner;
    corner.sx = t16(x * (180.0 / (180 - z)));
    corner.sy = t16((1.2 - 0.02 * h) * z);
    corner.z = z;
    corner.intensity = float(at(*terrain.shade_map, row, col)) / 64.0f;
    return corner;
}

// Only the cell's first corner decides whether it is drawn.
bool in_view(const ScreenCorner& c) {
    return c.z < 150 && c.sx > -200 && c.sx < 200 && c.sy > -140 && c.sy < 145;
}

void shade_triangle(const ScreenCorner& a, const ScreenCorner& b, const ScreenCorner& c, uint8_t colour) {
    mervil::poly_gouraud_triangle(wrap16(a.sx + 160), wrap16(a.sy + 110), wrap16(b.sx + 160), wrap16(b.sy + 110),
                                  wrap16(c.sx + 160), wrap16(c.sy + 110), a.intensity, b.intensity, c.intensity,
                                  colour);
}

// Cell (row, col): corners 0 (row, col), 1 (row, col + 1), 2 (row + 1, col)
// and 3 (row + 1, col + 1), as the triangles 0, 1, 2 and 3, 1, 2.
void draw_cell(int row, int col) {
    const ScreenCorner c0 = project_corner(row, col);
    if (!in_view(c0)) return;
    const ScreenCorner c1 = project_corner(row, col + 1);
    const ScreenCorner c2 = project_corner(row + 1, col);
    const ScreenCorner c3 = project_corner(row + 1, col + 1);
    const uint8_t colour = at(*terrain.shade_map, row, col);
    shade_triangle(c0, c1, c2, colour);
    shade_triangle(c3, c1, c2, colour);
}

void animate_heights(float t) {
    for (int r = kAnimatedFirstRow; r <= kAnimatedLastRow; ++r)
        for (int c = kAnimatedFirstCol; c <= kAnimatedLastCol; ++c) {
            const double sum = std::sin(0.1 * r + 0.2 * c + 4 + 0.2 * t) +
                               std::sin(0.4 * r - 0.1 * c + 2 + 0.21 * t) +
                               std::sin(3 - 0.1 * r - 0.13 * c + 0.17 * t);
            at(*terrain.height_map, r, c) = map_byte(9 * sum + 27);
        }
}

void print(const char* text) { pc::print(1, text); }

}  // namespace

void allocate_maps() {
    terrain.back_buffer = heap::allocate_or_abort<vgalib::FrameBuffer>();
    terrain.height_map = heap::allocate_or_abort<GridMap>();
    terrain.jitter_map = heap::allocate_or_abort<GridMap>();
    terrain.shade_map = heap::allocate_or_abort<GridMap>();
    mervil::back_buffer = terrain.back_buffer.get();
}

void build_maps() {
    for (int r = 0; r < kMapSide; ++r)
        for (int c = 0; c < kMapSide; ++c) {
            at(*terrain.height_map, r, c) = uint8_t(pc::random_below(6));
            at(*terrain.jitter_map, r, c) = uint8_t(pc::random_below(2));
        }
    // Each height with the still unsmoothed one below it.
    for (int r = 0; r < kMapSide - 1; ++r)
        for (int c = 0; c < kMapSide - 1; ++c)
            at(*terrain.height_map, r, c) =
                uint8_t((3 * at(*terrain.height_map, r, c) + at(*terrain.height_map, r + 1, c)) / 4);
    for (int r = 0; r < kMapSide; ++r)
        for (int c = 0; c < kMapSide; ++c) {
            const double sum = std::sin(2 * r + c + 4) + std::sin(4 * c - r + 2) + std::sin(3 - c - 1.3 * r);
            at(*terrain.shade_map, r, c) = map_byte(10 * sum + 31);
        }
}

void set_palette() {
    // Greys 0..63 with a little noise; components up to 66 keep their low
    // six bits in the DAC.
    for (int i = 0; i < 64; ++i) {
        const uint8_t blue = uint8_t(i + int(pc::random_below(4)));
        const uint8_t green = uint8_t(i + int(pc::random_below(4)));
        const uint8_t red = uint8_t(i + int(pc::random_below(4)));
        vgalib::set_dac(uint8_t(i), red, green, blue);
    }
}

void draw_frame() {
    terrain.frame_time = terrain.frame_time + 1;
    vgalib::clear_buffer(*terrain.back_buffer);
    animate_heights(terrain.frame_time);
    // Far rows first: the nearer ones are drawn over them.
    for (int r = kCellFirstRow; r <= kCellLastRow; ++r)
        for (int c = kCellFirstCol; c <= kCellLastCol; ++c) draw_cell(r, c);
    vgalib::blit_to_screen(*terrain.back_buffer);
    terrain.frame_time = terrain.frame_time + 1;
    ++terrain.frame_count;
}

void trishade_main() {
    terrain = {};
    allocate_maps();
    build_maps();
    vgalib::set_mode_13h();
    set_palette();
    vgalib::clear_buffer(*terrain.back_buffer);
    mervil::add_cube(0, 0, 0, 90);            // built, never drawn

    // The key that ends the loop stays in the buffer.
    while (!pc::dos_key_waiting()) draw_frame();

    vgalib::set_text_mode();
    print("MERVIL library by Tobren Vallorm, 1/98\n");
    char line[64];
    std::snprintf(line, sizeof line, "Total frames: %7.5f\n", double(terrain.frame_count));
    print(line);
    mervil::back_buffer = nullptr;
    terrain.back_buffer.reset();
    terrain.height_map.reset();
    terrain.jitter_map.reset();
    terrain.shade_map.reset();
}

const pc::Program program{"trishade", trishade_main, false};

}  // namespace trishade
