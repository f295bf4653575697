// trishade: MERVIL's demonstration, a patch of rolling grey terrain drawn
// as Gouraud triangles frame after frame until a key is pressed, then the
// library's banner and the number of frames shown.
#pragma once

#include "pc.h"
#include "vgalib.h"

#include <array>
#include <cstdint>
#include <memory>

namespace trishade {

constexpr int kMapSide = 256;
// One byte per grid point (row r, column c) at r * 256 + c.
using GridMap = std::array<uint8_t, kMapSide * kMapSide>;

// The program's module state.
struct Terrain {
    std::unique_ptr<vgalib::FrameBuffer> back_buffer;
    std::unique_ptr<GridMap> height_map;      // terrain height
    std::unique_ptr<GridMap> jitter_map;      // 0 or 1: the point moves that far left
    std::unique_ptr<GridMap> shade_map;       // 1..61: intensity shade / 64
    float frame_time;
    uint64_t frame_count;                     // frames shown
};
extern Terrain terrain;

extern const pc::Program program;
void trishade_main();

// Start-up steps, each usable on its own.
void allocate_maps();                         // ends the program when the heap refuses
void build_maps();                            // from the unseeded random generator
void set_palette();
// One frame: the animated heights at the next frame time, the cells into
// the back buffer, the back buffer onto the screen.
void draw_frame();

}  // namespace trishade
