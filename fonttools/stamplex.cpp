/*
 * Converts a font file into a picture of all its glyphs, using the screen as the work area.
 * draw_font_sheet reads the file strictly front to back, filling the colour tables and painting
 * the glyphs; write_sheet_targa then saves those tables and the screen pixels. The drawing must
 * come first, and nothing else may touch the screen in between, since the screen is the only copy
 * of the sheet.
 */
#include "stamplex.h"

#include "targa.h"

#include <string>

namespace stamplex {

namespace dos = pc::dos;

namespace {

// Stand-in code addresses of the steps that can stop the program.
enum Site : uint16_t {
    site_open_font = 1,
    site_read_font,
    site_set_dac,
    site_create_picture,
    site_write_picture,
    site_close_picture,
};

ColourTables tables;

// One byte of the font file; the file ending before it stops the program.
uint8_t read_font_byte(dos::File file) {
    uint8_t byte = 0;
    size_t got = 0;
    dos::raise_error_if(dos::read(file, &byte, 1, got), site_read_font);
    if (got != 1) dos::raise_error(dos::kInputPastEnd, site_read_font);
    return byte;
}

void skip_font_bytes(dos::File file, int count) {
    for (int i = 0; i < count; ++i) read_font_byte(file);
}

void put_sheet_pixel(int x, int y, uint8_t slot) {
    // Only the upper limits are tested because the callers' coordinates are never negative.
    if (x >= pc::kScreenWidth || y >= pc::kScreenHeight) return;
    // Blank pixels become index 0, which quarmel accepts as a separator colour, so the gaps
    // between glyphs can be found again.
    pc::video()[y * pc::kScreenWidth + x] = slot == 20 ? 0 : slot;
}

void write_picture_byte(dos::File file, uint8_t byte) {
    dos::raise_error_if(dos::write_byte(file, byte), site_write_picture);
}

}  // namespace

const ColourTables& colour_tables() { return tables; }

void draw_font_sheet(dos::File font_file) {
    // The first 50 bytes are 46 skipped here, the height, and 3 more skipped below; the palette
    // follows at once.
    skip_font_bytes(font_file, 46);                 // signature, version, "]"
    const int height = read_font_byte(font_file);
    skip_font_bytes(font_file, 3);                  // the editor's three bytes

    for (int slot = 20; slot <= 179; ++slot) {
        tables.red[slot] = read_font_byte(font_file);
        tables.green[slot] = read_font_byte(font_file);
        tables.blue[slot] = read_font_byte(font_file);
        // The DAC takes 6-bit levels. The limit also keeps the later multiplication by 4 within a
        // byte: 63 * 4 is 252.
        if (tables.red[slot] > 63 || tables.green[slot] > 63 || tables.blue[slot] > 63)
            dos::raise_error(dos::kIllegalFunctionCall, site_set_dac);
        pc::bios_set_dac(uint8_t(slot), tables.red[slot], tables.green[slot], tables.blue[slot]);
    }

    for (int code = 32; code <= 96; ++code) {
        // Code 65 falls in cell 34, so x0 = 30 * 4 = 120, y0 = 20 * 3 = 60 and its first pixel is
        // at (121, 61).
        const int cell = code - 31;
        const int x0 = kCellWidth * (cell % kCellsPerRow);
        const int y0 = kCellHeight * (cell / kCellsPerRow);
        const int width = read_font_byte(font_file);
        // Each byte is read even when its pixel is clipped, otherwise the next width would be
        // taken from the middle of this glyph. A glyph larger than its cell spills into its
        // neighbours, and later codes paint over it.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                put_sheet_pixel(x0 + 1 + column, y0 + 1 + row, read_font_byte(font_file));
    }
}

void write_sheet_targa() {
    dos::File picture;
    dos::raise_error_if(dos::open_output(kPictureName, picture), site_create_picture);

    for (uint8_t byte : fonttools::kTargaHeader) write_picture_byte(picture, byte);
    for (int index = 0; index < 256; ++index) {
        // Entries outside 20..179 are still zero from the reset, so index 0, the blank, is saved
        // as black.
        write_picture_byte(picture, uint8_t(tables.blue[index] * 4));
        write_picture_byte(picture, uint8_t(tables.green[index] * 4));
        write_picture_byte(picture, uint8_t(tables.red[index] * 4));
    }

    // The row being written shows shifted colours; the row above it gets
    // its true colours back, so a band walks down the screen.
    uint8_t* screen = pc::video();
    for (int y = 0; y < pc::kScreenHeight; ++y) {
        for (int x = 0; x < pc::kScreenWidth; ++x) {
            uint8_t& pixel = screen[y * pc::kScreenWidth + x];
            // The pixel is saved before it is shifted, and the restore touches only the row above,
            // so the file gets the true values. Shifts wrap, 255 to 0 and back. The last row stays
            // shifted on screen, where the mode change clears it.
            write_picture_byte(picture, pixel);
            pixel = uint8_t(pixel + 1);
            if (y >= 1) {
                uint8_t& above = screen[(y - 1) * pc::kScreenWidth + x];
                above = uint8_t(above - 1);
            }
        }
    }

    dos::raise_error_if(dos::close(picture), site_close_picture);
}

void stamplex_main() {
    // Clears the colours of an earlier run in the same process.
    tables = {};

    // The name is used exactly as typed; no extension is added.
    const std::string font_name = dos::input_line("name of VORK-created font to read in? ");
    pc::con_clear();
    pc::bios_set_mode(0x13);

    dos::File font_file;
    dos::raise_error_if(dos::open_input(font_name, font_file), site_open_font);
    draw_font_sheet(font_file);
    dos::close(font_file);

    write_sheet_targa();

    pc::bios_set_mode(2);
    pc::con_clear();
}

const pc::Program program{"stamplex", stamplex_main, false};

}  // namespace stamplex
