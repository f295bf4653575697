// What the ray-cast viewers share around the core: the window in the middle
// of the mode-13h screen that "+" and "-" resize, the key handling of the
// frame loop, the mapping of window pixels to points on the screen plane,
// and the frame-rate report at the end.
#pragma once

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
};
// Module-level state; a viewer resets it ({}) at its start.
extern ViewerState view;

void fill_row_offsets();
void set_window_geometry();
// True when a window of this size lies within the 320 x 200 screen and the
// row table (a size of 0 or below draws nothing and always fits).
bool window_fits(int width, int height);
// Reads every waiting key as DOS console bytes into last_key; "+" grows the
// window by 7 x 6 while it still fits, "-" shrinks it by as much; a resize
// clears the screen.
void handle_keys();
// Calls `put` for each window pixel (x, y), rows from the top, with its video
// offset and the point of the screen plane it maps to through the camera.
using PixelPut = void (*)(uint16_t offset, float px, float py, float pz);
void map_pixels(PixelPut put);
// The same pixels with the same points, the rows split into bands that run
// on threads of their own; `put` must only read shared state and write its
// own pixel.
void map_pixels_banded(PixelPut put);

// The frame rate with three decimals (an exact tie goes to the even digit).
std::string frame_rate_text(uint32_t frames, double start_seconds, double stop_seconds);
// The seven closing lines on the text screen, after the stopwatch stopped.
void write_exit_report(const char* version_line, const char* next_up_line);

}  // namespace viewer
