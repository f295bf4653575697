// The scrollers' loader of the VORK font file, with the blank slots of
// each scroller, then the space glyph made from the others.
#include "fuzz_host.h"
#include "scroll_files.h"

namespace {
scroller::BlankSlots g_blanks;
void load_font() {
    pc::bios_set_mode(0x13);
    pc::dos::File file;
    pc::dos::runtime_error_if(pc::dos::open_input("GLIDREX.FNT", file), 1);
    scroller::load_scroll_font(file, g_blanks);
    pc::dos::close(file);
    scroller::prepare_space_glyph();
    for (int code = scroller::kFirstCode; code <= scroller::kLastCode; ++code)
        scroller::glyph_pixel(code, scroller::scroll_font.widths[code], scroller::scroll_font.height);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_host::fresh_folder();
    fuzz_host::put("GLIDREX.FNT", data, size);
    for (scroller::BlankSlots blanks : {scroller::BlankSlots{20, 20}, scroller::BlankSlots{0, 21}}) {
        g_blanks = blanks;
        fuzz_host::run_body("glidrex", load_font);
    }
    return 0;
}
