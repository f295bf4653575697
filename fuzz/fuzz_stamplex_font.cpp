// stamplex's own reader of the font file, drawing the sheet from it.
#include "fuzz_host.h"
#include "stamplex.h"

namespace {
void draw_sheet() {
    pc::bios_set_mode(0x13);
    pc::dos::File file;
    pc::dos::raise_error_if(pc::dos::open_input("font.fnt", file), 1);
    stamplex::draw_font_sheet(file);
    pc::dos::close(file);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_host::fresh_folder();
    fuzz_host::put("font.fnt", data, size);
    fuzz_host::run_body("stamplex", draw_sheet);
    return 0;
}
