/*
 * Turns a 256-colour picture into a font of 64 hand-picked glyphs plus a blank for code 32.
 * quarmel_main runs the steps in a fixed order over one shared State: the picture is read into
 * memory and onto the screen, its colours are packed into the font's slots, and separator lines
 * are found from the screen pixels. Then each code waits for the user to choose a cell and copies
 * it through the remap table; the file is written last. Glyph pixels come from the kept picture,
 * so lines and prompts drawn on screen do not reach a glyph.
 */
#include "quarmel.h"

#include "targa.h"
#include "title.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace quarmel {

namespace dos = pc::dos;
using fonttools::kBlankSlot;
using fonttools::kMaxSide;

namespace {

// Stand-in code addresses of the steps that can stop the program.
enum Site : uint16_t {
    site_open_picture = 1,
    site_read_picture,
    site_close_picture,
    site_select_row,
    site_create_font,
    site_write_font,
    site_close_font,
};

// Shared by the steps below and handed out by state(). Only quarmel_main resets it, so a step
// called on its own works on whatever is already here.
State module;

constexpr int kWidth = pc::kScreenWidth, kHeight = pc::kScreenHeight;

void set_text_colour(int colour) {
    // The high four bits, the background, stay as they are: attribute 0x17 with colour 5 becomes
    // 0x15.
    pc::con_set_attr(uint8_t((pc::con_attr() & 0xF0) | (colour & 0x0F)));
}

void print_line_in(int colour, std::string_view text) {
    set_text_colour(colour);
    pc::con_write(text);
    pc::con_write("\r\n");
}

// Reads `count` bytes and returns how many came; a short read is no error.
size_t read_bytes(dos::File file, uint8_t* bytes, size_t count) {
    size_t got = 0;
    dos::raise_error_if(dos::read(file, bytes, count, got), site_read_picture);
    return got;
}

// One byte value of the picture; taking it from a read that gave nothing
// stops the program.
uint8_t read_picture_byte(dos::File file) {
    uint8_t byte = 0;
    // A short header passes through read_bytes unnoticed, so an empty picture stops here, at its
    // first palette byte.
    if (read_bytes(file, &byte, 1) != 1) dos::raise_error(dos::kIllegalFunctionCall, site_read_picture);
    return byte;
}

void put_pixel(int x, int y, uint8_t colour) {
    // Clipping matters because cell edges can lie at -1, 200 or 320, just outside the screen.
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pc::video()[y * kWidth + x] = colour;
}

void draw_horizontal(int x1, int x2, int y, uint8_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    for (int x = std::max(x1, 0); x <= std::min(x2, kWidth - 1); ++x) put_pixel(x, y, colour);
}

void draw_vertical(int x, int y1, int y2, uint8_t colour) {
    if (y1 > y2) std::swap(y1, y2);
    for (int y = std::max(y1, 0); y <= std::min(y2, kHeight - 1); ++y) put_pixel(x, y, colour);
}

void draw_outline(int x1, int y1, int x2, int y2, uint8_t colour) {
    draw_horizontal(x1, x2, y1, colour);
    draw_horizontal(x1, x2, y2, colour);
    draw_vertical(x1, y1, y2, colour);
    draw_vertical(x2, y1, y2, colour);
}

// Tests the colour index, not the shade: a black stored under another index does not make a
// separator.
bool is_separator_colour(uint8_t colour) { return colour == 0 || colour == kGridColour; }

bool is_separator_column(int x) {
    // Column 320 is asked for by find_grid_lines; without this test it would read the first pixel
    // of the following row.
    if (x >= kWidth) return false;
    for (int y = 0; y < kHeight; ++y)
        if (!is_separator_colour(pc::video()[y * kWidth + x])) return false;
    return true;
}

bool is_separator_row(int y) {
    if (y >= kHeight) return false;
    for (int x = 0; x < kWidth; ++x)
        if (!is_separator_colour(pc::video()[y * kWidth + x])) return false;
    return true;
}

// Entries are numbered from 1; index 0 is unused.
void append(int16_t* list, int& count, int value) { list[++count] = int16_t(value); }

void print_selection_prompt(int code) {
    pc::bios_set_cursor(23, 1);
    const std::string text = std::string(" Select ") + char(code) + " and press SPACE ";
    for (char c : text) pc::bios_write_tty(uint8_t(c), kGridColour);
}

[[noreturn]] void abort_conversion() {
    // Text mode comes back before the message is written. The font file is not created until
    // write_font, so stopping here leaves none behind.
    pc::bios_set_mode(2);
    set_text_colour(7);
    pc::con_write("ABORTED\r\n");
    pc::exit_program(0);
}

void write_font(const std::string& font_name) {
    dos::File file;
    dos::raise_error_if(dos::open_output(font_name, file), site_create_font);
    pc::bios_set_mode(2);
    set_text_colour(7);
    pc::con_clear();
    pc::con_write("Writing font to " + font_name + "\r\n");

    fonttools::Font& font = module.font;
    // The picker starts at code 33, so code 32 gets its glyph here: full width and blank
    // throughout.
    font.widths[32] = kMaxSide;
    for (auto& row : fonttools::glyph(font, 32))
        for (int16_t& cell : row) cell = kBlankSlot;
    // The tallest cell is tracked without a limit while picking and is capped only here, to what a
    // glyph square can hold.
    font.height = int16_t(std::min(module.tallest, kMaxSide));
    for (int slot = fonttools::kFirstSlot; slot <= fonttools::kLastSlot; ++slot) {
        font.palette_red[slot] = module.red[slot];
        font.palette_green[slot] = module.green[slot];
        font.palette_blue[slot] = module.blue[slot];
    }
    std::vector<uint8_t> bytes;
    // The last three numbers go into the header as left colour, right colour and current code.
    fonttools::write_font_file(bytes, font, "1.00", 20, 179, 65);
    dos::raise_error_if(dos::write(file, bytes.data(), bytes.size()), site_write_font);
    dos::raise_error_if(dos::close(file), site_close_font);
}

}  // namespace

