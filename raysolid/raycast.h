// The ray-casting core of the viewers: a triangle mesh in module-level
// arrays, the per-frame plane and edge tables, the rotations, and the trace
// that finds the nearest triangle a ray hits and shades it.  Vertices and
// triangles are numbered from 1; every real is a float when stored.
#pragma once

#include <cstdint>

namespace raycast {

// Room for the largest viewer; each viewer keeps within its own capacities.
constexpr int kMaxVertices = 255;
constexpr int kMaxTriangles = 100;
// Hits at this distance or beyond are no hits.
constexpr float kFarLimit = 32.0f;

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

void add_box(float cx, float cy, float cz, float d);
float vector_length(float x, float y, float z);
void setup_edge(int e, int t, float ua, float va, float ub, float vb, float ug, float vg);
void setup_triangles();
bool inside_triangle(float x, float y, float z, int t);
uint8_t trace_pixel(float px, float py, float pz);
// The same trace with the work that depends only on the frame done once:
// prepare_trace after setup_triangles and once eye is set, then
// trace_pixel_planned per pixel gives exactly trace_pixel's colours.
struct TracePlan {
    float eye_term[kMaxTriangles + 1];   // -(N.eye + plane_d) per triangle
};
void prepare_trace(TracePlan& plan);
uint8_t trace_pixel_planned(const TracePlan& plan, float px, float py, float pz);
void rotate_vertex_range(float a, float b, float c, int first, int last);
void normalize_view_dir();
void normalize_light_dir();
void view_dir_from_angles();
void light_dir_from_angles();

}  // namespace raycast
