/*
 * Turns the cube a step per frame, rebuilds its triangle data, then colours the window by the
 * nearest face hit, blended with older screen bytes. The plain path goes pixel by pixel through
 * put_traced_pixel and trace_nearest; the fast one gives fast_trace the same edge lines and far
 * limit. Both read edge_real, so setup_triangles has to fill it before any ray is traced. The main
 * routine resets the shared mesh, camera and view before building the scene.
 */
#include "cube.h"

#include "fast_trace.h"
#include "raycast.h"
#include "vgatime.h"
#include "viewer.h"

#include <algorithm>
#include <cmath>

namespace raysolid_cube {

CubeState cube;
// Triangles and edges both count from 1, hence the extra element in each dimension.
RealEdgeLine edge_real[kTriangles + 1][4];
bool fast_path = true;

static_assert(kVertices <= raycast::kMaxVertices && kTriangles <= raycast::kMaxTriangles);

using raycast::camera;
using raycast::mesh;
using viewer::view;

namespace {

// The trail writer's reach: one column right of the window, two rows below.
constexpr int kTrailRight = 1, kTrailBelow = 2;
// Mode 13h has 320 bytes a row.
constexpr uint16_t kTwoRows = 640;

}  // namespace

void add_coloured_cube(float cx, float cy, float cz, float d) {
    // Read before the box is appended, so it is the number of the first new triangle.
    const int first = mesh.triangle_count + 1;
    raycast::append_box(cx, cy, cz, d, [] { return 0.0; });
    // One colour a face, two triangles each: 13, 18, 23, 28, 33, 38.
    for (int k = 1; k <= 12; ++k) mesh.base_colour[first + k - 1] = uint8_t((k - 1) / 2 * 5 + 13);
}

void setup_edge_real(int e, int t, float ua, float va, float ub, float vb, float ug, float vg) {
    RealEdgeLine& line = edge_real[t][e];
    raycast::edge_line(ua, va, ub, vb, line.slope, line.intercept);
    line.side = line.slope * ug + line.intercept - vg;
}

bool inside_triangle_real(float x, float y, float z, int t) {
    float u, v;
    raycast::project(raycast::plane[t].axis, x, y, z, u, v);
    for (int e = 1; e <= 3; ++e) {
        const RealEdgeLine& line = edge_real[t][e];
        const float s = line.slope * u + line.intercept - v;
        // Positive only when the point lies on the centroid's side: with side -2, s = -0.5 passes
        // and s = 0.5 fails. A point on the edge, a side of 0 and a NaN all count as outside.
        if (!(s * line.side > 0.0f)) return false;
    }
    return true;
}

int trace_nearest(float px, float py, float pz) {
    return raycast::nearest_hit<kTriangles + 1, inside_triangle_real>(raycast::ray_towards(px, py, pz), kFarLimit);
}

void init_cube_tables() {
    raycast::keep_source_vertices();
    viewer::fill_row_offsets();
    using vgatime::vga_set_colour;
    // The trail averages colour numbers, not colours; averages of numbers in this ramp stay in it,
    // and it holds all the face colours.
    for (int16_t i = 0; i <= 63; ++i) {
        // The root lifts the dark end: 1 gives 8 and 16 gives 32, while 63 gives 63.498, rounded
        // to 63, the DAC's highest level.
        const auto level = int16_t(std::nearbyint(std::sqrt(double(i)) * 8));
        vga_set_colour(i, level, level, i);
    }
    for (int16_t j = 0; j <= 63; ++j) vga_set_colour(int16_t(64 + j), j, 0, 0);
    for (int16_t j = 0; j <= 63; ++j) vga_set_colour(int16_t(128 + j), 0, j, 0);
    for (int16_t j = 0; j <= 63; ++j) vga_set_colour(int16_t(192 + j), 0, 0, j);
}

namespace {

// A brighter colour shows at once; a darker one fades in a quarter at a
// time.  The blend wraps in 8 bits, the comparison is signed.
uint8_t trail_colour(uint8_t old, uint8_t colour) {
    // Seen as signed, 200 is -56, so a colour of 38 replaces it at once.
    const bool brighter = int8_t(colour) > int8_t(old);
    // From 38 towards 0 the steps are 28, 21, 15; rounding down lets the fade reach 0. An old 100
    // with colour 0 sums to 300, wraps to 44 and gives 11.
    return brighter ? colour : uint8_t(uint8_t(3 * old + colour) >> 2);
}

}  // namespace

void put_trail_pixel(uint16_t offset, uint8_t colour) {
    uint8_t* video = pc::video();
    // Reading at +640 and writing at +1 carries old trails two rows up and one column right each
    // frame.
    video[uint16_t(offset + 1)] = trail_colour(video[uint16_t(offset + kTwoRows)], colour);
}

namespace {

void put_traced_pixel(uint16_t offset, float px, float py, float pz) {
    put_trail_pixel(offset, mesh.base_colour[trace_nearest(px, py, pz)]);
}

// The fast path traces the tiles in any order.  Every byte the trail reads
// (two rows below the pixel) is one the rows traced before it in the plain
// order have not written yet, so it reads them from the screen as it was
// before the frame.
uint8_t before[pc::kVideoSize];

// pack_frame passes e from 1 to 3, which matches edge_real's numbering.
void real_edge(int t, int e, float& slope, float& intercept, float& side) {
    const RealEdgeLine& line = edge_real[t][e];
    slope = line.slope;
    intercept = line.intercept;
    side = line.side;
}

constexpr fast_trace::Trace kFastTrace{fast_trace::Search::nearest, fast_trace::Sides::real, kFarLimit, kTriangles,
                                       real_edge};

// Pool threads call this at the same time, so it writes just its own pixel's byte and reads
// `before`, not the live screen. A ray without a hit has best 0 and takes base_colour[0].
void put_fast_pixel(uint16_t offset, const fast_trace::RayResult& result) {
    pc::video()[uint16_t(offset + 1)] =
        trail_colour(before[uint16_t(offset + kTwoRows)], mesh.base_colour[result.best]);
}

void draw_frame() {
    // Uses the angles before they are stepped, so the first frame shows the cube at angle 0.
    raycast::rotate_vertex_range(cube.cube_angle_x, cube.cube_angle_y, cube.cube_angle_z, 1, mesh.vertex_count);
    cube.cube_angle_x += 1.0f / 15;
    cube.cube_angle_y += 1.0f / 7;
    cube.cube_angle_z += 0.1f;
    raycast::setup_triangles(setup_edge_real);
    if (fast_path) {
        // Has to finish before the first tile writes to the screen.
        std::copy(pc::video(), pc::video() + pc::kVideoSize, before);
        fast_trace::draw_window(kFastTrace, put_fast_pixel);
    } else {
        viewer::map_pixels(put_traced_pixel);
    }
}

void perspective_key(uint8_t key) {
    if (key == 'P') camera.screen_distance -= 0.2f;
    else if (key == 'p') camera.screen_distance += 0.2f;
    else return;
    // Puts the eye on the view axis through the origin, where the cube is centred: a distance of
    // 1.8 gives -9 times the view direction. Until the first key press the eye keeps its starting
    // place off that rule.
    const float away = -5.0f * camera.screen_distance;
    camera.eye = raycast::Vec3{away * camera.view_direction.x, away * camera.view_direction.y,
                               away * camera.view_direction.z};
}

}  // namespace

void raysolid_cube_main() {
    cube = {};
    raycast::reset_core();
    viewer::view = {};
    vgatime::stopwatch = {};
    for (auto& edges : edge_real)
        for (auto& e : edges) e = {};

    camera.screen_distance = 2.0f;
    view.window_width = 42;
    view.window_height = 36;
    view.reach_right = kTrailRight;
    view.reach_below = kTrailBelow;
    vgatime::vga_mode_13h();
    // The cube comes before init_cube_tables, which keeps the source vertices.
    add_coloured_cube(0, 0, 0, 3.0f);
    init_cube_tables();
    viewer::set_window_geometry();
    camera.eye = raycast::Vec3{-2.0f / 3, 1.0f, 12.0f};
    raycast::view_dir_from_angles();
    viewer::run_frames(draw_frame, perspective_key);
    vgatime::vga_text_mode();
    viewer::write_exit_report("v1.2/TV/NP/96", "Next up : lighting.");
}

const pc::Program program{"raysolid_cube", raysolid_cube_main, true};

}  // namespace raysolid_cube
