// The scrollers' loader of the scroll text.  What it stores stays inside
// the text store, each position a character 32..96 or nothing.
#include "fuzz_host.h"
#include "scroll_files.h"

#include <cstdlib>

namespace {
void load_text() {
    pc::dos::File file;
    pc::dos::runtime_error_if(pc::dos::open_input("GLIDREX.TXT", file), 1);
    scroller::load_scroll_text(file);
    pc::dos::close(file);
    const scroller::ScrollText& t = scroller::scroll_text;
    if (t.count > scroller::kTextPositions) std::abort();
    for (int i = 1; i <= t.count; ++i)
        if (t.chars[i] < 32 || t.chars[i] > 96) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_host::fresh_folder();
    fuzz_host::put("GLIDREX.TXT", data, size);
    fuzz_host::run_body("glidrex", load_text);
    return 0;
}
