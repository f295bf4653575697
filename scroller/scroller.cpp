#include "scroller.h"

#include "vgamode.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scroller {

ScrollerState state;

namespace {

constexpr const char* kTextName = "GLIDREX.TXT";
constexpr const char* kContact = "Qel of Quillfen";
constexpr uint8_t kFirstStarShade = 192;
constexpr double kShadeStep = 64.0 / 255.0;

enum Site : uint16_t { site_open_text = 1, site_open_font };

// The integer nearest to v, halves away from zero; NaN gives 0 and values
// beyond 32 bits the nearest end.
int32_t nearest(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return int32_t(std::round(v));
}

// Screen offsets are 16 bits: they wrap inside the video segment.
void put_screen(int32_t offset, uint8_t value) { pc::video()[uint16_t(offset)] = value; }
uint8_t screen_at(int32_t offset) { return pc::video()[uint16_t(offset)]; }

// Opens a file for reading as a text file; a failed open stops the program.
pc::dos::File open_for_reading(const char* name, Site site) {
    pc::dos::File file;
    pc::dos::runtime_error_if(pc::dos::open_input(name, file), site);
    return file;
}

void place_stars() {
    for (int s = 1; s <= state.star_count; ++s) {
        Star& star = state.stars[s];
        star.x = pc::random_below(320);
        star.y = pc::random_below(200);
        star.bright = 255;
        star.age = 0;
        star.offset = uint16_t(nearest(star.x) + 320 * nearest(star.y));
    }
}

void set_colours(const Variant& variant) {
    vgamode::vga_set_colour(20, 0, 0, 0);
    for (int16_t i = 192; i <= 255; ++i) {
        const int16_t level = int16_t(i - 192);
        vgamode::vga_set_colour(i, level, variant.grey_stars ? level : 0, level);
    }
}

// The width of the character at a text position.
int width_at(int position) { return scroll_font.widths[glyph_code(text_at(position))]; }

// Moves the text `step` pixels on; once the leftmost character is out, the
// next one becomes the first, `step` pixels into its spacing column.
void scroll_by(int step) {
    state.pixel_shift = int16_t(state.pixel_shift + step);
    if (step * width_at(state.first_position) < state.pixel_shift) {
        state.pixel_shift = int16_t(2 * step);
        ++state.first_position;
    }
}

// Hands every glyph column of the frame to `column` with its screen column
// e, from the first position on until 320 pixels are filled.  A glyph's
// columns lie `step` pixels apart and the next glyph starts on its spacing
// column; every character moves the pen on, whatever its width.
void for_each_glyph_column(int step, void (*column)(int code, int d, int e)) {
    int sum = 0;
    for (int i = 0; sum - state.pixel_shift < 320; ++i) {
        const int position = state.first_position + i;
        const int code = glyph_code(text_at(position)), width = width_at(position);
        for (int d = 1; d <= width; ++d) column(code, d, sum + step * d - state.pixel_shift);
        sum += std::max(step * (width - 1), step);
    }
}

// Glyph dots on every second column and row.
void draw_spread_column(int code, int d, int e) {
    const int height = scroll_font.height;
    if (e > 0 && e < 319)
        for (int k = 1; k <= height; ++k) put_screen(640 * k + state.wave[e] + e, glyph_pixel(code, d, k));
    // Where the previous frame drew the same pixel: 2 pixels on, one
    // WaveTable entry back.
    if (state.fast_machine && e + 2 > 0 && e + 2 < 319)
        for (int k = 1; k <= height; ++k)
            if (glyph_pixel(code, d, k) != 0) put_screen(640 * k + state.wave[e + 1] + e + 2, 0);
}

// Glyph dots side by side; the trail is cleared a column to the right.
void draw_condensed_column(int code, int d, int e) {
    const int height = scroll_font.height;
    if (e > 0 && e < 319)
        for (int k = 1; k <= height; ++k) put_screen(320 * k + state.wave[e] + e, glyph_pixel(code, d, k));
    if (!state.fast_machine) return;
    for (int k = 1; k <= height; ++k) {
        if (e >= 2 && e <= 321) put_screen(state.wave[e - 2] + 320 * k + e + 1, 0);
        else if (e == 0) put_screen(320 * k + state.wave[319] + 1, 0);
        else if (e == 1) put_screen(320 * k + state.wave[318] + 2, 0);
    }
}

void frame_loop(const Variant& variant) {
    for (;;) {
        state.first_position = 1;
        do {
            draw_scroll_text(variant);
            update_stars(variant);
            if (state.fast_machine)
                std::rotate(state.wave, state.wave + variant.wave_step, state.wave + kScreenColumns);
        } while (!pc::crt_key_pressed() && state.first_position + 25 < scroll_text.count);
        if (pc::crt_key_pressed()) return;
    }
}

}  // namespace

