// vork whole, loading a font file at its start screen (the reader with the
// editor's progress drawing and palette), then a look at the font: the
// preview, a glyph step, F10.
#include "fuzz_host.h"
#include "vork.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_host::fresh_folder();
    fuzz_host::put("font.fnt", data, size);
    fuzz_host::run(vork::program,
                   "key Space\nkey l\nline font.fnt\nwait input\nkey Right\nkey X\nkey Y\nwait input\nkey F10\n"
                   "key Space\nkey n\nline\nline\nwait input\nkey F10\n");
    return 0;
}
