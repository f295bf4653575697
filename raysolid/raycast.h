// The ray-casting core of the viewers: a triangle mesh in module-level
// arrays, the per-frame plane and edge tables, the rotations, and the trace
// that finds the nearest triangle a ray hits and shades it.  Vertices and
// triangles are numbered from 1; every real is a float when stored.
#pragma once

#include <cmath>
#include <cstdint>

namespace raycast {

// Room for the largest viewer; each viewer keeps within its own capacities.
constexpr int kMaxVertices = 255;
constexpr int kMaxTriangles = 100;
// trace_pixel's own limits: hits at this distance or beyond are no hits, and
// its list of distances holds the reference entry and 50 triangles.
constexpr float kFarLimit = 32.0f;
constexpr int kTraceTriangles = 50;

struct MeshArrays {
    int16_t vertex_count, triangle_count;
    float vx[kMaxVertices + 1], vy[kMaxVertices + 1], vz[kMaxVertices + 1];
    float src_x[kMaxVertices + 1], src_y[kMaxVertices + 1], src_z[kMaxVertices + 1];
    uint8_t corner_a[kMaxTriangles + 1], corner_b[kMaxTriangles + 1], corner_c[kMaxTriangles + 1];
    uint8_t base_colour[kMaxTriangles + 1];
};

// Unit normal and plane constant (N.P + plane_d = 0 on the plane), and the
// coordinate pair of the inside test: 1 (z, y), 2 (x, z), 3 (x, y).
struct TrianglePlane {
    float nx, ny, nz, plane_d;
    uint8_t axis;
};

// The line v = slope * u + intercept through one edge, and the side of it
// (+1 or -1) on which the triangle's centroid lies.
struct EdgeLine {
    float slope, intercept;
    int8_t side;
};

struct Vec3 {
    float x, y, z;
};

struct CameraLight {
    Vec3 eye, view_direction;
    float screen_distance;               // also the near limit of a hit
    float camera_angle_x, camera_angle_y, camera_angle_z, camera_roll;
    float light_angle_x, light_angle_y, light_angle_z;
    Vec3 light_direction;
};

// Module-level state; a viewer resets it with reset_core() at its start.
extern MeshArrays mesh;
extern TrianglePlane plane[kMaxTriangles + 1];
extern EdgeLine edge[kMaxTriangles + 1][4];     // edges 1..3 of each triangle
extern CameraLight camera;
void reset_core();

// The cosines and sines of the rotation R(a, b, c): about X by a, then Y by
// b, then Z by c, and x and y change sign at the end.
struct Rotation {
    float cos_a, sin_a, cos_b, sin_b, cos_c, sin_c;
};
Rotation make_rotation(float a, float b, float c);
Vec3 rotate(const Rotation& r, Vec3 p);

// The arithmetic of a rotation and of a ray's direction, on one float or
// on lanes of floats: LaneOps<T> gives T's square root and length guard.
template <typename T>
struct LaneOps;
template <>
struct LaneOps<float> {
    static float square_root(float x) { return std::sqrt(x); }
    static float guard_length(float length) { return length == 0.0f ? 0.0001f : length; }
};

template <typename T>
inline void rotate_point(const Rotation& r, T x, T y, T z, T& out_x, T& out_y, T& out_z) {
    const T y1 = y * r.cos_a - z * r.sin_a;
    const T z1 = z * r.cos_a + y * r.sin_a;
    const T x2 = x * r.cos_b + z1 * r.sin_b;
    const T z2 = z1 * r.cos_b - x * r.sin_b;
    const T x3 = x2 * r.cos_c - y1 * r.sin_c;
    const T y3 = y1 * r.cos_c + x2 * r.sin_c;
    out_x = -x3;
    out_y = -y3;
    out_z = z2;
}

// The length of (x, y, z); 0.0001 where it comes out as exactly 0.
template <typename T>
inline T length_of(T x, T y, T z) {
    return LaneOps<T>::guard_length(LaneOps<T>::square_root(x * x + y * y + z * z));
}

// Appends a box of half-size d about (cx, cy, cz): eight corners, each
// coordinate moved by the centre and then by jitter(), and twelve triangles.
void append_box(float cx, float cy, float cz, float d, double (*jitter)());
// append_box with every coordinate moved by less than 1/16 at random.
void add_box(float cx, float cy, float cz, float d);
float vector_length(float x, float y, float z);
// The line v = slope * u + intercept through (ua, va) and (ub, vb); a nearly
// vertical one (u apart by 0.001 or less) gets (va - vb) * 1000 as slope.
void edge_line(float ua, float va, float ub, float vb, float& slope, float& intercept);
void setup_edge(int e, int t, float ua, float va, float ub, float vb, float ug, float vg);
// Fills the planes of triangles 1..triangle_count and hands each edge, in
// the triangle's (u, v) pair with the centroid as reference, to `setup`.
using EdgeSetup = void (*)(int e, int t, float ua, float va, float ub, float vb, float ug, float vg);
void setup_triangles(EdgeSetup setup);
void setup_triangles();                  // with setup_edge
bool inside_triangle(float x, float y, float z, int t);

// The coordinate pair (u, v) of a point for the inside test of `axis`.
inline void project(uint8_t axis, float x, float y, float z, float& u, float& v) {
    if (axis == 1) { u = z; v = y; }
    else if (axis == 2) { u = x; v = z; }
    else { u = x; v = y; }
}

// x to the nearest integer, a half to the even one; false (n untouched)
// when x is NaN, infinite or beyond 32 bits.
bool nearest_integer(float x, int32_t& n);

// The unit direction of the ray from the eye through (px, py, pz).
Vec3 ray_towards(float px, float py, float pz);
template <typename T>
inline void unit_ray(T px, T py, T pz, T& rx, T& ry, T& rz) {
    const Vec3 eye = camera.eye;
    rx = px - eye.x;
    ry = py - eye.y;
    rz = pz - eye.z;
    const T length = length_of(rx, ry, rz);
    rx = rx / length;
    ry = ry / length;
    rz = rz / length;
}
// -(N.eye + plane_d) of triangle t, the numerator of its hit distance.
float plane_eye_term(int t);

// The nearest triangle that the ray from the eye along r hits, 0 for none.
// Each triangle's distance goes into a list of ListSize entries (the
// reference entry first, at far_limit); one within (screen_distance,
// far_limit) whose hit point fails `Inside` becomes 0, one parallel to the
// ray is 0.  The nearest entry above screen_distance below the reference
// wins, the lower number on a tie.
template <int ListSize, bool (*Inside)(float, float, float, int)>
inline int nearest_hit(Vec3 r, float far_limit) {
    static_assert(ListSize <= kMaxTriangles + 1);
    const int count = mesh.triangle_count < ListSize ? mesh.triangle_count : ListSize - 1;
    const Vec3 eye = camera.eye;
    const float near_limit = camera.screen_distance;
    float distance[ListSize];
    distance[0] = far_limit;
    for (int t = 1; t <= count; ++t) {
        const TrianglePlane& p = plane[t];
        const float den = p.nx * r.x + p.ny * r.y + p.nz * r.z;
        float d = 0.0f;
        if (den != 0.0f) {
            d = plane_eye_term(t) / den;
            if (near_limit < d && d < far_limit && !Inside(eye.x + d * r.x, eye.y + d * r.y, eye.z + d * r.z, t))
                d = 0.0f;
        }
        distance[t] = d;
    }
    int best = 0;
    for (int j = 1; j <= count; ++j)
        if (distance[j] > near_limit && distance[j] < distance[best]) best = j;
    return best;
}

// Triangle t's colour in the light: base_colour when the eye and the light
// lie on opposite sides of it (e * l < 0, e = N.eye, l = N.light_direction),
// else base_colour + first_step + scale * |l| to the nearest integer, modulo
// 256.
uint8_t lit_colour(int t, float scale, int first_step);
// trace_pixel's colour for the nearest triangle `best` (0: none).
uint8_t shade_nearest(int best);

uint8_t trace_pixel(float px, float py, float pz);

// The hits of one ray inside triangles within (screen_distance, far limit),
// in triangle order (not by distance): how many, the first two points, and
// the ray's unit direction.
struct RayHits {
    int count;
    Vec3 first, second;
    Vec3 direction;
};

// Copies vertices 1..vertex_count into the source arrays.
void keep_source_vertices();
void rotate_vertex_range(float a, float b, float c, int first, int last);
void normalize_view_dir();
void normalize_light_dir();
void view_dir_from_angles();
void light_dir_from_angles();

}  // namespace raycast
