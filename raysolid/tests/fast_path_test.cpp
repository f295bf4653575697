// The fast path of the cube, band, density and mesh viewers draws what its plain path draws, byte for byte,
// frame by frame: at the largest window, at a small one, and (for the cube)
// with the screen plane moved behind the eye.
#include "bands.h"
#include "cube.h"
#include "density.h"
#include "mesh.h"

#include "fixtures.h"
#include "headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using fixtures::keys;
using fixtures::repeat;

std::string frames(int n) { return repeat("wait 1 frames\ncapture\n", n); }

TEST(FastPath, DrawsThePlainPictureFrameByFrame) {
    struct Case {
        const char* what;
        const pc::Program* program;
        bool* fast_path;
        std::string folder;
        std::string script;
    };
    const std::string mesh_folder = (std::filesystem::path(SOURCE_DIR) / "raysolid" / "data").string();
    const Case cases[] = {
        {"cube", &raysolid_cube::program, &raysolid_cube::fast_path, "",
         // Largest, then the screen plane behind the eye, then back in front.
         keys(repeat("+", 26)) + frames(10) + keys(repeat("P", 13)) + frames(6) + keys(repeat("p", 14)) +
             frames(4) + keys(repeat("-", 24)) + frames(4)},
        {"bands", &raysolid_bands::program, &raysolid_bands::fast_path, "",
         frames(2) + keys(repeat("+", 26)) + frames(10) + keys(repeat("-", 24)) + frames(4)},
        {"density", &raysolid_density::program, &raysolid_density::fast_path, "",
         keys(repeat("+", 26)) + frames(10) + keys(repeat("-", 24)) + frames(4)},
        {"mesh", &raysolid_mesh::program, &raysolid_mesh::fast_path, mesh_folder,
         keys(repeat("+", 29)) + frames(10) + keys(repeat("-", 27)) + frames(4)},
    };
    for (const Case& c : cases) {
        pc::headless::Options options;
        options.script = "time 10:20:30.00\n" + c.script + "key Esc\n";
        options.start_folder = c.folder;
        *c.fast_path = false;
        const auto plain = pc::headless::run(*c.program, options);
        *c.fast_path = true;
        const auto fast = pc::headless::run(*c.program, options);
        ASSERT_EQ(plain.status, 0) << c.what << plain.err;
        ASSERT_EQ(fast.status, 0) << c.what << fast.err;
        ASSERT_GE(plain.captures.size(), 10u) << c.what;
        ASSERT_EQ(fast.captures.size(), plain.captures.size()) << c.what;
        for (size_t i = 0; i < plain.captures.size(); ++i)
            ASSERT_EQ(plain.captures[i].video, fast.captures[i].video) << c.what << " frame " << i;
        EXPECT_NE(plain.captures[2].video, plain.captures[3].video) << c.what << ": the picture moves";
    }
}

}  // namespace
