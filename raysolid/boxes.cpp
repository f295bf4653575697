/*
 * Animates three boxes about one centre, each turning in its own way while the camera and the
 * light move too. raysolid_boxes_main resets the shared state, sets the video mode, builds the
 * mesh and its tables, then lets viewer::run_frames call draw_frame. Each frame turns the
 * vertices, advances the angles and traces the window pixel by pixel, on the fast path or the
 * plain one.
 */
#include "boxes.h"

#include "fast_trace.h"
#include "raycast.h"
#include "vgatime.h"
#include "viewer.h"

namespace raysolid_boxes {

BoxState boxes;
bool fast_path = true;

using raycast::camera;
using raycast::mesh;
using viewer::view;

namespace {

void program_palette() {
    using vgatime::vga_set_colour;
    // Four colour ramps, at slots 2..63, 64..127, 128..191 and 192..255; the base colours 1, 65
    // and 193 in build_scene point near the start of three of them.
    for (int16_t i = 2; i <= 63; ++i) vga_set_colour(i, int16_t(i / 4 + 9), int16_t(i / 4 + 5), int16_t(i / 4 + 7));
    for (int16_t j = 0; j <= 63; ++j)
        vga_set_colour(int16_t(64 + j), int16_t(j / 2 + 10), int16_t(j / 3 + 10), int16_t(j / 4 + 10));
    for (int16_t j = 0; j <= 63; ++j) vga_set_colour(int16_t(128 + j), 0, j, 0);
    for (int16_t j = 0; j <= 63; ++j) vga_set_colour(int16_t(192 + j), int16_t(j / 6 + 5), int16_t(j / 3), int16_t(j / 5));
}

void build_scene() {
    raycast::add_box(0, 0, 0, 7.0f);
    raycast::add_box(0, 0, 0, 7.0f);
    raycast::add_box(0, 0, 0, 7.2f);
    // Narrows all three boxes in x and y but not in z. Vertices count from 1, eight to a box, the
    // same ranges that draw_frame rotates.
    for (int i = 1; i <= 24; ++i) {
        mesh.vx[i] *= 0.8f;
        mesh.vy[i] *= 0.8f;
    }
    for (int t = 1; t <= 36; ++t) mesh.base_colour[t] = t <= 12 ? 1 : t <= 24 ? 65 : 193;
}

void put_traced_pixel(uint16_t offset, float px, float py, float pz) {
    pc::video()[offset] = raycast::trace_pixel(px, py, pz);
}

// trace_pixel's search and shade on the fast path.
constexpr fast_trace::Trace kFastTrace{fast_trace::Search::nearest, fast_trace::Sides::sign, raycast::kFarLimit,
                                       raycast::kTraceTriangles, nullptr};

void put_fast_pixel(uint16_t offset, const fast_trace::RayResult& result) {
    pc::video()[offset] = raycast::shade_nearest(result.best);
}

void draw_frame() {
    const BoxState& b = boxes;
    // The turns use the angles as the last frame left them; the steps come afterwards. Mixing and
    // scaling the three spins keeps the boxes from turning alike.
    raycast::rotate_vertex_range(b.spin_p, b.spin_q, b.spin_r, 1, 8);
    raycast::rotate_vertex_range(0.9f * b.spin_q, b.spin_r - 0.3f, 0.7f * b.spin_p, 9, 16);
    raycast::rotate_vertex_range(0.7f * b.spin_r, 1.15f * b.spin_p, 2.0f - b.spin_q, 17, 24);
    boxes.spin_p -= 1.0f / 22;
    boxes.spin_q += 1.0f / 14;
    boxes.spin_r += 1.0f / 12;
    camera.camera_roll += 1.0f / 15;
    camera.camera_angle_z += 1.0f / 7;
    camera.camera_angle_y += 0.1f;
    camera.camera_angle_x += 0.125f;
    raycast::view_dir_from_angles();
    // Puts the eye behind the origin along the view direction, so that it keeps facing the boxes:
    // a screen distance of 2 gives a factor of -24. The view direction must be renewed first.
    const float away = -12.0f * camera.screen_distance;
    camera.eye = raycast::Vec3{away * camera.view_direction.x, away * camera.view_direction.y,
                               away * camera.view_direction.z};
    // The same steps as the camera's, so the light's angles keep their starting offsets from it.
    camera.light_angle_z += 1.0f / 7;
    camera.light_angle_y += 0.1f;
    camera.light_angle_x += 0.125f;
    raycast::light_dir_from_angles();
    // Comes after the vertices, eye and light are in place for this frame, and before any pixel is
    // traced.
    raycast::setup_triangles();
    if (fast_path) fast_trace::draw_window(kFastTrace, put_fast_pixel);
    else viewer::map_pixels(put_traced_pixel);
}

}  // namespace

// Called after build_scene, so that the source vertices are kept with the 0.8 narrowing already
// done.
void init_scene_tables() {
    raycast::keep_source_vertices();
    program_palette();
    viewer::fill_row_offsets();
}

void raysolid_boxes_main() {
    boxes = {};
    raycast::reset_core();
    viewer::view = {};
    vgatime::stopwatch = {};

    pc::random_seed_from_clock();
    // Set after the resets above, which would otherwise wipe these values.
    camera.screen_distance = 2.0f;
    view.window_width = 49;
    view.window_height = 42;
    // The mode is set before the palette is programmed, since a VGA mode set loads the default
    // colours.
    vgatime::vga_mode_13h();
    build_scene();
    init_scene_tables();
    viewer::set_window_geometry();
    camera.light_angle_x = 3.1416f;
    viewer::run_frames(draw_frame);
    vgatime::vga_text_mode();
    viewer::write_exit_report(viewer::kVersionLine, viewer::kNextUpLine);
}

const pc::Program program{"raysolid_boxes", raysolid_boxes_main, true};

}  // namespace raysolid_boxes
