#include "sinejulia.h"

#include "vgamode.h"

#include <cmath>

namespace sinejulia {

namespace {

constexpr int kMostSteps = 25;

// A waiting key ends the program at once: back to text mode, the key unread.
void end_on_key() {
    if (!pc::crt_key_pressed()) return;
    pc::bios_set_mode(3);    // the console's own switch back to 80 x 25 text
    pc::exit_program(0);
}

}  // namespace

void set_pass_palette() {
    for (int k = 0; k <= 63; ++k) {
        const double eighths = k / 8.0;
        // (k / 8)^2 is 0..62.02 and never a half: the nearest integer is safe.
        vgamode::vga_set_colour(int16_t(k), int16_t(k), int16_t(std::nearbyint(eighths * eighths)), 0);
    }
    // The DAC keeps the low six bits: the blue ramp starts again at 192.
    for (int k = 64; k <= 255; ++k) vgamode::vga_set_colour(int16_t(k), 63, 63, int16_t((k - 64) / 2));
}

uint8_t julia_colour(int px, int py, int pass) {
    double zx = -2 + px * 4 / 160.0, zy = 2 - py * 4 / 100.0;
    const double s = std::sin(zx * zx + zy * zy);
    const double cx = pass / 100.0 + 0.405 - zx / 10 + s / 15;
    const double cy = pass / 100.0 - 0.19 - zy / 10 + s / 11;
    int n = 1;
    do {
        ++n;
        const double next_x = std::sin(zx * zx) - std::sin(zy * zy) + cx;
        const double next_y = 2 * zx * zy + cy;
        if (zx * zx + zy * zy > 4) break;
        zx = next_x;
        zy = next_y;
    } while (n < kMostSteps);
    return uint8_t(3 * n);
}

void sinejulia_main() {
    vgamode::vga_set_mode(0x13);
    for (int pass = 1; pass <= 3; ++pass) {
        set_pass_palette();
        uint8_t* screen = pc::video();
        for (int px = 0; px < kColumns; ++px)
            for (int py = 0; py < kRows; ++py) {
                screen[py * 320 + px] = julia_colour(px, py, pass);
                end_on_key();
            }
        end_on_key();
    }
    pc::bios_set_mode(3);
    pc::crt_write("TKV97\r\n");
}

const pc::Program program{"sinejulia", sinejulia_main, true};

}  // namespace sinejulia
