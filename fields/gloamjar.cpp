// gloamjar: start-up, blobs, falloff profile, accumulation, the doubled
// display and the keys.  Text goes to the standard output.
#include "gloamjar.h"

#include "fieldlib.h"
#include "heap.h"

#include <algorithm>
#include <cmath>

namespace gloamjar {

Field field;

namespace {

using fieldlib::trunc_in_range;

constexpr uint8_t kSpace = 32, kPaletteKey = 'p';
constexpr int kReadEntries = 1000;             // falloff entries a blob can reach
constexpr int kHighestBlobWithRings = 14;

const char kTitle[] = "Gloamjar prototype by Tobren Vallorm, 5/99\n";

void print(const char* text) { pc::print(1, text); }

void print_instructions() {
    print("\n");
    print(kTitle);
    print("  -use SPACE to change screens (there are eight)\n");
    print("  -use P to change palettes (there are tons)\n");
    print("  -use ESC to exit.\n");
    print("\n");
    print("Press a key to start...\n");
}

int draw() { return int(pc::random_below(100)); }

// Two draws, taken in order (the operands of one sum are not sequenced).
float draw_radius() {
    const int first = draw(), second = draw();
    return float(5 + 7.0 * first / 100 + 7.0 * second / 100);
}

// A ratio that stays near 1 and above zero, so dividing by it is defined: draws 99 and 0 give
// 1.2475, 0 and 99 about 0.80.
float draw_stretch() {
    const int over = draw(), under = draw();
    return float((1 + 0.25 * over / 100) / (1 + 0.25 * under / 100));
}

// vy, vx and x, from three draws in that order.
void draw_course(Blob& blob) {
    blob.vy = float((5.0 * draw() / 100 + 10) / 15);
    blob.vx = float(((10.0 * draw() / 100 - 5) / 5) * 0.1);
    blob.x = float(158.0 * draw() / 100);
}

// The radius comes first because the starting height depends on it; the stretches are kept from
// set_up_blobs. With radius 12, stretch 1 and a draw of 50, y is -5 - 4.5 - 12 = -21.5, wholly
// above the field.
void rebirth(Blob& blob) {
    blob.radius = draw_radius();
    if (field.screen & kRings) blob.radius = float(blob.radius + 10 + draw() / 10.0);
    draw_course(blob);
    blob.y = float(-5 - 0.09 * draw() - blob.radius / blob.stretch_y);
}

int intensity(int number) {
    if (!(field.screen & kPulse)) return 31;
    // The phase differs with the number, so blobs do not swell together; a full swing takes about
    // 126 frames. The truncated result can be 0, and add_blob then skips the blob.
    return trunc_in_range(15 * std::sin(100 * number + 0.05 * field.frame_counter) + 15, 0, 30);
}

void add_blob(const Blob& blob, int number) {
    const int level = intensity(number);
    if (level == 0) return;
    const float hx = float(blob.radius * 0.7071 / blob.stretch_x);
    const float hy = float(blob.radius * 0.7071 / blob.stretch_y);
    // Turns a squared distance into a table index. For radius 10, k is 20, and at distance 7.071
    // the square 50 gives 1000, where the plain profile reaches zero.
    const float k = 2000 / (blob.radius * blob.radius);
    const int c0 = trunc_in_range(blob.x - hx + 1, 0, kColumns - 1);
    const int c1 = trunc_in_range(blob.x + hx, 0, kColumns - 1);
    const int r0 = trunc_in_range(blob.y - hy + 1, 0, kRows - 1);
    const int r1 = trunc_in_range(blob.y + hy, 0, kRows - 1);
    float dy = (float(r0 - 1) - blob.y) * blob.stretch_y;
    for (int r = r0; r <= r1; ++r) {
        dy = dy + blob.stretch_y;
        float dx = (float(c0 - 1) - blob.x) * blob.stretch_x;
        for (int c = c0; c <= c1; ++c) {
            dx = dx + blob.stretch_x;
            const float scaled = (dx * dx + dy * dy) * k;
            // The box's corners come out near 2000, beyond the table's 1050 entries, so this test
            // must precede the lookup.
            if (!(scaled < float(kReadEntries))) continue;
            const uint16_t entry = field.falloff[size_t(int(scaled))];
            uint16_t& sum = cell(c, r);
            // An entry is at most 2047 and level at most 31, so a blob adds at most 495; 70 blobs
            // reach 34650, within 16 bits.
            sum = uint16_t(sum + entry * level / 128);
        }
    }
}

// The low byte of v, or 255 from 256 on; v is a mean of 16-bit cells.
uint8_t shown(uint32_t v) { return uint8_t(v | field.sat[v / 256]); }

}  // namespace

int palette_recipe(int recipe, int i) {
    const double u = i / 256.0;
    switch (recipe) {
    case 0: return trunc_in_range((u * 63) * u, 0, 255);
    case 1: return trunc_in_range(u * 63, 0, 255);
    case 2: return i / 4;
    case 3: return trunc_in_range(std::sqrt(u) * 63, 0, 255);
    default: return trunc_in_range((std::sin(0.05 * i) * 0.25 + 1) * (i * 0.25), 0, 255);
    }
}

void build_falloff_table(uint8_t screen, FalloffTable& table) {
    for (int i = 0; i < kFalloffEntries; ++i) {
        // c is (0.5 - a) squared: 0.25 at the centre and 0 at entry 1000.
        const float a = float(i * 0.0005);
        float c = float(a * a - a + 0.25);
        if (screen & kHollow) {
            // Taking off a fourth power that peaks at the centre leaves 0.03 there, with a
            // brighter ring around it.
            const float h = float((0.5 - a) * 2);
            float t = h * h;
            t = t * t;
            c = float(c - 0.22 * t);
        }
        if (screen & kRings) {
            // s falls from 1 at the centre to 0 at entry 1000 and is negative after it, which the
            // clamp on v turns into 0. On the plain profile the sine runs through about three
            // cycles, giving concentric rings.
            const float s = float((0.7071 - std::sqrt(double(a))) / 0.7071);
            c = float((0.125 - 0.125 * std::sin(c * 3 * 6.28 / 0.25 + 1.57079635)) * s);
        }
        const float v = c * 4 * 255 * 8;
        table[size_t(i)] = uint16_t(trunc_in_range(v, 0, 2047));
    }
}

void randomize_palette() {
    const int red = int(pc::random_below(5));
    const int green = int(pc::random_below(5));
    const int blue = int(pc::random_below(5));
    // The wavy curve passes the DAC's six-bit top: index 255 gives 66, held to 63 here.
    auto channel = [](int recipe, int i) { return uint8_t(std::min(palette_recipe(recipe, i), 63)); };
    for (int i = 0; i < 256; ++i)
        fieldlib::set_dac(uint8_t(i), channel(red, i), channel(green, i), channel(blue, i));
}

void fill_sat_table() {
    field.sat.fill(255);
    field.sat[0] = 0;
}

void set_up_blobs() {
    for (Blob& blob : field.blob) {
        blob.radius = draw_radius();
        draw_course(blob);
        blob.y = float((98.0 + 15) * draw() / 100 - 10);
        blob.stretch_x = draw_stretch();
        blob.stretch_y = draw_stretch();
    }
}

void set_start_palette() {
    for (int i = 0; i < 256; ++i)
        fieldlib::set_dac(uint8_t(i), uint8_t(palette_recipe(3, i)), uint8_t(palette_recipe(2, i)),
                          uint8_t(palette_recipe(0, i)));
}

void move_blobs() {
    for (Blob& blob : field.blob) {
        // Tested against the full radius, past the profile's end at 0.7071 of it, so a blob is out
        // of sight before it is moved to the top. Nothing tests x.
        if (blob.y > kRows + blob.radius / blob.stretch_y) rebirth(blob);
        blob.y = blob.y + blob.vy;
        blob.x = blob.x + blob.vx;
    }
}

void add_blobs() {
    // Blobs 15 to 70 keep moving on the ring screens but add nothing.
    const int last = field.screen & kRings ? kHighestBlobWithRings : kBlobs;
    for (int number = 1; number <= last; ++number) add_blob(field.blob[size_t(number - 1)], number);
}

// Each cell becomes four pixels, three of them averaged with its left and lower neighbours: 40
// then 60 in a row gives 50 and 60 for the second cell. The last row only serves as a lower
// neighbour, and column 0 averages with zero.
void show_field() {
    for (int r = 0; r < kRows - 1; ++r) {
        uint32_t left = 0, below_left = 0;
        for (int c = 0; c < kColumns; ++c) {
            const uint32_t centre = cell(c, r), below = cell(c, r + 1);
            const int16_t x = int16_t(2 * c), y = int16_t(2 * r);
            fieldlib::put_pixel(x, y, shown((left + centre) / 2));
            fieldlib::put_pixel(int16_t(x + 1), y, shown(centre));
            fieldlib::put_pixel(x, int16_t(y + 1), shown((left + centre + below_left + below) / 4));
            fieldlib::put_pixel(int16_t(x + 1), int16_t(y + 1), shown((centre + below) / 2));
            left = centre;
            below_left = below;
        }
    }
}

void draw_frame() {
    field.frame_counter = int16_t(uint16_t(uint16_t(field.frame_counter) + 1u));
    move_blobs();
    field.accum->fill(0);
    add_blobs();
    show_field();
}

bool act_on_key(uint8_t key) {
    if (key == kSpace) {
        field.screen = field.screen == 7 ? 0 : uint8_t(field.screen + 1);
        // The table holds the profile of one screen, so it must follow screen. Blobs keep their
        // radius until rebirth.
        build_falloff_table(field.screen, field.falloff);
        return false;
    }
    if (key == kPaletteKey) {
        randomize_palette();
        return false;
    }
    return true;
}

void gloamjar_main() {
    field = Field{};
    print_instructions();
    while (pc::dos_read_key() == 0) {
    }
    fill_sat_table();
    // Allocated before the mode switch, so that the failure message is printed while the screen is
    // still in text mode.
    field.accum = heap::allocate<AccumBuffer>();
    if (!field.accum) {
        print("couldn't allocate accum buffer!\n");
        pc::exit_program(1);
    }
    fieldlib::set_mode_13h();
    pc::random_seed_from_clock();
    set_up_blobs();
    set_start_palette();
    field.screen = 0;
    build_falloff_table(field.screen, field.falloff);
    field.frame_counter = 0;

    bool ending = false;
    while (!ending) {
        draw_frame();
        if (pc::dos_key_waiting()) ending = act_on_key(pc::dos_read_key());
    }

    field.accum.reset();
    fieldlib::set_text_mode();
    print(kTitle);
}

const pc::Program program{"gloamjar", gloamjar_main, false};

}  // namespace gloamjar
