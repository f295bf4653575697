// murkbeads: the charges, the ray march through their field, shading and
// the frame loop.  Text goes to the standard output.
#include "murkbeads.h"

#include "fieldlib.h"
#include "heap.h"

#include <cmath>

namespace murkbeads {

Scene scene;

namespace {

using fieldlib::trunc_in_range;

constexpr int kLeft = -kWidth / 2, kRight = kWidth / 2 - 1;      // -12..11
constexpr int kTop = -kHeight / 2, kBottom = kHeight / 2 - 1;    // -20..19
constexpr uint8_t kNothingMet = 15;

int draw() { return int(pc::random_below(100)); }

float draw_q() { return float(draw() / 100.0 + 1); }
// Draws of 0 to 99 put z in -4..3.92, inside the ray's -5..5.
float draw_z() { return float((10.0 * draw() / 100 - kDepth / 2.0) * 0.8); }

// The field at depth z from the squared distances across of every charge.
// A charge at distance 0 adds nothing: its term has no value.
float field_at(const std::array<float, kCharges>& across, float z) {
    float pot = 0;
    for (size_t k = 0; k < scene.charge.size(); ++k) {
        const float dz = z - scene.charge[k].z;
        const float distance2 = across[k] + dz * dz;
        if (distance2 != 0) pot = pot + scene.charge[k].q / distance2;
    }
    return pot;
}

size_t window_offset(int px, int py) { return size_t((py + 100) * 320 + px + 160); }

}  // namespace

float vec3_length(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

// Finds where the ray meets a strong field by stepping z, then sums the field and a direction at
// the point reached. The x and y distances do not change along the ray, so their squares are
// formed once.
void field_ray_march(float x, float y, float& pot, float& nx, float& ny, float& nz) {
    std::array<float, kCharges> across;
    for (size_t k = 0; k < scene.charge.size(); ++k) {
        const float ex = x - scene.charge[k].x, ey = y - scene.charge[k].y;
        across[k] = ex * ex + ey * ey;
    }
    float z = -kDepth / 2;
    pot = 0;
    while (z < kDepth / 2 && pot < 0.05) {
        z = float(z + 0.7);
        pot = field_at(across, z);
        // A weak field allows a longer stride: at pot 0 it adds 25 and leaves the box at once, at
        // 0.03 about 3.6. Since z moves after pot was taken, the field is summed again below.
        if (pot < 0.035) z = float(z + 2.5 / (20 * pot + 0.1));
    }

    pot = 0;
    nx = ny = nz = 0;
    for (const Charge& c : scene.charge) {
        float dx = x - c.x, dy = y - c.y, dz = z - c.z;
        // Taken before vec3_normalize, which overwrites dx, dy and dz. Each unit vector points
        // away from its charge and counts by that charge's share of the field.
        const float distance2 = dx * dx + dy * dy + dz * dz;
        if (distance2 == 0) continue;
        const float w = c.q / distance2;
        pot = pot + w;
        fieldlib::vec3_normalize(dx, dy, dz);
        nx = nx + w * dx;
        ny = ny + w * dy;
        nz = nz + w * dz;
    }
}

uint8_t shade(float x, float y) {
    float pot, nx, ny, nz;
    field_ray_march(x, y, pot, nx, ny, nz);
    if (pot < 0.05) return kNothingMet;
    fieldlib::vec3_normalize(nx, ny, nz);
    const Vec3& light = scene.light_dir;
    float s = nx * light.x + ny * light.y + nz * light.z;
    // Both vectors are scaled to length 1, so s is a cosine: negative on faces turned from the
    // light, above 1 by rounding alone. 0.5 gives colour 105.
    if (s < 0) s = 0;
    if (s > 1) s = 1;
    return uint8_t(trunc_in_range(210 * s, 0, 210));
}

void set_up_charges() {
    for (Charge& c : scene.charge) {
        c.q = draw_q();
        c.vy = float((10.0 * draw() / 100 + 10) / 20);
        c.x = float((25.0 * draw() / 100 - kWidth / 2.0) * 0.8);
        c.y = float((40.0 * draw() / 100 - kHeight / 2.0) * 2);
        c.z = draw_z();
    }
}

void set_light_dir() {
    scene.light_dir = Vec3{-0.4f, 0.15f, -1.0f};
    fieldlib::vec3_normalize(scene.light_dir.x, scene.light_dir.y, scene.light_dir.z);
}

void set_palette() {
    for (int i = 0; i < 256; ++i) {
        // Green rises with the square, so dim shades lean to purple: index 105 gives 26, 10, 26
        // and index 210 gives 52, 43, 52.
        const double eighth = i / 32.0;
        fieldlib::set_dac(uint8_t(i), uint8_t(i / 4), uint8_t(trunc_in_range(eighth * eighth, 0, 63)),
                          uint8_t(i / 4));
    }
}

void move_charges() {
    for (Charge& c : scene.charge) {
        // Charges come back at the top faster than they started: a draw of 50 gives 1.25 a frame
        // here and 0.75 in set_up_charges.
        if (c.y > kHeight) {
            c.q = draw_q();
            c.vy = float((10.0 * draw() / 100 + 10) / 12);
            c.x = float((25.0 * draw() / 100 - kWidth / 3.0) * 0.8);
            c.z = draw_z();
            c.y = -kHeight;
        }
        c.y = c.y + c.vy;
    }
}

void trace_window() {
    fieldlib::FrameBuffer& buffer = *fieldlib::back_buffer;
    // Mode 13h pixels are taller than wide by 1.2 on a 4:3 display, so rows are spaced 1.2 apart:
    // row -20 is traced at y -24.
    for (int px = kLeft; px <= kRight; ++px)
        for (int py = kTop; py <= kBottom; ++py) buffer[window_offset(px, py)] = shade(float(px), float(1.2 * py));
}

// Runs after the whole window is traced, so a slow trace does not show half drawn.
void show_window() {
    const fieldlib::FrameBuffer& buffer = *fieldlib::back_buffer;
    for (int px = kLeft; px <= kRight; ++px)
        for (int py = kTop; py <= kBottom; ++py)
            fieldlib::put_pixel(int16_t(px + 160), int16_t(py + 100), buffer[window_offset(px, py)]);
}

void murkbeads_main() {
    scene = {};
    fieldlib::back_buffer = heap::allocate_or_abort<fieldlib::FrameBuffer>();
    fieldlib::clear_back_buffer();
    fieldlib::set_mode_13h();
    pc::random_seed_from_clock();
    set_up_charges();
    set_light_dir();
    // Comes after set_mode_13h, because a BIOS mode set reloads the DAC.
    set_palette();
    while (!pc::dos_key_waiting()) {
        move_charges();
        trace_window();
        show_window();
    }
    fieldlib::set_text_mode();
    pc::print(1, "Electric Field Murkbeads v0.2, Tobren K. Vallorm, 10/97, built with GCC\n");
}

const pc::Program program{"murkbeads", murkbeads_main, false};

}  // namespace murkbeads
