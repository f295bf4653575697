/*
 * Draws a box under a moving camera and colours a pixel by the two points where its ray hits
 * triangles. run_viewer resets the shared state, builds the scene and hands draw_frame to the
 * frame loop. A frame moves the camera, sets up the triangles and traces the window by the fast or
 * the plain path; both end in two_hit_colour and a write to video memory.
 */
#include "two_hits.h"

#include "fast_trace.h"
#include "pc.h"
#include "vgatime.h"
#include "viewer.h"

namespace two_hits {

static_assert(kVertices <= raycast::kMaxVertices && kTriangles <= raycast::kMaxTriangles);

using raycast::camera;
using raycast::mesh;
using raycast::plane;
using raycast::Vec3;
using viewer::view;

namespace {

// The box centre, which the camera circles and looks at.
constexpr Vec3 kCentre{5, 5, 5};

}  // namespace

// Solves each triangle's plane for the factor d along the ray. Hits are stored in triangle order,
// so first can be the farther one; a third hit only raises count, and two_hit_colour then gives 0.
Hits collect_hits(float px, float py, float pz) {
    const Vec3 r = raycast::ray_towards(px, py, pz), eye = camera.eye;
    const float near_limit = camera.screen_distance;
    Hits hits{0, {}, {}, r};
    const int count = mesh.triangle_count <= kTriangles ? mesh.triangle_count : kTriangles;
    for (int t = 1; t <= count; ++t) {
        const raycast::TrianglePlane& p = plane[t];
        const float den = p.nx * r.x + p.ny * r.y + p.nz * r.z;
        if (den == 0.0f) continue;
        const float d = raycast::plane_eye_term(t) / den;
        if (!(near_limit < d && d < kFarLimit)) continue;
        const Vec3 q{eye.x + d * r.x, eye.y + d * r.y, eye.z + d * r.z};
        if (!raycast::inside_triangle(q.x, q.y, q.z, t)) continue;
        ++hits.count;
        if (hits.count == 1) hits.first = q;
        else if (hits.count == 2) hits.second = q;
    }
    return hits;
}

uint8_t two_hit_colour(const Hits& hits, HitColour colour) { return hits.count == 2 ? colour(hits) : 0; }

namespace {

// The frame and pixel callbacks take no config argument, so they find it here. It points at the
// caller's Viewer, which must live until the frames end.
const Viewer* active;

void put_plain_pixel(uint16_t offset, float px, float py, float pz) {
    pc::video()[offset] = two_hit_colour(collect_hits(px, py, pz), active->colour);
}

constexpr fast_trace::Trace kFastTrace{fast_trace::Search::two_hits, fast_trace::Sides::sign, kFarLimit, kTriangles,
                                       nullptr};

void put_fast_pixel(uint16_t offset, const fast_trace::RayResult& result) {
    pc::video()[offset] = two_hit_colour(result.hits, active->colour);
}

void draw_frame() {
    camera.camera_roll += 1.0f / 15;
    camera.camera_angle_z += 1.0f / 17;
    camera.camera_angle_y += 0.05f;
    camera.camera_angle_x += 1.0f / 18;
    raycast::view_dir_from_angles();
    const float k = active->camera_distance;
    // With direction (0, 0, -1) and distance 20 the eye stands at (5, 5, 25), facing the centre.
    camera.eye = Vec3{kCentre.x - k * camera.view_direction.x, kCentre.y - k * camera.view_direction.y,
                      kCentre.z - k * camera.view_direction.z};
    raycast::setup_triangles();
    if (*active->fast_path) fast_trace::draw_window(kFastTrace, put_fast_pixel);
    else viewer::map_pixels(put_plain_pixel);
}

}  // namespace

void run_viewer(const Viewer& config) {
    active = &config;
    raycast::reset_core();
    viewer::view = {};
    vgatime::stopwatch = {};

    pc::random_seed_from_clock();
    camera.screen_distance = config.screen_distance;
    view.window_width = 49;
    view.window_height = 42;
    vgatime::vga_mode_13h();
    raycast::add_box(kCentre.x, kCentre.y, kCentre.z, 10);
    // Must follow the clearing of view, which would wipe the row table that this fills.
    config.init_palette();
    viewer::set_window_geometry();
    vgatime::vga_set_colour(1, 0, 0, 0);
    viewer::run_frames(draw_frame);
    vgatime::vga_text_mode();
    viewer::write_exit_report(viewer::kVersionLine, viewer::kNextUpLine);
}

}  // namespace two_hits
