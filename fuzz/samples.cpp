/*
 * Builds small input files as byte strings: the font through the font tools' writer, the save and
 * the base byte by byte, and the pictures by running a program in a temporary folder and reading
 * back what it left. The sheet picture joins two of these ways, since its program reads a font
 * made here. Nothing is kept between calls, so each request for a picture runs its program again.
 */
#include "samples.h"

#include "dos_probe.h"
#include "fontfile.h"
#include "headless.h"
#include "stamplex.h"
#include "vgalib.h"

#include <memory>

namespace samples {

Bytes font_file(const char* version, int height, int width) {
    auto font = std::make_unique<fonttools::Font>();
    font->height = int16_t(height);
    for (int code = 32; code <= 96; ++code) {
        font->widths[code] = int16_t(width);
        for (auto& row : fonttools::glyph(*font, code))
            for (auto& cell : row) cell = int16_t(21 + code % 7);
        // Cells hold 21 to 27 (code 32 gives 21 + 4 = 25); this one gets 20, the lowest palette
        // slot set below. In a 1 x 1 font it lies outside the glyph.
        fonttools::glyph(*font, code)[2][2] = 20;
    }
    for (int slot = 20; slot <= 179; ++slot) {
        font->palette_red[slot] = int16_t(slot % 64);
        font->palette_blue[slot] = int16_t((slot * 5) % 64);
    }
    std::vector<uint8_t> bytes;
    fonttools::write_font_file(bytes, *font, version, 21, 22, 65);
    return Bytes(bytes.begin(), bytes.end());
}

Bytes written_by(const pc::Program& program, const std::string& script, const std::string& input_name,
                 const Bytes& input, const std::string& output_name) {
    dos_probe::TempFolder f;
    if (!input_name.empty()) f.put(input_name, input);
    pc::headless::Options options;
    options.script = script;
    options.start_folder = f.path.string();
    // The result is dropped, so a caller learns of a failed run only from the output file.
    pc::headless::run(program, options);
    return f.get(output_name);
}

namespace {

void write_picture() {
    vgalib::tga_open(3, 4, 2);
    for (int i = 0; i < 8; ++i) vgalib::tga_put_pixel(0.25f * float(i % 4), 0.5f, 1.0f);
    vgalib::tga_close();
}

}  // namespace

const pc::Program picture_writer{"vgalib", write_picture, false};

Bytes sheet_picture() {
    return written_by(stamplex::program, "line font.fnt\n", "font.fnt", font_file("1.00"), "stamplex.tga");
}

Bytes true_colour_picture() { return written_by(picture_writer, "", "", "", "data0003.tga"); }

Bytes dune_save() {
    Bytes b(20, 'h');
    b += "Arrakis";
    b += '\0';
    b += "UNIT";
    // The length is given because the literal alone would stop after \x10.
    b += Bytes("\x10\x00\x00\x00", 4);
    Bytes unit(128, 'u');
    unit[2] = 9;
    b += unit;
    Bytes building(128, 'b');
    building.replace(0, 4, "BLDG");
    b += building;
    b += "MAP\x96";
    for (uint8_t tile : {127, 150, 176, 30}) b += char(tile) + Bytes("abcde");
    return b;
}

Bytes ufo_base(size_t rest) {
    Bytes b;
    // Wraps at 256: byte 37 is 259 - 256 = 3.
    for (size_t i = 0; i < 292 + rest; ++i) b += char(i * 7);
    return b;
}

}  // namespace samples
