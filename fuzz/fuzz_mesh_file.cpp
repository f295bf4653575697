// raysolid_mesh whole on its mesh file: a few frames traced (by the fast
// path or the plain one, as the input's length is even or odd), the window
// resized, then ESC.
#include "fuzz_host.h"
#include "mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_host::fresh_folder();
    fuzz_host::put("sphere4.raw", data, size);
    raysolid_mesh::fast_path = size % 2 == 0;
    fuzz_host::run(raysolid_mesh::program, "wait 2 frames\nkey +\nwait 1 frames\nkey -\nkey -\nwait 1 frames\nkey Esc\n");
    return 0;
}
