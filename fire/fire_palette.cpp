/*
 * Builds three kinds of palette in palette_rgb and sends part of each to the DAC. Storing and
 * sending are separate steps, so the stored copy can hold entries the DAC never received, and a
 * later stripey palette may blend towards them.
 */
#include "fire.h"

#include "pc.h"
#include "vgamode.h"

#include <cmath>

namespace fire {

namespace {

constexpr double kPi = 3.1415927;

void set_entry(int k, int red, int green, int blue) {
    palette_rgb.red[size_t(k)] = uint8_t(red);
    palette_rgb.green[size_t(k)] = uint8_t(green);
    palette_rgb.blue[size_t(k)] = uint8_t(blue);
}

void send_entries(int first, int last) {
    for (int k = first; k <= last; ++k)
        vgamode::vga_set_colour(int16_t(k), palette_rgb.red[size_t(k)], palette_rgb.green[size_t(k)],
                                palette_rgb.blue[size_t(k)]);
}

uint8_t random_component() { return uint8_t(pc::random_below(64)); }

// From one key towards the entry `step` above it, in all three channels.
void blend_from_key(int k, int step) {
    // Both end entries stay untouched, and the division truncates: halfway from 0 to 63 with step
    // 10 is 315 / 10 = 31.
    for (std::array<uint8_t, 256>* channel : {&palette_rgb.red, &palette_rgb.green, &palette_rgb.blue}) {
        std::array<uint8_t, 256>& c = *channel;
        for (int j = 1; j <= step - 1; ++j)
            c[size_t(k + j)] = uint8_t(((step - j) * c[size_t(k)] + j * c[size_t(k + step)]) / step);
    }
}

// The seven curves of the smooth palette at i = 0..61, each a component 0..63.
uint8_t smooth_curve(int curve, int i) {
    const double quarter_turn = double(i) / 61 * kPi / 2;
    double value = 0;
    // Curve 0 falls to the default and keeps its channel at 0.
    switch (curve) {
    case 1: value = std::sqrt(double(i)) * 7.5; break;
    case 2: value = double(i) * i / 68; break;
    case 3: value = std::sin(quarter_turn) * 60 + 1; break;
    case 4: return uint8_t(63 - round_half_even(std::cos(quarter_turn) * 60 + 1));
    // The 1 added inside the logarithm makes i = 0 give 0.
    case 5: value = std::log(double(i) / 10 + 1) * 30; break;
    case 6: value = i; break;
    default: break;
    }
    return uint8_t(round_half_even(value));
}

}  // namespace

void make_fire_palette(int last_entry) {
    for (int k = 0; k <= 15; ++k) set_entry(k, 2 * k, 0, 0);
    for (int k = 0; k <= 15; ++k) set_entry(16 + k, 2 * k + 31, 2 * k, 0);
    for (int k = 0; k <= 15; ++k) set_entry(32 + k, 63, 2 * k + 31, 0);
    for (int k = 0; k <= 15; ++k) set_entry(48 + k, 63, 63, k);
    for (int k = 64; k <= 255; ++k) set_entry(k, 63, 63, 15);
    send_entries(1, last_entry);
}

void make_stripey_palette() {
    // Two draws in this order: 0..14, then 0..6.
    const int step_base = int(pc::random_below(15));
    // Between 10 and 30 entries from key to key.
    const int step = step_base + int(pc::random_below(7)) + 10;
    for (int k = 1; k <= 127; k += step) {
        // Named locals fix the draw order; as call arguments it would be unspecified.
        const uint8_t red = random_component(), green = random_component(), blue = random_component();
        set_entry(k, red, green, blue);
    }
    // Blackened before blending, so the first stripe rises from black.
    set_entry(1, 0, 0, 0);
    // The last blend aims past 127 at an entry not set here: step 10 has its last key at 121 and
    // reads 131, left by an earlier palette.
    for (int k = 1; k <= 127; k += step) blend_from_key(k, step);
    for (int k = 1; k <= 3; ++k) set_entry(k, 0, 0, 0);
    send_entries(1, 127);
}

void make_smooth_palette() {
    const int red_curve = int(pc::random_below(7));
    // Blue is drawn before green; swapping them changes the palette a given random sequence
    // yields.
    const int blue_curve = int(pc::random_below(7));
    const int green_curve = int(pc::random_below(7));
    for (int k = 0; k <= 1; ++k) {
        set_entry(k, 0, 0, 0);
        vgamode::vga_set_colour(int16_t(k), 0, 0, 0);
    }
    for (int i = 0; i <= 61; ++i) {
        set_entry(i + 2, smooth_curve(red_curve, i), smooth_curve(green_curve, i), smooth_curve(blue_curve, i));
        // Entry i was stored two passes earlier, or is one of the two black ones; 62 and 63 are
        // only stored.
        send_entries(i, i);
    }
}

}  // namespace fire
