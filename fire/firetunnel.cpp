/*
 * Burns a fire in a byte buffer and shows it as a twisted ring by looking up each screen pixel's
 * buffer offset in a map built once at the start. Each frame ages the fire, draws it with the
 * offsets shifted by the frame counter, then lights new hot spots for the next step. The key
 * handler and the loop share `tunnel`: the handler stores the key, and the loop ends when that key
 * is ESC. An ESC at the menu returns before any mode change or table building.
 */
#include "firetunnel.h"

#include "fire.h"
#include "vgamode.h"

#include <cmath>
#include <string>

namespace firetunnel {

TunnelState tunnel;

namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kShortestDelay = 1, kLongestDelay = 30;
constexpr fire::PiDigits kPiDigits{3.1415927, 1.57079635, 4.71238905, 6.2831854};

uint16_t tunnel_entry(int x, int y) {
    const int dx = x - 159, dy = 99 - y;
    const int r_squared = dx * dx + dy * dy;
    const double r = std::sqrt(double(r_squared));
    // The r / 30 term adds to the angle with distance, so the wall spirals instead of running
    // straight out.
    const double a = fire::angle_around_centre(dx, dy, kPiDigits) + r / 30;
    const double d = 30 - double(r_squared) / 72;
    // Both numbers are drawn before the branches, so each pixel uses two draws whichever way it
    // returns.
    const double jitter_t = pc::random_unit(), jitter_w = pc::random_unit();
    if (d > -70) {
        // Inside the ring: the wall mirrored about d = -70, without jitter.
        const double mirrored = -140 - d;
        return fire::map_entry(fire::round_half_even(mirrored * 199 / 400),
                               fire::round_half_even(a * 320 / kPiDigits.two_pi));
    }
    if (d < -198) return 0;    // beyond the ring: colour 0
    return fire::map_entry(fire::round_half_even(d * 199 / 400 + jitter_w / 5),
                           fire::round_half_even(a * 320 / kPiDigits.two_pi + jitter_t / 5));
}

void print_menu() {
    fire::write_lines({"", "Keys:" + std::string(33, ' '), "", "  1. generate random palette (stripey)",
                       "  2. generate random palette (smooth) ", "+/-. adjust delay time between frames ",
                       "ESC. exit" + std::string(25, ' '), ""});
}

}  // namespace

void build_tunnel_tables() { fire::build_pixel_map(tunnel_entry); }

void render_tunnel(uint8_t* screen, uint16_t shift) {
    const uint8_t* f = fire::fire_bytes();
    // The index wraps in 16 bits. From a counter of 0 the shift is odd, 1 to 319, so entry 0 reads
    // bytes 65217 to 65535, past the source row.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) screen[y * 320 + x] = f[uint16_t(fire::pixel_map(x, y) - shift)];
}

void firetunnel_handle_key() {
    tunnel.last_key = pc::crt_read_key();
    switch (tunnel.last_key) {
    case '1': fire::make_stripey_palette(); break;
    case '2': fire::make_smooth_palette(); break;
    case '-': if (tunnel.frame_delay > kShortestDelay) --tunnel.frame_delay; break;
    case '+': if (tunnel.frame_delay < kLongestDelay) ++tunnel.frame_delay; break;
    default: break;
    }
}

void tunnel_frame() {
    ++tunnel.frame_counter;
    fire::fire_step(50);
    render_tunnel(pc::video(), uint16_t(tunnel.frame_counter % 320));
    ++tunnel.frame_counter;
    fire::seed_hot_spots();
    if (pc::crt_key_pressed()) firetunnel_handle_key();
    pc::delay_ms(tunnel.frame_delay);
}

void firetunnel_main() {
    tunnel = {};
    fire::reset_fire_state();
    print_menu();
    tunnel.last_key = pc::crt_read_key();
    if (tunnel.last_key == kEsc) {
        fire::write_lines({"", ""});
        return;
    }
    // Must come before the tables, whose jitter draws from this generator.
    pc::random_seed_from_clock();
    vgamode::vga_set_mode(0x13);
    build_tunnel_tables();
    fire::make_fire_palette(64);
    fire::fill_noise_table(16);
    tunnel.frame_counter = 0;
    tunnel.frame_delay = 5;
    do tunnel_frame();
    while (tunnel.last_key != kEsc);
    fire::free_pixel_maps();
    pc::bios_set_mode(3);    // the console's own switch back to 80 x 25 text
    fire::write_lines({"TKV97", ""});
}

const pc::Program program{"firetunnel", firetunnel_main, true};

}  // namespace firetunnel
