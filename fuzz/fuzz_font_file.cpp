// The VORK font file reader of the font tools.  A font it accepts is
// written back and read again: the second writing is the same as the first.
#include "fontfile.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fonttools;
    static auto font = std::make_unique<Font>();
    static auto again = std::make_unique<Font>();
    FontFileHeader header;
    if (!read_font_file(std::vector<uint8_t>(data, data + size), *font, header)) return 0;
    if (font->height < 1 || font->height > kMaxSide) std::abort();
    std::vector<uint8_t> first, second;
    const std::string version(header.version, 4);
    write_font_file(first, *font, version, header.left_colour, header.right_colour, header.current_code);
    if (first.size() != font_file_size(*font)) std::abort();
    FontFileHeader header2;
    if (!read_font_file(first, *again, header2)) std::abort();
    write_font_file(second, *again, version, header2.left_colour, header2.right_colour, header2.current_code);
    if (first != second) std::abort();
    return 0;
}
