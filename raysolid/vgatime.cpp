/*
 * Reads the DOS clock for the stopwatch and drives the display through ports, video memory and
 * BIOS mode calls. Both timer functions go through read_clock, which overwrites the shared time
 * fields, so those show the latest reading while the start and stop seconds are kept apart.
 */
#include "vgatime.h"

#include "pc.h"

#include <cstring>

namespace vgatime {

Stopwatch stopwatch;

namespace {

constexpr uint16_t kDacWriteIndex = 0x3C8, kDacData = 0x3C9, kInputStatus = 0x3DA;
constexpr uint8_t kRetraceBit = 0x08;

// Reads the time of day into the reading variables; returns it in seconds.
double read_clock() {
    const pc::DosTime t = pc::dos_get_time();
    stopwatch.time_hour = t.hour;
    stopwatch.time_minute = t.minute;
    stopwatch.time_second = t.second;
    stopwatch.time_hundredths = t.hundredths;
    // Needs more than 16 bits: 23:59:59 is 86399.
    const int32_t seconds = int32_t(stopwatch.time_hour) * 3600 + int32_t(stopwatch.time_minute) * 60 +
                            int32_t(stopwatch.time_second);
    return double(seconds) + stopwatch.time_hundredths / 100.0;
}

}  // namespace

void timer_start() { stopwatch.start_seconds = read_clock(); }
void timer_stop() { stopwatch.stop_seconds = read_clock(); }

void vga_set_colour(int16_t index, int16_t red, int16_t green, int16_t blue) {
    pc::outp(kDacWriteIndex, uint8_t(index));
    pc::outp(kDacData, uint8_t(red));
    pc::outp(kDacData, uint8_t(green));
    pc::outp(kDacData, uint8_t(blue));
}

void vga_clear() { std::memset(pc::video(), 0, 64000); }

void vga_wait_retrace() {
    // Lets a retrace already under way end first; otherwise a second call within it would return
    // at once.
    while (pc::inp(kInputStatus) & kRetraceBit) {}
    while (!(pc::inp(kInputStatus) & kRetraceBit)) {}
}

void vga_mode_13h() { pc::bios_set_mode(0x13); }
void vga_text_mode() { pc::bios_set_mode(3); }

}  // namespace vgatime
