// The palette grid, the colour indicators and value panels, the RGB
// editors, shading between two slots and the default palette.
#include "vork.h"

#include <cmath>

namespace vork {

namespace {

using fonttools::kFirstSlot;
using fonttools::kLastSlot;

// Both bounds are inclusive. A drawing colour can lie outside them, and the marking, picking and
// shading below then do nothing with it.
bool is_slot(int value) { return value >= kFirstSlot && value <= kLastSlot; }

// Index 0 is red, 1 green and 2 blue, one less than the numbers in selected_component. The pointer
// leads into the font's own table and nothing is checked here, so the slot must be valid. A write
// through it reaches the screen with write_dac.
int16_t* component(int slot, int index) {
    Font& f = font();
    int16_t* tables[3] = {f.palette_red, f.palette_green, f.palette_blue};
    return &tables[index][slot];
}

// Pixels hold slot numbers, so anything already drawn in this slot changes colour at once, without
// being redrawn.
void write_dac(int slot) {
    Font& f = font();
    pc::bios_set_dac(uint8_t(slot), uint8_t(f.palette_red[slot]), uint8_t(f.palette_green[slot]),
                     uint8_t(f.palette_blue[slot]));
}

// Left top corner of a slot's 6 x 6 cell on the grid.
int cell_x(int slot) { return 6 * (slot % 10) + 2; }
// Slot 47 is column 7 of row 4, so its corner is (6 * 7 + 2, 6 * 4 - 10) = (44, 14).
// pick_from_palette inverts both formulas and must change with them.
int cell_y(int slot) { return 6 * (slot / 10) - 10; }

void outline_cell(int slot, int colour) {
    if (!is_slot(slot)) return;
    hide_mouse();
    draw_outline(cell_x(slot), cell_y(slot), cell_x(slot) + 5, cell_y(slot) + 5, colour);
    show_mouse();
}

// The colour parameter refers to left_colour or right_colour in the editor state, so the marks
// drawn after the assignment already use the new slot. Both marks come off first and both go back,
// because the two colours may share a cell.
void pick_from_palette(int16_t& colour, void (*fill_indicator)(), void (*show_values)()) {
    EditorState& e = ed();
    hide_mouse();
    unmark_palette_cell(e.left_colour);
    unmark_palette_cell(e.right_colour);
    // Pointer (46, 15) gives row 25 / 6 = 4 and column 44 / 6 = 7, hence slot 47. A result that is
    // no slot leaves the colour as it was.
    int floor_row = int(std::floor((e.pointer_y + 10) / 6.0));
    int floor_column = int(std::floor((e.pointer_x - 2) / 6.0));
    int picked = 10 * floor_row + floor_column;
    if (is_slot(picked)) colour = int16_t(picked);
    mark_palette_cell(e.left_colour);
    mark_palette_cell(e.right_colour);
    fill_indicator();
    show_mouse();
    show_values();
}

// One value panel: the slot number on row 16, then r, g, b on rows 17..19.
void show_colour_values(int slot, int blank_column, int number_column, std::string_view number_lead,
                        int label_column) {
    static constexpr char kLabels[3] = {'r', 'g', 'b'};
    static constexpr int kLabelColours[3] = {4, 5, 6};
    set_text_colour(15);
    // Three blanks clear the old text first; otherwise a 9 printed over 63 would read 93.
    for (int row = 16; row <= 19; ++row) {
        locate(row, blank_column);
        print_line("   ");
    }
    locate(16, number_column);
    print_line(std::string(number_lead) + number_text(slot));
    for (int index = 0; index < 3; ++index) {
        locate(17 + index, label_column);
        set_text_colour(kLabelColours[index]);
        print_text(std::string(1, kLabels[index]));
        // selected_component counts from 1 and is 0 outside the RGB editor, so no number is
        // highlighted then.
        set_text_colour(ed().selected_component == index + 1 ? 13 : 7);
        print_line(is_slot(slot) ? number_text(*component(slot, index)) : "");
    }
}

// Runs its own key loop until Enter or Esc. Key, slot and selected component travel through the
// editor state, where step_rgb_component finds them.
void edit_colour_rgb(int16_t colour, void (*show_values)()) {
    EditorState& e = ed();
    e.selected_component = 1;
    e.edited_colour = colour;
    // Steps are written straight into the font, so Esc needs these copies to undo them.
    e.saved_red = *component(colour, 0);
    e.saved_green = *component(colour, 1);
    e.saved_blue = *component(colour, 2);
    show_values();
    hide_mouse();
    set_text_colour(14);
    print_at(24, 1, "ESC - cancel, ENTER - ok, UP/DOWN, +/-");
    show_mouse();
    for (;;) {
        e.key = wait_key();
        if (e.key == "\r") break;
        if (e.key == "\x1b") {
            *component(colour, 0) = e.saved_red;
            *component(colour, 1) = e.saved_green;
            *component(colour, 2) = e.saved_blue;
            // The DAC already shows the stepped colour, so restoring the tables alone would leave
            // the screen wrong.
            write_dac(colour);
            break;
        }
        // Up from red (1) wraps to blue (3); Down from blue wraps to red.
        if (is_extended(e.key, 72)) e.selected_component = int16_t(e.selected_component == 1 ? 3 : e.selected_component - 1);
        if (is_extended(e.key, 80)) e.selected_component = int16_t(e.selected_component == 3 ? 1 : e.selected_component + 1);
        // Called for arrow keys too, where it changes no component by a step and merely clamps and
        // reloads the slot.
        step_rgb_component();
        show_values();
    }
    e.selected_component = 0;
    show_values();
    clear_prompt_row();
}

}  // namespace

void draw_palette_cell(int slot) {
    hide_mouse();
    fill_box(cell_x(slot), cell_y(slot), cell_x(slot) + 5, cell_y(slot) + 5, slot);
    show_mouse();
}

void mark_palette_cell(int slot) { outline_cell(slot, 0); }
// An outline in the slot's own colour merges with the cell's fill, which removes the mark without
// refilling the cell.
void unmark_palette_cell(int slot) { outline_cell(slot, slot); }

void fill_left_indicator() {
    hide_mouse();
    fill_box(1, 103, 29, 114, ed().left_colour);
    show_mouse();
}

void fill_right_indicator() {
    hide_mouse();
    fill_box(34, 103, 62, 114, ed().right_colour);
    show_mouse();
}

void pick_left_from_palette() { pick_from_palette(ed().left_colour, fill_left_indicator, show_left_colour_values); }
void pick_right_from_palette() { pick_from_palette(ed().right_colour, fill_right_indicator, show_right_colour_values); }

void show_left_colour_values() { show_colour_values(ed().left_colour, 1, 1, "", 1); }
// The number starts a column early with a leading space, so its digits still begin at column 6,
// above the r, g, b labels.
void show_right_colour_values() { show_colour_values(ed().right_colour, 6, 5, " ", 6); }

void edit_left_colour_rgb() { edit_colour_rgb(ed().left_colour, show_left_colour_values); }
void edit_right_colour_rgb() { edit_colour_rgb(ed().right_colour, show_right_colour_values); }

void step_rgb_component() {
    EditorState& e = ed();
    int slot = e.edited_colour;
    if (!is_slot(slot) || e.selected_component < 1 || e.selected_component > 3) return;
    int16_t* selected = component(slot, e.selected_component - 1);
    if (e.key == "-") --*selected;
    if (e.key == "+") ++*selected;
    // Clamping has to come before write_dac, whose cast to an unsigned byte would turn -1 into
    // 255.
    for (int index = 0; index < 3; ++index) {
        int16_t& value = *component(slot, index);
        if (value < 0) value = 0;
        if (value > fonttools::kMaxComponent) value = fonttools::kMaxComponent;
    }
    write_dac(slot);
}

void shade_palette_range() {
    EditorState& e = ed();
    // Equal slots must stop here: n would be 0 and the division below would fail.
    if (e.left_colour == e.right_colour || !is_slot(e.left_colour) || !is_slot(e.right_colour)) return;
    int lo = e.left_colour < e.right_colour ? e.left_colour : e.right_colour;
    int hi = e.left_colour < e.right_colour ? e.right_colour : e.left_colour;
    int n = hi - lo;
    for (int index = 0; index < 3; ++index) {
        // Both end values are read before the loop, which overwrites the end slots as well. With
        // slots 30 and 34 holding 10 and 63, slot 31 gets (10 * 3 + 63 * 1) / 4 = 23 and the ends
        // keep their values.
        int low_value = *component(lo, index), high_value = *component(hi, index);
        for (int slot = lo; slot <= hi; ++slot)
            *component(slot, index) = int16_t((low_value * (hi - slot) + high_value * (slot - lo)) / n);
    }
    for (int slot = lo; slot <= hi; ++slot) write_dac(slot);
}

// Fills ten consecutive slots from first, which the caller must keep inside the font's range. Each
// slot also moves the progress bar one column, so ramp_progress has to be zeroed before the first
// ramp.
void make_palette_ramp(int first, const int start[3], const int end[3]) {
    EditorState& e = ed();
    for (int k = 0; k <= 9; ++k) {
        int slot = first + k;
        ++e.ramp_progress;
        draw_line(e.ramp_progress, 196, e.ramp_progress, 198, 15);
        for (int index = 0; index < 3; ++index)
            *component(slot, index) = int16_t(((9 - k) * start[index] + k * end[index]) / 10);
        write_dac(slot);
    }
}

void reset_default_palette() {
    static constexpr int kBlack[3] = {0, 0, 0}, kCyan[3] = {0, 63, 63}, kMagenta[3] = {63, 0, 63},
                         kYellow[3] = {63, 63, 0}, kBlue[3] = {0, 0, 63}, kRed[3] = {63, 0, 0},
                         kGreen[3] = {0, 63, 0}, kWhite[3] = {63, 63, 63};
    struct Ramp { const int* start; const int* end; };
    // The position in this table decides which ten slots a ramp fills. Glyphs store slot numbers,
    // so reordering it would recolour existing glyphs after a reset.
    static constexpr Ramp kRamps[16] = {
        {kBlack, kCyan},    {kBlack, kMagenta}, {kBlack, kYellow}, {kBlack, kBlue},
        {kBlack, kRed},     {kBlack, kGreen},   {kBlack, kWhite},  {kYellow, kWhite},
        {kCyan, kWhite},    {kMagenta, kWhite}, {kBlue, kWhite},   {kGreen, kWhite},
        {kRed, kWhite},     {kYellow, kCyan},   {kCyan, kMagenta}, {kMagenta, kYellow},
    };
    set_ui_palette();
    // Sixteen ramps of ten slots draw columns 1 to 160, just inside this frame's edges at 0 and
    // 161.
    draw_bevel(0, 195, 161, 199);
    ed().ramp_progress = 0;
    for (int ramp = 0; ramp < 16; ++ramp) make_palette_ramp(kFirstSlot + 10 * ramp, kRamps[ramp].start, kRamps[ramp].end);
    fill_box(0, 195, 161, 199, 0);
}

}  // namespace vork
