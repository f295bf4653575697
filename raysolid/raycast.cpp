/*
 * Holds the mesh, plane, edge and camera tables that the viewers share, and the arithmetic that
 * fills and reads them. rotate_vertex_range writes the turned vertices, setup_triangles derives
 * planes and edge lines from them, and nearest_hit uses plane_eye_term and inside_triangle to pick
 * the triangle that lit_colour shades. The tables do not refresh themselves: once vertices move,
 * setup_triangles has to run before the next trace. Entry 0 stays unused, as triangle 0 means no
 * hit.
 */
#include "raycast.h"

#include "pc.h"

#include <cmath>

namespace raycast {

MeshArrays mesh;
TrianglePlane plane[kMaxTriangles + 1];
EdgeLine edge[kMaxTriangles + 1][4];
CameraLight camera;

void reset_core() {
    mesh = {};
    for (auto& p : plane) p = {};
    for (auto& edges : edge)
        for (auto& e : edges) e = {};
    camera = {};
}

Rotation make_rotation(float a, float b, float c) {
    return Rotation{std::cos(a), std::sin(a), std::cos(b), std::sin(b), std::cos(c), std::sin(c)};
}

Vec3 rotate(const Rotation& r, Vec3 p) {
    Vec3 out;
    rotate_point(r, p.x, p.y, p.z, out.x, out.y, out.z);
    return out;
}

// The caller leaves room for 8 vertices and 12 triangles and sets their base colours. Reordering
// the jitter calls would change the box that a given random sequence yields.
void append_box(float cx, float cy, float cz, float d, double (*jitter)()) {
    static const int8_t corners[8][3] = {{-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},
                                         {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}};
    // Two triangles a side, wound in mixed directions, so normals may point in or out; lit_colour
    // does not depend on which.
    static const uint8_t faces[12][3] = {{1, 2, 3}, {1, 3, 4}, {1, 5, 8}, {1, 4, 8}, {3, 4, 8}, {3, 7, 8},
                                         {1, 2, 5}, {2, 5, 6}, {2, 6, 7}, {2, 3, 7}, {5, 6, 7}, {5, 7, 8}};
    const int v = mesh.vertex_count, t = mesh.triangle_count;
    mesh.vertex_count = int16_t(v + 8);
    mesh.triangle_count = int16_t(t + 12);
    for (int i = 0; i < 8; ++i) {
        const int n = v + 1 + i;
        mesh.vx[n] = float(corners[i][0] * d + cx + jitter());
        mesh.vy[n] = float(corners[i][1] * d + cy + jitter());
        mesh.vz[n] = float(corners[i][2] * d + cz + jitter());
    }
    for (int i = 0; i < 12; ++i) {
        mesh.corner_a[t + 1 + i] = uint8_t(v + faces[i][0]);
        mesh.corner_b[t + 1 + i] = uint8_t(v + faces[i][1]);
        mesh.corner_c[t + 1 + i] = uint8_t(v + faces[i][2]);
    }
}

void add_box(float cx, float cy, float cz, float d) {
    append_box(cx, cy, cz, d, [] { return pc::random_unit() / 16; });
}

float vector_length(float x, float y, float z) { return length_of(x, y, z); }

// For (3, 0) to (3, 2) the slope is -2000 and the intercept 2 + 6000 = 6002, so at v = 1 the line
// lies at u = 3.0005, close to the true 3.
void edge_line(float ua, float va, float ub, float vb, float& slope, float& intercept) {
    // A nearly vertical edge gets a steep slope instead of a division.
    if (double(std::fabs(ua - ub)) > 0.001) slope = (va - vb) / (ua - ub);
    else slope = (va - vb) * 1000.0f;
    intercept = vb - slope * ub;
}

void setup_edge(int e, int t, float ua, float va, float ub, float vb, float ug, float vg) {
    EdgeLine& line = edge[t][e];
    edge_line(ua, va, ub, vb, line.slope, line.intercept);
    const float s = line.slope * ug + line.intercept - vg;
    // Must treat s, zero included, just as inside_triangle does, or the two signs could not be
    // compared.
    line.side = s > 0.0f ? 1 : -1;
}

void setup_triangles() { setup_triangles(setup_edge); }

void setup_triangles(EdgeSetup setup) {
    for (int t = 1; t <= mesh.triangle_count; ++t) {
        const int a = mesh.corner_a[t], b = mesh.corner_b[t], c = mesh.corner_c[t];
        const float ax = mesh.vx[a], ay = mesh.vy[a], az = mesh.vz[a];
        const float bx = mesh.vx[b], by = mesh.vy[b], bz = mesh.vz[b];
        const float cx = mesh.vx[c], cy = mesh.vy[c], cz = mesh.vz[c];
        const float gx = (ax + bx + cx) / 3.0f, gy = (ay + by + cy) / 3.0f, gz = (az + bz + cz) / 3.0f;
        const float e1x = bx - ax, e1y = by - ay, e1z = bz - az;
        const float e2x = cx - ax, e2y = cy - ay, e2z = cz - az;
        TrianglePlane& p = plane[t];
        p.nx = e1y * e2z - e1z * e2y;
        p.ny = e1z * e2x - e1x * e2z;
        p.nz = e1x * e2y - e1y * e2x;
        p.plane_d = -(cx * p.nx + cy * p.ny + cz * p.nz);
        // A triangle without area has a zero normal; the guarded length keeps it zero instead of
        // NaN, and a ray then counts as parallel and misses.
        const float length = vector_length(p.nx, p.ny, p.nz);
        p.nx /= length;
        p.ny /= length;
        p.nz /= length;
        p.plane_d /= length;
        // Strict comparisons: ties fall to the higher code.
        p.axis = 3;
        // Drops the coordinate where the normal is largest, so the triangle does not project to a
        // sliver. The x test comes last to override: (0.8, 0.6, 0) first gives 2, then 1.
        if (std::fabs(p.ny) > std::fabs(p.nz)) p.axis = 2;
        if (std::fabs(p.nx) > std::fabs(p.ny) && std::fabs(p.nx) > std::fabs(p.nz)) p.axis = 1;
        float ua, va, ub, vb, uc, vc, ug, vg;
        project(p.axis, ax, ay, az, ua, va);
        project(p.axis, bx, by, bz, ub, vb);
        project(p.axis, cx, cy, cz, uc, vc);
        project(p.axis, gx, gy, gz, ug, vg);
        setup(1, t, ua, va, ub, vb, ug, vg);
        setup(2, t, ub, vb, uc, vc, ug, vg);
        setup(3, t, uc, vc, ua, va, ug, vg);
    }
}

// Looks at the projection alone, so the point must already lie on the triangle's plane.
bool inside_triangle(float x, float y, float z, int t) {
    float u, v;
    project(plane[t].axis, x, y, z, u, v);
    for (int e = 1; e <= 3; ++e) {
        const EdgeLine& line = edge[t][e];
        const float s = line.slope * u + line.intercept - v;
        const int sigma = s > 0.0f ? 1 : -1;
        // With the centroid on the -1 side, a point with s = 0 gets -1 and passes, while s = 2
        // gets +1 and fails.
        if (sigma * line.side <= 0) return false;
    }
    return true;
}

bool nearest_integer(float x, int32_t& n) {
    // Every float within these bounds rounds to a value that fits 32 bits.
    if (!(x > -2147483648.0f && x < 2147483648.0f)) return false;
    n = int32_t(std::nearbyint(x));
    return true;
}

Vec3 ray_towards(float px, float py, float pz) {
    Vec3 r;
    unit_ray(px, py, pz, r.x, r.y, r.z);
    return r;
}

// Putting eye + d * r into the plane equation gives d = this / N.r. For the plane z = 0, normal
// (0, 0, 1) and the eye at z = 10 it is -10; a ray along -z has N.r = -1, so d = 10.
float plane_eye_term(int t) {
    const TrianglePlane& p = plane[t];
    const Vec3& eye = camera.eye;
    return -(p.nx * eye.x + p.ny * eye.y + p.nz * eye.z + p.plane_d);
}

uint8_t lit_colour(int t, float scale, int first_step) {
    const TrianglePlane& n = plane[t];
    const Vec3 eye = camera.eye, light = camera.light_direction;
    const float e = n.nx * eye.x + n.ny * eye.y + n.nz * eye.z;
    const float l = n.nx * light.x + n.ny * light.y + n.nz * light.z;
    // Reversing the normal flips both signs, so the product and |l| stay the same.
    if (e * l < 0.0f) return mesh.base_colour[t];
    int32_t steps = 0;                   // a NaN light adds nothing
    nearest_integer(scale * std::fabs(l), steps);
    return uint8_t(uint32_t(mesh.base_colour[t]) + uint32_t(first_step) + uint32_t(steps));
}

uint8_t shade_nearest(int best) { return best == 0 ? 0 : lit_colour(best, 59.0f, 1); }

uint8_t trace_pixel(float px, float py, float pz) {
    return shade_nearest(nearest_hit<kTraceTriangles + 1, inside_triangle>(ray_towards(px, py, pz), kFarLimit));
}

// Call it before the first rotation: afterwards it would keep turned vertices as the new start.
void keep_source_vertices() {
    for (int i = 1; i <= mesh.vertex_count; ++i) {
        mesh.src_x[i] = mesh.vx[i];
        mesh.src_y[i] = mesh.vy[i];
        mesh.src_z[i] = mesh.vz[i];
    }
}

// Starting from the sources, a call replaces the previous turn instead of adding to it. Zero
// angles still send (1, 2, 3) to (-1, -2, 3).
void rotate_vertex_range(float a, float b, float c, int first, int last) {
    const Rotation r = make_rotation(a, b, c);
    for (int i = first; i <= last; ++i) {
        const Vec3 p = rotate(r, Vec3{mesh.src_x[i], mesh.src_y[i], mesh.src_z[i]});
        mesh.vx[i] = p.x;
        mesh.vy[i] = p.y;
        mesh.vz[i] = p.z;
    }
}

namespace {

// A zero vector stays zero, as vector_length returns 0.0001 for it.
void normalize(Vec3& v) {
    const float length = vector_length(v.x, v.y, v.z);
    v.x /= length;
    v.y /= length;
    v.z /= length;
}

}  // namespace

void normalize_view_dir() { normalize(camera.view_direction); }
void normalize_light_dir() { normalize(camera.light_direction); }

void view_dir_from_angles() {
    camera.view_direction =
        rotate(make_rotation(camera.camera_angle_x, camera.camera_angle_y, camera.camera_angle_z), Vec3{0, 0, -1});
    normalize_view_dir();
}

// An x angle of about pi/2 alone turns (0, 0, -1) to about (0, -1, 0).
void light_dir_from_angles() {
    camera.light_direction =
        rotate(make_rotation(camera.light_angle_x, camera.light_angle_y, camera.light_angle_z), Vec3{0, 0, -1});
    normalize_light_dir();
}

}  // namespace raycast
