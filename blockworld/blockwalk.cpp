// blockwalk: start-up, world generation, palette, camera keys and the frame
// loop.  Text goes to the standard output, unbuffered, so the quadrant digit
// it writes each frame lands on the graphics screen at once.
#include "blockwalk.h"

#include "heap.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace blockwalk {

// Shared with the renderer: draw_world, draw_cell and the inline vertex and corner_height helpers
// reach the buffers through this object, so allocate_world must run before any of them.
World world;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kLeft = 75, kRight = 77, kPgUp = 73, kPgDn = 81, kUp = 72, kDown = 80;

void print(const char* text) { pc::print(1, text); }

void print_help() {
    print("\nKeys are:\n");
    print("  left, right arrow keys      rotate camera about origin\n");
    print("  PgUp, PgDn                  change camera's angle of elevation\n");
    print("  up, down arrow keys         move forward or backward\n");
    print("  ESC                         quit (duh)\n");
    print("\n");
    print("Press a key to begin\n");
}

// Both ends are inclusive and are clipped to the map, so a building near the edge loses its
// overhang: with c = 10 the range c - 17..c + 12 becomes rows 0..22. Only map 0 is written;
// build_world copies it to the other corners.
void fill_rectangle(int row_from, int row_to, int col_from, int col_to, uint8_t height) {
    if (row_from < 0) row_from = 0;
    if (col_from < 0) col_from = 0;
    if (row_to >= kMapSize) row_to = kMapSize - 1;
    if (col_to >= kMapSize) col_to = kMapSize - 1;
    for (int row = row_from; row <= row_to; ++row)
        for (int col = col_from; col <= col_to; ++col) corner_height(0, row, col) = height;
}

// A building's centre line from one draw: 1..150.
int building_centre() {
    // Draws 0..1499 give offsets -75.0..74.9. Truncation toward zero folds the 19 draws 741..759
    // into centre 75, while 150 comes from draw 0 alone.
    const float offset = float(double(pc::random_below(1500)) * 0.1 - 75.0);
    return 75 - int(std::trunc(offset));
}

// Sets two corners of one cell, which tilts or steps its top. The draws run column, row, kind,
// height 10..29; another order would give another world from the same seed.
void raise_speckle() {
    const int col = int(pc::random_below(kMapSize));
    const int row = int(pc::random_below(kMapSize));
    const int kind = int(pc::random_below(4));
    const uint8_t v = uint8_t(10 + pc::random_below(20));
    uint8_t& h00 = corner_height(0, row, col);
    switch (kind) {
    case 0: h00 = v; corner_height(2, row, col) = h00; break;
    case 1: h00 = v; corner_height(1, row, col) = h00; break;
    case 2: corner_height(1, row, col) = v; corner_height(3, row, col) = h00; break;
    default: corner_height(2, row, col) = v; corner_height(3, row, col) = h00; break;
    }
}

// Waits until a key is waiting, then reads one key code without echo.
uint8_t wait_and_read_key() {
    while (!pc::dos_key_waiting()) {
    }
    return pc::dos_read_key();
}

// Brings yaw into 0..2 pi, the range view_quadrant_of expects, and pitch into 0.44..0.9. The
// starting pitch of 0.32 therefore becomes 0.44 before the first frame is projected.
void keep_camera_in_range(CameraState& camera) {
    while (camera.yaw > 2 * kPi) camera.yaw = float(camera.yaw - 2 * kPi);
    while (camera.yaw < 0) camera.yaw = float(camera.yaw + 2 * kPi);
    if (camera.pitch < 0.44) camera.pitch = 0.44f;
    if (camera.pitch > 0.9) camera.pitch = 0.9f;
}

// At yaw 0 a forward step of 0.5 adds 0.5 to camx; at a quarter turn it takes 0.5 from camz
// instead.
void step_camera(CameraState& camera, double forward) {
    camera.camx = float(camera.camx + forward * std::cos(double(camera.yaw)));
    camera.camz = float(camera.camz - forward * std::sin(double(camera.yaw)));
}

// Reads the frame's key and acts on it; returns the code read last.
uint8_t read_and_act(CameraState& camera) {
    uint8_t key = wait_and_read_key();
    // A zero announces an extended key whose code follows in a second read. That code also passes
    // through the letter switch below, but none of the six arrow and page codes equals x, X, y or
    // Y, so those keys act once.
    if (key == 0) {
        key = pc::dos_read_key();
        switch (key) {
        case kLeft: camera.yaw = float(camera.yaw + 0.1); break;
        case kRight: camera.yaw = float(camera.yaw - 0.1); break;
        case kPgUp: camera.pitch = float(camera.pitch + 0.03); break;
        case kPgDn: camera.pitch = float(camera.pitch - 0.03); break;
        case kUp: step_camera(camera, 0.5); break;
        case kDown: step_camera(camera, -0.5); break;
        default: break;
        }
    }
    switch (key) {
    case 'x': camera.camx = float(camera.camx - 0.2); break;
    case 'X': camera.camx = float(camera.camx + 0.2); break;
    case 'y': camera.camz = float(camera.camz - 0.2); break;
    case 'Y': camera.camz = float(camera.camz + 0.2); break;
    default: break;
    }
    return key;
}

