// quarmel whole: a picture cut into a font with a fixed walk of the cell
// picker.  A font it writes is one the font tools' reader accepts.
#include "fontfile.h"
#include "fuzz_host.h"
#include "quarmel.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string picker_walk() {
    static const char* const moves[] = {"Right", "Down", "Left", "Up", "Right\nkey Right", "Down\nkey Down"};
    std::string script = "line pic\n";
    for (int code = 33; code <= 96; ++code)
        script += std::string("key ") + moves[code % 6] + "\nkey Space\n";
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string script = picker_walk();
    const std::string& folder = fuzz_host::fresh_folder();
    fuzz_host::put("pic.tga", data, size);
    const auto r = fuzz_host::run(quarmel::program, script);
    if (r.status != 0) return 0;
    std::ifstream in(folder + "/pic.FNT", std::ios::binary);
    const std::vector<uint8_t> font_bytes{std::istreambuf_iterator<char>(in), {}};
    static fonttools::Font font;
    fonttools::FontFileHeader header;
    if (!fonttools::read_font_file(font_bytes, font, header)) std::abort();
    return 0;
}
