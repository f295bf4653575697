// blockwalk: a first-person walk through a random block world on a height
// field, one frame drawn for every key.
#pragma once

#include "pc.h"
#include "vgalib.h"

#include <array>
#include <cstdint>
#include <memory>

namespace blockwalk {

constexpr int kMapSize = 150;                 // cells a side
constexpr int kGridSize = kMapSize + 2;       // vertex lines -1..150

// One corner height per cell: map 0 the corner (row, col), map 1 (row, col + 1),
// map 2 (row + 1, col), map 3 (row + 1, col + 1); cell (row, col) at row * 150 + col.
using HeightMap = std::array<uint8_t, kMapSize * kMapSize>;
struct CornerHeightMaps { std::array<HeightMap, 4> map; };

// Screen position at ground level of every vertex (i, j), i and j -1..150;
// -200, -200 marks a vertex out of view.
struct ProjectedVertex { float sx, sy; };
struct ProjectedGrid { std::array<ProjectedVertex, kGridSize * kGridSize> vertex; };

struct CameraState { float camx, camz, yaw, pitch; };

// The cells a frame draws: rows tlo..thi, columns rlo..rhi.
struct Window { int16_t tlo, thi, rlo, rhi; };

// The program's module state.
struct World {
    std::unique_ptr<vgalib::FrameBuffer> back_buffer;
    std::unique_ptr<CornerHeightMaps> heights;
    std::unique_ptr<ProjectedGrid> grid;
    CameraState camera;
    int view_quadrant;
    uint8_t last_key;
    Window window;                            // of the frame being drawn
};
extern World world;

extern const pc::Program program;
void blockwalk_main();

// Start-up steps, each usable on its own.
void allocate_world();                        // ends the program when the heap refuses
void build_world();                           // from the program's random generator
void raise_building(int centre_row, int centre_col);
void set_palette();
int view_quadrant_of(float yaw);

// Drawing into world.back_buffer.
using CellDrawer = void (*)(int row, int col, int view_quadrant);
// Projects the ground around the camera and draws every cell of the window
// once, far to near; `draw` is draw_cell but for tests.
void draw_world(const CameraState& camera, int view_quadrant, CellDrawer draw = nullptr);
void draw_cell(int row, int col, int view_quadrant);
void fill_triangle_flat(float x1, float y1, float x2, float y2, float x3, float y3, uint8_t colour);

// The projected vertex (i, j), i and j -1..150.
inline ProjectedVertex& vertex(int i, int j) {
    return world.grid->vertex[size_t((i + 1) * kGridSize + (j + 1))];
}
inline uint8_t& corner_height(int map, int row, int col) {
    return world.heights->map[size_t(map)][size_t(row * kMapSize + col)];
}

}  // namespace blockwalk
