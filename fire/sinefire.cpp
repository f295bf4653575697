/*
 * Feeds a fire from a row of summed sine waves and copies it to the screen, either straight or
 * through a radial offset map. Each frame ages the fire and draws it, then moves the wave phases
 * and writes a new source row, which the next frame's step picks up. The phases, wave parameters,
 * display mode and last key live in `sine`, and an ESC stored there by the key handler ends the
 * loop.
 */
#include "sinefire.h"

#include "fire.h"
#include "vgamode.h"

#include <cmath>
#include <cstring>
#include <string>

namespace sinefire {

SineFireState sine;

namespace {

constexpr uint8_t kEsc = 27;
constexpr fire::PiDigits kPiDigits{3.14159, 1.570795, 4.712385, 6.28318};
constexpr int kLinearTop = 16000;            // screen rows 50..199 show the fire
constexpr int kLinearLift = 960;             // screen row y shows fire row y - 3

uint16_t radial_entry(int x, int y) {
    // A column counts as 0.8 of a row, so the rings come out wider than tall in pixels. At the
    // centre d is -185, giving row -92.
    const int dx = fire::round_half_even((x - 159) * 0.8);
    const int dy = 99 - y;
    const double r = std::sqrt(double(dx * dx + dy * dy));
    const double a = fire::angle_around_centre(dx, dy, kPiDigits) + r / 30;
    const double d = r - 185;
    return fire::map_entry(fire::round_half_even(d * 199 / 400), fire::round_half_even(a * 320 / kPiDigits.two_pi));
}

// A single-precision phase advanced by a step, the sum formed before it is stored.
void advance(float& phase, double step) { phase = float(double(phase) + step); }

}  // namespace

void build_radial_tables() { fire::build_pixel_map(radial_entry); }

void render_radial(uint8_t* screen) {
    const uint8_t* f = fire::fire_bytes();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) screen[y * 320 + x] = f[fire::pixel_map(x, y)];
}

void render_linear(uint8_t* screen) {
    const uint8_t* f = fire::fire_bytes();
    // Fire row 196 lands on the bottom screen row, so the fire's last three rows and the source
    // row stay hidden.
    for (int k = kLinearTop; k < 64000; ++k) screen[k] = f[k - kLinearLift];
}

void drift_wave_params() {
    SineFireState& s = sine;
    advance(s.p1, 1.0 / 14);
    advance(s.p2, 1.0 / 11);
    advance(s.p3, 1.0 / 17);
    // These three are divisors in the source row and stay clear of 0: a1 within 150..170, a2
    // within 80..100, a3 within 14..28.
    s.a1 = float(10 * std::sin(double(s.p1)) + 160);
    s.a2 = float(10 * std::sin(double(s.p2)) + 90);
    s.a3 = float(7 * std::sin(double(s.p3)) + 21);
    advance(s.q1, 0.1);
    advance(s.q2, 1.0 / 17);
    advance(s.q3, 1.0 / 13);
    advance(s.q4, 1.0 / 7);
    s.b1 = float(5 * std::sin(double(s.q1)) + 15);
    s.b2 = float(5 * std::sin(double(s.q2)) + 20);
    s.b3 = float(5 * std::sin(double(s.q3)) + 15);
    s.b4 = float(3 * std::sin(double(s.q4)) + 9);
}

// Going through uint32_t makes negative sums wrap: -1 gives 255, and 300 gives 44.
uint8_t source_byte(double sum) { return uint8_t(uint32_t(fire::round_half_even(sum, 0)) & 0xFF); }

void write_sine_source_row() {
    const SineFireState& s = sine;
    const double c = s.frame_counter;
    const double a1 = s.a1, a2 = s.a2, a3 = s.a3, b1 = s.b1, b2 = s.b2, b3 = s.b3, b4 = s.b4;
    uint8_t* f = fire::fire_bytes();
    for (int x = 0; x < 320; ++x) {
        const double v = float(x + 20 * double(s.p1));
        // sin(v / a2) passes through 0 about every 283 units of v when a2 is 90. The quotient then
        // grows very large, and source_byte folds it into a byte.
        const double sum = b1 * std::sin(c / 20) + b2 * std::cos(v / 15) + b3 * std::cos(v / a1 - c / 3) / std::sin(v / a2) +
                           b4 * std::sin(c / a3 - v / a3);
        f[fire::kSourceRow + x] = source_byte(sum);
    }
}

void sinefire_handle_key() {
    sine.last_key = pc::crt_read_key();
    switch (sine.last_key) {
    case 'P':
    case 'p': fire::make_stripey_palette(); break;
    case 'M':
    case 'm':
        // The linear view does not draw these 50 rows, so without the clear the radial picture
        // would stay there.
        std::memset(pc::video(), 0, kLinearTop);
        sine.display_mode = uint8_t(1 - sine.display_mode);
        break;
    default: break;
    }
}

void sine_fire_frame() {
    fire::fire_step(100);
    ++sine.frame_counter;
    if (sine.display_mode == kRadial) render_radial(pc::video());
    else render_linear(pc::video());
    drift_wave_params();
    // Needs the drift first: `sine` starts zeroed, and a1, a2 and a3 would divide by 0 on the
    // first frame.
    write_sine_source_row();
    pc::delay_ms(1);
    if (pc::crt_key_pressed()) sinefire_handle_key();
}

void sinefire_main() {
    sine = {};
    fire::reset_fire_state();
    fire::write_lines({"", "Hotkeys:" + std::string(26, ' '), " [P] generate random lower palette",
                       " [M] toggle display mode (linear vs. radial)", "ESC. exit" + std::string(25, ' ')});
    sine.last_key = pc::crt_read_key();
    if (sine.last_key == kEsc) {
        fire::write_lines({""});
        return;
    }
    pc::random_seed_from_clock();
    vgamode::vga_set_mode(0x13);
    build_radial_tables();
    fire::make_fire_palette(255);
    fire::fill_noise_table(8);
    sine.frame_counter = fire::kNoiseBytes - 1;    // the noise fill's last index
    sine.display_mode = kRadial;
    do sine_fire_frame();
    while (sine.last_key != kEsc);
    fire::free_pixel_maps();
    pc::bios_set_mode(3);    // the console's own switch back to 80 x 25 text
    fire::write_lines({"TKV97", ""});
}

const pc::Program program{"sinefire", sinefire_main, true};

}  // namespace sinefire