State& state() { return module; }

std::string picture_base_name(std::string_view typed) {
    std::string name(typed);
    if (name.size() > 4) {
        std::string tail = name.substr(name.size() - 4);
        // The cast keeps characters above 127 from reaching toupper as negative values, for which
        // its behaviour is undefined.
        for (char& c : tail) c = char(std::toupper(uint8_t(c)));
        if (tail == ".TGA") name.resize(name.size() - 4);
    }
    return name;
}

void read_targa_picture(dos::File picture) {
    uint8_t header[fonttools::kTargaHeaderSize];
    read_bytes(picture, header, sizeof header);     // not looked at

    for (int index = 0; index < 256; ++index) {
        // Dividing by 4 brings 0..255 down to the DAC's 0..63, so 252 and 255 both give 63. The
        // file order is blue, green, red.
        module.blue[index] = read_picture_byte(picture) / 4;
        module.green[index] = read_picture_byte(picture) / 4;
        module.red[index] = read_picture_byte(picture) / 4;
    }

    pc::bios_set_mode(0x13);
    // Entries 254 and 255 are left out because quarmel_main sets them for the selection box and
    // the grid. The strip of colours along the top row lasts until the pixels cover it.
    for (int index = 0; index <= 253; ++index) {
        pc::bios_set_dac(uint8_t(index), module.red[index], module.green[index], module.blue[index]);
        put_pixel(index, 0, uint8_t(index));
    }

    // Starting from blank means a picture colour that pack_palette gives no slot still maps to
    // something drawable.
    std::fill(std::begin(module.remap), std::end(module.remap), uint8_t(kBlankSlot));

    uint8_t* screen = pc::video();
    for (size_t i = 0; i < fonttools::kPixelCount; ++i) {
        const uint8_t p = read_picture_byte(picture);
        // Marks colours by their pixels, not by their palette entries, so unused palette entries
        // take no slot.
        module.used[p] = true;
        module.picture[i] = p;
        screen[i] = p;
    }
}

// Moves one colour into the first free slot, copying its levels before blackening the old entry
// and recording the move in remap. With slots 21..29 taken, colour 5 lands in 30 and remap[5]
// becomes 30.
void relocate_colour(int colour) {
    // The search starts at 21 so that slot 20 is never handed out.
    int slot = 21;
    while (slot <= 179 && module.used[slot]) ++slot;
    // No free slot is left; the run ends before any font file has been created.
    if (slot > 179) {
        pc::bios_set_cursor(0, 0);
        set_text_colour(15);
        pc::con_write(kTooManyColours);
        pc::exit_program(kTooManyColoursStatus);
    }
    module.used[slot] = true;
    module.red[slot] = module.red[colour];
    module.green[slot] = module.green[colour];
    module.blue[slot] = module.blue[colour];
    module.remap[colour] = uint8_t(slot);
    module.red[colour] = module.green[colour] = module.blue[colour] = 0;
}

