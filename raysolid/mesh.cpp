/*
 * Runs a viewer for a mesh read from a text file. raysolid_mesh_main clears the shared state,
 * loads the mesh, fills the palette and row tables, sets the camera and gives draw_frame to
 * viewer::run_frames. A frame turns the vertices, moves the light, rebuilds the plane and edge
 * tables and then traces, since the trace reads them all. The plain and the fast path must be
 * given the same limits to draw the same picture.
 */
#include "mesh.h"

#include "dos.h"
#include "fast_trace.h"
#include "raycast.h"
#include "vgatime.h"
#include "viewer.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace raysolid_mesh {

MeshState spin;
bool fast_path = true;

static_assert(kVertices <= raycast::kMaxVertices && kTriangles <= raycast::kMaxTriangles);
// 250 vertices make at most 83 triangles, so a mesh loaded into empty arrays fits the 90.
static_assert(kVertices / 3 <= kTriangles);

using raycast::camera;
using raycast::mesh;
using viewer::view;

namespace {

// Call sites of the runtime error reports.
constexpr uint16_t kOpenSite = 1, kCountSite = 2, kCoordinateSite = 3;

// A real stored as a single: beyond its range it is an infinity.
float as_single(double value) {
    // Checked before the cast because converting a double beyond float's range is undefined; a NaN
    // fails both comparisons and stays NaN.
    if (value > double(FLT_MAX)) return std::numeric_limits<float>::infinity();
    if (value < -double(FLT_MAX)) return -std::numeric_limits<float>::infinity();
    return float(value);
}

// One number of its own line: the rest of the line is skipped.
float read_coordinate(pc::dos::File file) {
    pc::dos::Fault fault;
    const double value = pc::dos::text_read_real(file, fault);
    pc::dos::runtime_error_if(fault, kCoordinateSite);
    pc::dos::text_skip_line(file);
    return as_single(value);
}

}  // namespace

// Appends behind whatever the mesh already holds: the file's first vertex lands at first_vertex +
// 1.
void load_raw_mesh() {
    const int first_vertex = mesh.vertex_count, first_triangle = mesh.triangle_count;
    pc::dos::File file;
    pc::dos::runtime_error_if(pc::dos::open_input(kMeshFile, file), kOpenSite);
    pc::dos::Fault fault;
    const int32_t n = pc::dos::text_read_integer(file, fault);
    pc::dos::runtime_error_if(fault, kCountSite);
    pc::dos::text_skip_line(file);
    // A count beyond the arrays reads as many vertices as they hold.
    const int count = n <= 0 ? 0 : n < kVertices - first_vertex ? int(n) : kVertices - first_vertex;
    for (int i = 1; i <= count; ++i) {
        const int v = first_vertex + i;
        mesh.vz[v] = read_coordinate(file);
        mesh.vy[v] = read_coordinate(file);
        mesh.vx[v] = read_coordinate(file);
    }
    pc::dos::close(file);
    // Integer division drops an incomplete last triple: 8 vertices make 2 triangles, with corners
    // 1, 2, 3 and 4, 5, 6, and vertices 7 and 8 belong to none.
    for (int j = 1; j <= count / 3; ++j) {
        const int t = first_triangle + j;
        mesh.corner_a[t] = uint8_t(first_vertex + 3 * j - 2);
        mesh.corner_b[t] = uint8_t(first_vertex + 3 * j - 1);
        mesh.corner_c[t] = uint8_t(first_vertex + 3 * j);
    }
    mesh.vertex_count = int16_t(first_vertex + count);
    mesh.triangle_count = int16_t(first_triangle + count / 3);
}

namespace {

// The colour of the nearest triangle hit (0: none): 20 steps of light.
uint8_t shade_mesh(int best) { return best == 0 ? 0 : raycast::lit_colour(best, 20.0f, 0); }

}  // namespace

