// Small pieces the viewer tests share: scripts of keys, and triangles put
// straight into the core's mesh.
#pragma once

#include "raycast.h"

#include <string>

namespace fixtures {

// One `key` step per character.
inline std::string keys(const std::string& chars) {
    std::string s;
    for (char c : chars) s += std::string("key ") + c + "\n";
    return s;
}

inline std::string repeat(const std::string& text, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += text;
    return s;
}

// Triangle t with its own three vertices 3t - 2 .. 3t; the counts grow to
// take it in.
inline void set_triangle(int t, raycast::Vec3 a, raycast::Vec3 b, raycast::Vec3 c) {
    using raycast::mesh;
    const int v = 3 * (t - 1);
    const raycast::Vec3 corners[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        mesh.vx[v + k + 1] = corners[k].x;
        mesh.vy[v + k + 1] = corners[k].y;
        mesh.vz[v + k + 1] = corners[k].z;
    }
    mesh.corner_a[t] = uint8_t(v + 1);
    mesh.corner_b[t] = uint8_t(v + 2);
    mesh.corner_c[t] = uint8_t(v + 3);
    if (mesh.triangle_count < t) mesh.triangle_count = int16_t(t);
    if (mesh.vertex_count < v + 3) mesh.vertex_count = int16_t(v + 3);
}

}  // namespace fixtures