// Colours already in 21..179 keep their number, and those outside move into the gaps between them.
// Needs the used flags and levels from read_targa_picture, and must run before capture_glyph reads
// remap.
void pack_palette() {
    auto make_black = [](int c) { module.red[c] = module.green[c] = module.blue[c] = 0; };

    // Colour 20 has to move before its entry is blackened, or its levels would be lost.
    if (module.used[20]) relocate_colour(20);
    make_black(20);
    module.used[20] = true;
    for (int c = 21; c <= 179; ++c) {
        // If colour 20 moved into slot c, this entry is set too, which does no harm: no pixel of
        // the picture has the value c.
        if (module.used[c]) module.remap[c] = uint8_t(c);
        else make_black(c);
    }
    auto relocate_if_used = [&](int c) {
        if (module.used[c]) relocate_colour(c);
        else make_black(c);
    };
    for (int c = 0; c <= 19; ++c) relocate_if_used(c);
    for (int c = 180; c <= 255; ++c) relocate_if_used(c);
}

// Lists the lines with a sentinel at each end, -1 and the screen size, so that neighbouring
// entries always bound a cell. It judges the screen itself and therefore has to run before the
// prompt or box is drawn.
void find_grid_lines() {
    SeparatorGrid& grid = module.grid;
    grid.column_count = grid.row_count = 0;

    append(grid.columns, grid.column_count, -1);
    for (int x = 0; x <= kWidth; ++x) {
        if (!is_separator_column(x)) continue;
        append(grid.columns, grid.column_count, x);
        // Drawing during the search is harmless to the row test below, since kGridColour counts as
        // a separator as well.
        draw_vertical(x, 0, kHeight - 1, kGridColour);
    }
    append(grid.columns, grid.column_count, kWidth);

    append(grid.rows, grid.row_count, -1);
    for (int y = 0; y <= kHeight; ++y) {
        if (!is_separator_row(y)) continue;
        append(grid.rows, grid.row_count, y);
        draw_horizontal(0, kWidth - 1, y, kGridColour);
    }
    append(grid.rows, grid.row_count, kHeight);
}

void draw_selection_box() {
    const SeparatorGrid& grid = module.grid;
    const int last_column = grid.column_count - 1;
    // The band under the last separator row cannot be chosen, while the last column may reach the
    // screen edge. With lines at y = 20 and 40, rows holds -1, 20, 40, 200 and last_row is 2.
    const int last_row = grid.row_count - 2;
    // Pulls a step off the edge back: Left in column 1 asks for 0 and stays at 1. last_column is
    // at least 1 because both sentinels are in the list.
    module.column = std::min(std::max(module.column, 1), last_column);
    module.row = std::max(module.row, 1);
    // Without a separator row no row of cells can be chosen.
    if (last_row < 1) dos::raise_error(dos::kSubscriptOutOfRange, site_select_row);
    module.row = std::min(module.row, last_row);

    const int p = module.previous_column, q = module.previous_row;
    // The old outline is erased before the new one is drawn; neighbouring cells share an edge,
    // which would otherwise end up in the grid colour.
    draw_outline(grid.columns[p], grid.rows[q], grid.columns[p + 1], grid.rows[q + 1], kGridColour);
    const int k = module.column, m = module.row;
    draw_outline(grid.columns[k], grid.rows[m], grid.columns[k + 1], grid.rows[m + 1], kBoxColour);
}