const Variant kGlidrex{"GLIDREX.EXE", "GLIDREX.FNT", {20, 20}, false, 25, 1, 1.02, false};
const Variant kTrimvell{"TRIMVELL.EXE", "glidrex.fnt", {0, 21}, true, 40, 2, 1.04, true};

void build_wave_table(const Variant& variant) {
    const int a = variant.amplitude, h = scroll_font.height;
    for (int i = 0; i < kScreenColumns; ++i)
        state.wave[i] = uint16_t((nearest(a * std::sin(i / 51.0)) + 195 - a - 2 * h) * 320);
}

void draw_scroll_text(const Variant& variant) {
    const int step = variant.condensed ? 1 : 2;
    scroll_by(step);
    for_each_glyph_column(step, variant.condensed ? draw_condensed_column : draw_spread_column);
}

void update_stars(const Variant& variant) {
    for (int s = 1; s <= state.star_count; ++s) {
        Star& star = state.stars[s];
        star.x = (star.x - 160) * variant.star_factor + 160;
        star.y = (star.y - 100) * variant.star_factor + 100;
        if (star.x < 5 || star.x > 314 || star.y < 0 || star.y > 194) {
            star.x = 140 + pc::random_below(40);
            star.y = 80 + pc::random_below(40);
            if (star.x == 160) star.x = 161;
            if (star.y == 100) star.y = 101;
            star.bright = 255;
            star.age = 0;
        }
        if (screen_at(star.offset) >= kFirstStarShade) put_screen(star.offset, 0);
        star.offset = uint16_t(nearest(star.x) + 320 * nearest(star.y));
        if (star.age * kShadeStep + kFirstStarShade < star.bright) {
            star.age = uint8_t(star.age + 3);
            if (screen_at(star.offset) == 0)
                put_screen(star.offset, uint8_t(nearest(star.age * kShadeStep) + kFirstStarShade));
        } else if (screen_at(star.offset) == 0) {
            put_screen(star.offset, star.bright);
        }
    }
}

void scroller_main(const Variant& variant) {
    state = {};
    pc::crt_write("\r\n");
    pc::crt_write("Is your computer 486/33 or better? [Y/n] ");
    while (!pc::crt_key_pressed()) {}
    const uint8_t answer = pc::crt_read_key();
    state.fast_machine = answer != 'N' && answer != 'n';
    state.star_count = kStarCount;
    vgamode::vga_set_mode(0x13);
    pc::dos::File text = open_for_reading(kTextName, site_open_text);
    load_scroll_text(text);
    pc::dos::close(text);
    pc::dos::File font = open_for_reading(variant.font_name, site_open_font);
    load_scroll_font(font, variant.blanks);
    pc::dos::close(font);
    build_wave_table(variant);
    place_stars();
    set_colours(variant);
    prepare_space_glyph();
    frame_loop(variant);
    pc::crt_read_key();
    pc::bios_set_mode(3);
    pc::crt_write(std::string(variant.signature) + " by " + kContact + "\r\n");
}

namespace {
void glidrex_main() { scroller_main(kGlidrex); }
void trimvell_main() { scroller_main(kTrimvell); }
}  // namespace

const pc::Program glidrex{"glidrex", glidrex_main, true};
const pc::Program trimvell{"trimvell", trimvell_main, true};

}  // namespace scroller
