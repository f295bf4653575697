// The colour-mapped Targa loader of the graphics support routines.
#include "fuzz_host.h"
#include "vgalib.h"

#include <memory>

namespace {
void load_picture() {
    static auto buffer = std::make_unique<vgalib::FrameBuffer>();
    vgalib::clear_buffer(*buffer);
    vgalib::tga_load("pic.tga", *buffer);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_host::fresh_folder();
    fuzz_host::put("pic.tga", data, size);
    fuzz_host::run_body("vgalib", load_picture);
    return 0;
}