// The chosen cell stays in module, so the next code starts from the cell picked last.
void select_cell() {
    constexpr uint8_t kLeft = 75, kRight = 77, kUp = 72, kDown = 80;
    for (;;) {
        const uint16_t key = pc::bios_read_key();
        const uint8_t ch = uint8_t(key & 0xFF), scan = uint8_t(key >> 8);
        if (ch == ' ') return;
        if (ch == 27) abort_conversion();
        // Arrow keys arrive with character 0 or 0xE0 and are told apart by scan code; ordinary
        // characters are ignored.
        if (ch != 0 && ch != 0xE0) continue;
        int column = module.column, row = module.row;
        switch (scan) {
        case kLeft: --column; break;
        case kRight: ++column; break;
        case kUp: --row; break;
        case kDown: ++row; break;
        // Goes on with the key loop, leaving the current and previous cells untouched.
        default: continue;
        }
        // Saved before the move, since draw_selection_box erases the outline of the previous cell.
        // The new position may be out of range until that call clamps it.
        module.previous_column = module.column;
        module.previous_row = module.row;
        module.column = column;
        module.row = row;
        draw_selection_box();
    }
}

// Both sizes count the closing separator line, which becomes a blank right column and bottom row.
// Lines at x = 30 and 46 give x1 = 31, x2 = 46 and w = 16: 15 picture columns and one blank.
void capture_glyph(int code) {
    const SeparatorGrid& grid = module.grid;
    const int x1 = grid.columns[module.column] + 1, x2 = grid.columns[module.column + 1];
    const int y1 = grid.rows[module.row] + 1, y2 = grid.rows[module.row + 1];
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;

    fonttools::Font& font = module.font;
    font.widths[code] = int16_t(std::min(w, kMaxSide));
    module.tallest = std::max(module.tallest, h);

    auto& square = fonttools::glyph(font, code);
    // Glyph squares count from 1 and the picture from 0, hence the -1 terms. Keeping r < h and k <
    // w also avoids reading column 320 when the cell ends at the screen edge. Rows below the cell
    // are blanked down to kMaxSide, so a short glyph is padded to the font's final height.
    for (int r = 1; r <= kMaxSide; ++r)
        for (int k = 1; k <= std::min(w, kMaxSide); ++k)
            square[r][k] = r < h && k < w
                ? module.remap[module.picture[(y1 + r - 1) * kWidth + x1 + k - 1]]
                : int16_t(kBlankSlot);
}

void quarmel_main() {
    static const State fresh{};        // module state starts at zero on every run
    module = fresh;
    module.column = module.row = 1;
    // Grid entries are numbered from 1, and draw_selection_box uses the previous cell as an index
    // on its first call.
    module.previous_column = module.previous_row = 1;
    module.tallest = 1;

    pc::bios_set_mode(2);
    set_text_colour(7);
    pc::con_clear();
    fonttools::print_title_line(kCredit);
    print_line_in(15, "FONT CONVERSION UTILITY");
    print_line_in(7, "");
    print_line_in(7, "Input files must be in 320x200 x 256-color uncompressed Targa format!");
    print_line_in(7, "If you have problems converting a font:  Edit the picture file with a");
    print_line_in(7, "   paint program and reduce the number of colors used to 160 or less.");
    print_line_in(7, "");
    print_line_in(13, "Enter name of Targa to read in (w/o extension): ");

    set_text_colour(5);
    const std::string name = picture_base_name(dos::input_line());
    const std::string picture_name = name + ".TGA";
    const std::string font_name = name + ".FNT";

    pc::bios_set_mode(0x13);
    dos::File picture;
    dos::Fault fault = dos::open_input(picture_name, picture);
    // Only a file that was not found gets this second attempt; any other fault goes straight to
    // the error below.
    if (fault == dos::Fault::file_not_found) fault = dos::open_binary(picture_name, picture);
    dos::raise_error_if(fault, site_open_picture);
    read_targa_picture(picture);
    pack_palette();
    dos::raise_error_if(dos::close(picture), site_close_picture);

    // Set after the picture is loaded, whose palette loop stops at 253, so lines and box keep
    // these colours whatever the picture holds.
    pc::bios_set_dac(kGridColour, 30, 0, 0);
    pc::bios_set_dac(kBoxColour, 0, 63, 0);
    find_grid_lines();

    // Every code must be given a cell; the ways out of the loop are accepting all 64 or pressing
    // Escape.
    for (int code = 33; code <= 96; ++code) {
        print_selection_prompt(code);
        select_cell();
        capture_glyph(code);
    }

    write_font(font_name);
}

const pc::Program program{"quarmel", quarmel_main, false};

}  // namespace quarmel
