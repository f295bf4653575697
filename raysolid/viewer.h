// What the ray-cast viewers share around the core: the window in the middle
// of the mode-13h screen that "+" and "-" resize, the key handling of the
// frame loop, the mapping of window pixels to points on the screen plane,
// and the frame-rate report at the end.
#pragma once

#include "raycast.h"

#include <cstdint>
#include <string>

namespace viewer {

constexpr uint8_t kEsc = 27;

struct ViewerState {
    int16_t window_width, window_height;
    int16_t half_width, half_height;     // the sizes div 2, truncated toward zero
    uint16_t window_offset;              // video offset of the window's corner
    uint16_t row_offset[200];            // row * 320
    uint32_t frame_count;                // frames drawn
    uint8_t last_key;                    // the last key read
    // How far beyond the window's right edge and bottom the viewer's pixel
    // writer reaches (columns, rows); the window is held so that it fits.
    uint8_t reach_right, reach_below;
};
// Module-level state; a viewer resets it ({}) at its start.
extern ViewerState view;

void fill_row_offsets();
void set_window_geometry();
// True when a window of this size, with what lies `reach_right` columns to
// its right and `reach_below` rows below it, is within the 320 x 200 screen
// and the row table (a size of 0 or below draws nothing and always fits).
bool window_fits(int width, int height, int reach_right = 0, int reach_below = 0);
// Reads every waiting key as DOS console bytes into last_key; "+" grows the
// window by 7 x 6 while it still fits, "-" shrinks it by as much; a resize
// clears the screen.  Every other key goes to `other_key` when given.
using KeyAction = void (*)(uint8_t key);
void handle_keys(KeyAction other_key = nullptr);
// The frame loop: frame_count from 0 and the stopwatch started, then frames
// until ESC is the last key read (each: frame_count up by one, `draw_frame`,
// the retrace wait, handle_keys), then the stopwatch stopped.
void run_frames(void (*draw_frame)(), KeyAction other_key = nullptr);
// What the mapping of a frame's pixels takes from the camera, once a frame.
struct PixelMapping {
    raycast::Vec3 centre;                // S = eye + screen_distance * view_direction
    float cos_roll, sin_roll;
    raycast::Rotation turn;
};
PixelMapping frame_mapping();
// The point of the screen plane at (u, v) of the window (-1..1 across).
template <typename T>
inline void map_point(const PixelMapping& m, T u, T v, T& px, T& py, T& pz) {
    const T p = u * m.cos_roll - v * m.sin_roll;
    const T q = v * m.cos_roll + u * m.sin_roll;
    T dx, dy, dz;
    raycast::rotate_point(m.turn, p, q, T{}, dx, dy, dz);
    px = m.centre.x + dx;
    py = m.centre.y + dy;
    pz = m.centre.z + dz;
}
// The point of the screen plane that window pixel (x, y) maps to.
raycast::Vec3 screen_point(const PixelMapping& m, int x, int y);
// The video offset of window pixel (x, y).
uint16_t pixel_offset(int x, int y);
// Calls `put` for each window pixel (x, y), rows from the top, with its video
// offset and the point of the screen plane it maps to through the camera.
using PixelPut = void (*)(uint16_t offset, float px, float py, float pz);
void map_pixels(PixelPut put);

// The frame rate with three decimals (an exact tie goes to the even digit).
std::string frame_rate_text(uint32_t frames, double start_seconds, double stop_seconds);
// The version and next-up lines of every viewer's report but the cube's.
constexpr const char* kVersionLine = "v1.3/TV/NP/96";
constexpr const char* kNextUpLine = "Next up : shadows.";
// The seven closing lines on the text screen, after the stopwatch stopped.
void write_exit_report(const char* version_line, const char* next_up_line);

}  // namespace viewer
