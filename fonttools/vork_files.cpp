// Saving and loading the font: F3, F4, F2 (and "L" on the start screen),
// their error handlers, and putting the font's colours into the DAC.
#include "dos.h"
#include "vork.h"

#include <algorithm>

namespace vork {

namespace {

using fonttools::FontFileStage;

// The largest file a font can need; anything after it is never looked at.
constexpr size_t kLargestFontFile = fonttools::kGlyphsOffset + fonttools::kGlyphCount +
                                    size_t(fonttools::kMaxSide) * fonttools::kMaxSide * fonttools::kGlyphCount;

void progress_line(int code) { draw_line(code - 31, 196, code - 31, 198, 15); }

void draw_save_progress(FontFileStage stage, int index) {
    switch (stage) {
    case FontFileStage::header_done: draw_bevel(0, 195, 161, 199); break;
    case FontFileStage::palette_slot: draw_line(index - 19, 196, index - 19, 198, 15); break;
    case FontFileStage::palette_done:
        fill_box(0, 195, 161, 199, 0);
        draw_bevel(0, 195, 65, 199);
        break;
    case FontFileStage::glyph: progress_line(index); break;
    case FontFileStage::glyphs_done: fill_box(0, 195, 65, 199, 0); break;
    default: break;
    }
}

void draw_load_progress(FontFileStage stage, int index) {
    switch (stage) {
    case FontFileStage::version_read:
        locate(1, 1);
        print_line("VORK font file saved with version " + std::string(state.file_header.version, 4));
        locate(3, 1);
        print_line("- Reading palette");
        break;
    case FontFileStage::palette_done:
        fonttools::apply_palette_table(font());   // components are checked by the reader
        draw_bevel(0, 195, 65, 199);
        locate(3, 1);
        print_line("- Reading font   ");
        break;
    case FontFileStage::glyph:
    case FontFileStage::cleanup_glyph: progress_line(index); break;
    case FontFileStage::glyphs_done:
        locate(3, 1);
        print_line("- Cleanup        ");
        fill_box(0, 195, 161, 199, 0);
        draw_bevel(0, 195, 65, 199);
        break;
    case FontFileStage::done: fill_box(0, 195, 65, 199, 0); break;
    default: break;
    }
}

// A fresh, empty glyph store: the old font is gone.
void release_pixels() {
    auto& pixels = font().pixels;
    std::fill(&pixels[0][0][0], &pixels[0][0][0] + sizeof(pixels) / sizeof(pixels[0][0][0]), int16_t(0));
}

void remember_name(std::string name) {
    ed().font_file_name = std::move(name);
    ed().failed_name_holds_bytes = false;
}

// Writes the whole font to font_file_name by safe replacement: the old file
// stays as it was unless every byte reached the disk.
bool write_font_to_disk() {
    EditorState& e = ed();
    pc::dos::File file;
    if (pc::dos::open_output(e.font_file_name, file) != pc::dos::Fault::none) return false;
    std::vector<uint8_t> bytes;
    fonttools::write_font_file(bytes, font(), e.version_text, uint8_t(e.left_colour), uint8_t(e.right_colour),
                               uint8_t(e.current_code), draw_save_progress);
    if (pc::dos::write(file, bytes.data(), bytes.size()) != pc::dos::Fault::none) {
        pc::dos::abandon(file);
        return false;
    }
    return pc::dos::close(file) == pc::dos::Fault::none;
}

bool starts_with_upper(const std::string& line, std::string_view word) {
    return upper_key(line.substr(0, word.size())) == word;
}

}  // namespace

void apply_glyph_palette() {
    set_ui_palette();
    fonttools::build_palette_table(font());
    fonttools::apply_palette_table(font());
}

void save_font_as() {
    hide_mouse();
    switch_to_text_screen();
    print_line("Save font as:");
    remember_name(input_text("- >"));
    switch_to_drawing_screen();
    set_ui_palette();
    if (!write_font_to_disk()) {
        on_save_error();
        return;
    }
    locate(1, 1);
    print_line("Success!");
    apply_glyph_palette();
    redraw_screen();
    show_mouse();
}

void quick_save_font() {
    EditorState& e = ed();
    if (e.font_file_name.empty() || e.failed_name_holds_bytes) {
        save_font_as();
        return;
    }
    hide_mouse();
    clear_drawing_screen();
    if (!write_font_to_disk()) {
        on_save_error();
        return;
    }
    redraw_screen();
    show_mouse();
}

void on_save_error() {
    print_line("Error saving!  Press a key.");
    wait_key();
    apply_glyph_palette();
    redraw_screen();
    show_mouse();
    continue_at(Step::drawing_loop);
}

void load_font() {
    EditorState& e = ed();
    hide_mouse();
    if (pc::bios_video_mode() == 0x13) {
        print_at(24, 1, "Load without saving.  You SURE?  [Y/n]");
        if (upper_key(wait_key()) == "N") {
            e.new_font_requested = 0;
            clear_prompt_row();
            show_mouse();
            return;
        }
    }
    switch_to_text_screen();
    release_pixels();
    for (;;) {
        print_line("Name of font to load: (NEW for new font, DIR to list, CD to change dir)");
        remember_name(input_text("VORK -> "));
        const std::string& line = e.font_file_name;
        if (line.empty() || upper_key(line) == "NEW") {
            e.new_font_requested = 1;
            release_pixels();
            return;
        }
        e.new_font_requested = 0;
        if (!starts_with_upper(line, "DIR") && !starts_with_upper(line, "CD")) break;
        pc::dos::run_command(line);
    }
    switch_to_drawing_screen();
    set_ui_palette();
    release_pixels();
    if (!read_font_file()) {
        on_load_error();
        return;
    }
    redraw_screen();
    show_mouse();
}

bool read_font_file() {
    EditorState& e = ed();
    pc::dos::File file;
    // A font on a read-only disk still loads; a missing name is created empty.
    // A name that names no file holds no bytes; one that is there but cannot
    // be read may.
    pc::dos::Fault fault = pc::dos::open_input(e.font_file_name, file);
    const bool no_file = fault == pc::dos::Fault::file_not_found || fault == pc::dos::Fault::path_not_found ||
                         fault == pc::dos::Fault::bad_file_name;
    state.file_holds_bytes = !no_file && fault != pc::dos::Fault::none;
    if (fault == pc::dos::Fault::file_not_found) fault = pc::dos::open_binary(e.font_file_name, file);
    if (fault != pc::dos::Fault::none) return false;
    std::vector<uint8_t> bytes(kLargestFontFile);
    size_t filled = 0, got = 1;
    while (fault == pc::dos::Fault::none && got > 0 && filled < bytes.size()) {
        fault = pc::dos::read(file, bytes.data() + filled, bytes.size() - filled, got);
        filled += got;
    }
    pc::dos::close(file);
    state.file_holds_bytes = filled > 0 || fault != pc::dos::Fault::none;
    if (fault != pc::dos::Fault::none) return false;
    bytes.resize(filled);

    state.file_header = {};
    if (!fonttools::read_font_file(bytes, font(), state.file_header, draw_load_progress)) return false;
    e.left_colour = state.file_header.left_colour;
    e.right_colour = state.file_header.right_colour;
    e.current_code = state.file_header.current_code;
    return true;
}

void on_load_error() {
    switch_to_text_screen();
    print_line("Error loading!  You'll have to");
    print_line("start a new font.  Press a key.");
    wait_key();
    ed().failed_name_holds_bytes = state.file_holds_bytes;
    continue_at(Step::new_font_dialogue);
}

}  // namespace vork