uint8_t trace_pixel_mesh(float px, float py, float pz) {
    return shade_mesh(
        raycast::nearest_hit<kTriangles + 1, raycast::inside_triangle>(raycast::ray_towards(px, py, pz), kFarLimit));
}

void init_mesh_tables() {
    raycast::keep_source_vertices();
    using vgatime::vga_set_colour;
    for (int16_t i = 0; i <= 63; ++i) {
        // The root brightens the low entries: 3 gives 14, 23 gives 38, and 63 gives 63.498,
        // rounded to 63, the top VGA level.
        const auto grey = int16_t(std::nearbyint(std::sqrt(double(i)) * 8));
        vga_set_colour(i, grey, grey, grey);
    }
    for (int16_t i = 0; i <= 63; ++i) vga_set_colour(int16_t(64 + i), i, int16_t(i / 4), int16_t(i / 3));
    for (int16_t i = 0; i <= 63; ++i) vga_set_colour(int16_t(128 + i), 0, i, 0);
    for (int16_t i = 0; i <= 63; ++i) vga_set_colour(int16_t(192 + i), 0, 0, i);
    viewer::fill_row_offsets();
}

namespace {

// The window shows the trace's slot plus one: 1 where nothing is hit.
void put_traced_pixel(uint16_t offset, float px, float py, float pz) {
    // Base colour 2 and up to 20 steps give 2 to 22, stored as 3 to 23, so a face never takes the
    // background's entry 1.
    pc::video()[offset] = uint8_t(trace_pixel_mesh(px, py, pz) + 1);
}

constexpr fast_trace::Trace kFastTrace{fast_trace::Search::nearest, fast_trace::Sides::sign, kFarLimit, kTriangles,
                                       nullptr};

void put_fast_pixel(uint16_t offset, const fast_trace::RayResult& result) {
    pc::video()[offset] = uint8_t(shade_mesh(result.best) + 1);
}

void draw_frame() {
    // Turns from the source copies, so rounding does not build up over the frames. The spin steps
    // come afterwards: the first frame shows the mesh at angle 0, while the light has already
    // moved one step.
    raycast::rotate_vertex_range(spin.spin_p, spin.spin_q, spin.spin_r, 1, mesh.vertex_count);
    spin.spin_p -= 1.0f / 44;
    spin.spin_q += 1.0f / 28;
    spin.spin_r += 1.0f / 24;
    camera.light_angle_z += 1.0f / 14;
    camera.light_angle_y += 0.05f;
    camera.light_angle_x += 0.0625f;
    raycast::light_dir_from_angles();
    raycast::setup_triangles();
    if (fast_path) fast_trace::draw_window(kFastTrace, put_fast_pixel);
    else viewer::map_pixels(put_traced_pixel);
}

}  // namespace

void raysolid_mesh_main() {
    spin = {};
    raycast::reset_core();
    viewer::view = {};
    vgatime::stopwatch = {};

    camera.screen_distance = 2.0f;
    view.window_width = 28;
    view.window_height = 24;
    vgatime::vga_mode_13h();
    load_raw_mesh();
    for (int t = 1; t <= mesh.triangle_count; ++t) mesh.base_colour[t] = 2;
    init_mesh_tables();
    viewer::set_window_geometry();
    // Replaces the grey that init_mesh_tables gave entry 1, so it has to come later.
    vgatime::vga_set_colour(1, 20, 0, 5);
    // From z = 28, looking along -z, the limits 2 and 30 let the central ray hit between z = 26
    // and z = -2.
    camera.eye = raycast::Vec3{0, 0, 28};
    raycast::view_dir_from_angles();
    camera.light_angle_x = 1.5708f;
    raycast::light_dir_from_angles();
    viewer::run_frames(draw_frame);
    vgatime::vga_text_mode();
    viewer::write_exit_report(viewer::kVersionLine, viewer::kNextUpLine);
}

const pc::Program program{"raysolid_mesh", raysolid_mesh_main, true};

}  // namespace raysolid_mesh