// The camera is clamped before the quadrant is taken from it, and the finished picture is copied
// only after the retrace wait, so no half-drawn frame is shown.
void draw_frame() {
    vgalib::clear_buffer(*world.back_buffer);
    keep_camera_in_range(world.camera);
    world.view_quadrant = view_quadrant_of(world.camera.yaw);
    draw_world(world.camera, world.view_quadrant);
    vgalib::wait_retrace();
    vgalib::blit_to_screen(*world.back_buffer);
    char digit[16];
    // bench_frames counts frames by finding these three backspaces in the output, so the two must
    // change together.
    std::snprintf(digit, sizeof digit, "\b\b\b%u", unsigned(world.view_quadrant));
    print(digit);
}

}  // namespace

void allocate_world() {
    world.back_buffer = heap::allocate_or_abort<vgalib::FrameBuffer>();
    world.heights = heap::allocate_or_abort<CornerHeightMaps>();
    world.grid = heap::allocate_or_abort<ProjectedGrid>();
}

// Later rectangles overwrite earlier ones, so their order is the shape. For c = b = 75, cell (75,
// 75) goes 25, 10, 25, 5, 5, 0 and ends at 15.
void raise_building(int c, int b) {
    fill_rectangle(c - 17, c + 12, b - 19, b + 12, 25);
    fill_rectangle(c - 13, c + 12, b - 13, b + 12, 10);
    fill_rectangle(c - 7, c + 6, b - 7, b + 6, 25);
    fill_rectangle(c - 1, c, b - 12, b + 11, 5);
    fill_rectangle(c - 12, c + 11, b - 1, b, 5);
    fill_rectangle(c - 3, c + 5, b - 3, b + 3, 0);
    fill_rectangle(c - 2, c - 1, b - 2, b - 1, 25);
    fill_rectangle(c - 1, c, b - 1, b, 15);
    fill_rectangle(c - 1, c - 1, b - 1, b - 1, 5);
}

void build_world() {
    HeightMap& ground = world.heights->map[0];
    ground.fill(0);
    for (int n = 0; n < 50; ++n) {
        const int c = building_centre();
        const int b = building_centre();
        raise_building(c, b);
    }
    // Equal corners make every cell flat. The speckles must come after this copy, which would
    // otherwise overwrite what they put in maps 1 to 3.
    for (int m = 1; m < 4; ++m) world.heights->map[size_t(m)] = ground;
    for (int n = 0; n < 600; ++n) raise_speckle();
}

void set_palette() {
    // The DAC takes 6-bit levels, hence i / 4. The next two loops replace entries 0..127, so this
    // ramp lasts only from 128 up.
    for (int i = 0; i < 256; ++i) vgalib::set_dac(uint8_t(i), uint8_t(i / 4), uint8_t(i / 4), uint8_t(i / 4));
    for (int i = 0; i < 64; ++i)
        vgalib::set_dac(uint8_t(i), uint8_t(std::trunc(0.123 * i + 10)), uint8_t(std::trunc(0.68 * i + 10)),
                        uint8_t(std::trunc(0.11 * i + 5)));
    for (int j = 0; j < 64; ++j) vgalib::set_dac(uint8_t(64 + j), uint8_t(j), uint8_t(j), uint8_t(j));
    // Entries 50 and 51 are the wall colours in draw_cell. Tops reach at most 4 + 29 + 15 = 48, so
    // they never share them.
    vgalib::set_dac(50, 40, 20, 0);
    vgalib::set_dac(51, 30, 15, 0);
    vgalib::set_dac(1, 15, 7, 0);
    vgalib::set_dac(7, 63, 63, 63);
}

// Each quadrant is centred on an axis, so quadrant 1 spans the wrap at 0. A yaw of 0.8 is just
// past pi / 4 and gives 2. The result picks the painter order and the cell frame.
int view_quadrant_of(float yaw) {
    if (yaw < kPi / 4 || yaw > 7 * kPi / 4) return 1;
    if (yaw < 3 * kPi / 4) return 2;
    if (yaw < 5 * kPi / 4) return 3;
    return 4;
}

void blockwalk_main() {
    // Clears what an earlier run in the same process left behind, as when bench_frames repeats the
    // program.
    world = {};
    world.camera = CameraState{0.0f, 0.0f, 0.0f, 0.32f};
    world.last_key = 0;                        // anything but Esc: the loop is entered
    allocate_world();
    pc::random_seed_from_clock();
    print_help();
    wait_and_read_key();
    build_world();
    vgalib::set_mode_13h();
    set_palette();

    while (world.last_key != kEsc) {
        draw_frame();
        uint8_t key = read_and_act(world.camera);
        // Keys typed while the frame was drawn are dropped; the last one
        // decides whether the loop ends.
        while (pc::dos_key_waiting()) key = pc::dos_read_key();
        world.last_key = key;
    }

    vgalib::set_text_mode();
    print("Preliminary game engine for QAMD / Tobren Vallorm / Release 3\n\n");
    char coords[160];
    std::snprintf(coords, sizeof coords, "Player coords were: (%5.3f, %5.3f)\n", double(world.camera.camx),
                  double(world.camera.camz));
    print(coords);
    world.back_buffer.reset();
    world.heights.reset();
    world.grid.reset();
}

const pc::Program program{"blockwalk", blockwalk_main, false};

}  // namespace blockwalk
