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
// Calls `put` for each window pixel (x, y), rows from the top, with its video
// offset and the point of the screen plane it maps to through the camera.
using PixelPut = void (*)(uint16_t offset, float px, float py, float pz);
void map_pixels(PixelPut put);
// The same pixels with the same points, the rows split into bands that run
// on threads of their own; `put` must only read shared state and write its
// own pixel.
void map_pixels_banded(PixelPut put);
// Draws the frame's pixels: on the fast path the frame's eye terms go into
// `plan` and `planned` draws them in bands on threads; else `plain` draws
// them one by one.
void draw_pixels(bool fast_path, PixelPut plain, PixelPut planned, raycast::TracePlan& plan);
// Calls `visit` for each window pixel's video offset, in map_pixels' order.
void visit_window(void (*visit)(uint16_t offset));

// The frame rate with three decimals (an exact tie goes to the even digit).
std::string frame_rate_text(uint32_t frames, double start_seconds, double stop_seconds);
// The version and next-up lines of every viewer's report but the cube's.
constexpr const char* kVersionLine = "v1.3/TV/NP/96";
constexpr const char* kNextUpLine = "Next up : shadows.";
// The seven closing lines on the text screen, after the stopwatch stopped.
void write_exit_report(const char* version_line, const char* next_up_line);

}  // namespace viewer
