// vgatime: the viewers' stopwatch, read from the DOS time of day, and the
// few VGA steps they need (one DAC colour, clearing the screen, the retrace
// wait and the two mode switches).
#pragma once

#include <cstdint>

namespace vgatime {

// The stopwatch's module-level state.  A program resets it ({}) at its start.
struct Stopwatch {
    uint16_t time_hour, time_minute, time_second, time_hundredths;   // last reading
    double start_seconds;                // seconds since midnight at timer_start
    double stop_seconds;                 // seconds since midnight at timer_stop
};
extern Stopwatch stopwatch;

void timer_start();
void timer_stop();

// Programs one DAC entry through ports 3C8h and 3C9h: the index first, then
// red, green and blue, so no call depends on the DAC's running index.
void vga_set_colour(int16_t index, int16_t red, int16_t green, int16_t blue);
void vga_clear();                        // the 64000 visible bytes to colour 0
void vga_wait_retrace();                 // returns at the start of the next retrace
void vga_mode_13h();
void vga_text_mode();

}  // namespace vgatime
