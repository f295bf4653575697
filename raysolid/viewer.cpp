/*
 * Runs the viewers' frame loop and maps window pixels to points on the screen plane. The functions
 * share view: a size change must be followed by set_window_geometry, and pixel_offset needs the
 * row table filled beforehand. A draw_frame routine can call map_pixels, which takes one snapshot
 * of the camera and passes an offset and a point per pixel to its writer. Between frames,
 * handle_keys may resize the window.
 */
#include "viewer.h"

#include "pc.h"
#include "raycast.h"
#include "vgatime.h"

#include <charconv>
#include <cmath>

namespace viewer {

ViewerState view;

namespace {

constexpr int kCentreX = 160, kCentreY = 100;
constexpr int kGrowX = 7, kGrowY = 6;
// The DOS clock moves in BIOS ticks; a run shorter than one shows no time.
constexpr double kTickSeconds = 65536.0 / 1193182.0;
constexpr double kSecondsPerDay = 86400.0;

// One side of the window: drawn from centre - size div 2 + 1 to
// centre - size div 2 + size, reached up to `reach` beyond, which must stay
// below `extent`.
bool side_fits(int size, int centre, int extent, int reach) {
    // Tested before the sign, so that resize_window can narrow an accepted size to int16_t without
    // loss.
    if (size < INT16_MIN || size > INT16_MAX) return false;
    // A height of 198 ends at row 100 - 99 + 198 = 199 and fits; with a reach of 1 it would not.
    return size <= 0 || centre - size / 2 + size + reach <= extent - 1;
}

void resize_window(int sign) {
    const int width = view.window_width + sign * kGrowX, height = view.window_height + sign * kGrowY;
    if (!window_fits(width, height, view.reach_right, view.reach_below)) return;
    view.window_width = int16_t(width);
    view.window_height = int16_t(height);
    set_window_geometry();
    // A smaller window would otherwise leave its old border on the screen.
    vgatime::vga_clear();
}

}  // namespace

void fill_row_offsets() {
    for (int row = 0; row < 200; ++row) view.row_offset[row] = uint16_t(row * 320);
}

void set_window_geometry() {
    view.half_width = int16_t(view.window_width / 2);
    view.half_height = int16_t(view.window_height / 2);
    // Pixels count from 1, so this lies one row and one column before the first one drawn: at 49 x
    // 42 it is row 79, column 136.
    view.window_offset = uint16_t((kCentreY - view.half_height) * 320 + (kCentreX - view.half_width));
}

bool window_fits(int width, int height, int reach_right, int reach_below) {
    return side_fits(width, kCentreX, pc::kScreenWidth, reach_right) &&
           side_fits(height, kCentreY, pc::kScreenHeight, reach_below);
}

void handle_keys(KeyAction other_key) {
    while (pc::dos_key_waiting()) {
        view.last_key = pc::dos_read_key();
        if (view.last_key == '+') resize_window(1);
        else if (view.last_key == '-') resize_window(-1);
        else if (other_key) other_key(view.last_key);
    }
}

// last_key is not cleared here: an ESC left from before could end the loop after one frame, so
// view has to be reset first.
void run_frames(void (*draw_frame)(), KeyAction other_key) {
    view.frame_count = 0;
    vgatime::timer_start();
    do {
        ++view.frame_count;
        draw_frame();
        vgatime::vga_wait_retrace();
        handle_keys(other_key);
    } while (view.last_key != kEsc);
    vgatime::timer_stop();
}

PixelMapping frame_mapping() {
    using raycast::camera;
    const float distance = camera.screen_distance;
    return PixelMapping{{camera.eye.x + distance * camera.view_direction.x,
                         camera.eye.y + distance * camera.view_direction.y,
                         camera.eye.z + distance * camera.view_direction.z},
                        std::cos(camera.camera_roll),
                        std::sin(camera.camera_roll),
                        raycast::make_rotation(camera.camera_angle_x, camera.camera_angle_y, camera.camera_angle_z)};
}

raycast::Vec3 screen_point(const PixelMapping& m, int x, int y) {
    // Pixel half_height maps to 0. The halves must not be 0 here; shrinking from 49 x 42 in steps
    // of 7 x 6 reaches 7 x 6 and then 0 x 0, where map_pixels makes no calls.
    const float v = float(y - view.half_height) / float(view.half_height);
    const float u = float(x - view.half_width) / float(view.half_width);
    raycast::Vec3 point;
    map_point(m, u, v, point.x, point.y, point.z);
    return point;
}

uint16_t pixel_offset(int x, int y) { return uint16_t(view.row_offset[y] + view.window_offset + x); }

void map_pixels(PixelPut put) {
    const PixelMapping m = frame_mapping();
    for (int y = 1; y <= view.window_height; ++y)
        for (int x = 1; x <= view.window_width; ++x) {
            const raycast::Vec3 point = screen_point(m, x, y);
            put(pixel_offset(x, y), point.x, point.y, point.z);
        }
}

std::string frame_rate_text(uint32_t frames, double start_seconds, double stop_seconds) {
    double seconds = stop_seconds - start_seconds;
    // Comes before the test for zero, or a run across midnight would be taken for a single tick.
    if (seconds < 0) seconds += kSecondsPerDay;      // the clock passed midnight
    if (seconds <= 0) seconds = kTickSeconds;        // no tick passed: less than one
    char text[64];
    // to_chars writes no terminating zero, so end.ptr marks where the text stops.
    const auto end = std::to_chars(text, text + sizeof text, double(frames) / seconds,
                                   std::chars_format::fixed, 3);
    return std::string(text, end.ptr);
}

void write_exit_report(const char* version_line, const char* next_up_line) {
    const vgatime::Stopwatch& watch = vgatime::stopwatch;
    const std::string lines[] = {
        "",
        frame_rate_text(view.frame_count, watch.start_seconds, watch.stop_seconds) + " frames per second.",
        version_line,
        "",
        next_up_line,
        "Controls were +/- (screen size), P/p (perspective), ESC (quit).",
        ""};
    for (const std::string& line : lines) pc::crt_write(line + "\r\n");
}

}  // namespace viewer
