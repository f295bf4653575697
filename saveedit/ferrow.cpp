/*
 * Reads a store file into memory, lets the user change 90 quantities in a list that shows 20 rows
 * at a time, and writes the file back in the order it was read. The steps share one State object,
 * module: wait_key fills its key, apply_key changes the view and the quantities from it, and
 * edit_stores then clamps and redraws. Input is closed before editing starts, and the output is
 * opened after a Yes to both exit questions. A file step that fails ends the run through the dos
 * error calls.
 */
#include "ferrow.h"

#include "editor_io.h"
#include "dos.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace ferrow {

namespace dos = pc::dos;
using saveedit::print_at;
using saveedit::print_line;

namespace {

// Stand-in code addresses of the steps that can fail.
enum Site : uint16_t {
    site_open_input = 1,
    site_read,
    site_read_quantity,
    site_read_rest,
    site_open_output,
    site_write,
    site_close_output,
};

// kLastTop is 90 - 20 + 1 = 71, so the last page shows items 71..90.
constexpr int kItems = 90, kRows = 20, kLastTop = kItems - kRows + 1;
constexpr int kFirstItemOfSecondRun = 44;
constexpr size_t kRestLimit = 32767;       // the largest block the rest may fill
constexpr float kMostQuantity = 65535;

// Entry 0 is a filler, so an item's number is its index both here and in BaseRecord::quantity.
constexpr const char* store_item_names[kItems + 1] = {
    "",
    "Stingray launcher", "Avalanche launcher", "Cannon", "Fusion ball launcher", "Laser cannon",
    "Plasma beam", "Stingray missile", "Avalanche missile", "Cannon rounds [x50]", "Fusion ball",
    "Tank/Cannon", "Tank/Rocket launcher", "Tank/Laser cannon", "Hovertank/Plasma", "Hovertank/Launcher",
    "Pistol", "Pistol clip", "Rifle", "Rifle clip", "Heavy cannon",
    "HC-AP ammo", "HC-HE ammo", "HC-I ammo", "Auto-Cannon", "AC-AP ammo",
    "AC-HE ammo", "AC-I ammo", "Rocket launcher", "Small rocket", "Large rocket",
    "Incendiary rocket", "Laser pistol", "Laser rifle", "Heavy laser", "Grenade",
    "Smoke grenade", "Proximity grenade", "High explosive", "Motion scanner", "Medi-kit",
    "Psi-amp", "Stun rod", "Electro-flare", "Heavy plasma", "Heavy plasma clip",
    "Plasma rifle", "Plasma rifle clip", "Plasma pistol", "Plasma pistol clip", "Blaster launcher",
    "Blaster bomb", "Small launcher", "Stun bomb", "Alien grenade", "Elerium-115",
    "Mind probe", "Sectoid", "Snakeman", "Ethereal", "Sectoid corpse",
    "Snakeman corpse", "Ethereal corpse", "Muton corpse", "Floater corpse", "Celatid corpse",
    "Silacoid corpse", "Chryssalid corpse", "Reaper corpse", "Sectopod corpse", "Cyberdisc corpse",
    "_medic", "_navigator", "_soldier", "_terrorist", "UFO Power source",
    "UFO Navigation", "UFO Construction", "Alien food", "Alien reproduction", "Alien Entertainment",
    "Alien surgery", "Examination room", "Alien alloys", "Alien habitat", "Personal armor",
    "Power suit", "Flying suit", "HWP Cannon shells", "HWP Rockets", "HWP Fusion bomb",
};

// The first 292 bytes of BASE.DAT as the editor splits them, and the rest.
// Blocks hold what the file gave (shorter only at its end).
struct BaseRecord {
    // The sizes are 16, 80, 12 and 4 bytes. Items 1..43 fill offsets 96..181, block_c starts at
    // 182, items 44..90 fill 194..287, and block_d ends at 292.
    std::string block_a, block_b, block_c, block_d, rest;
    // Kept as float, so a typed fraction such as 12.5 survives further additions until the write
    // rounds it.
    float quantity[kItems + 1];              // items 1..90
};

struct StoresView {
    // The item under the cursor is top + row - 1, which stays within 1..90 as long as top is 1..71
    // and row is 1..20.
    int top, row;                            // first item shown; cursor row 1..20
    bool typed;                              // a value has just been typed
};

struct State {
    std::string file_name;
    std::string key;
    BaseRecord base;
    StoresView view;
};
State module;

void wait_key() { module.key = saveedit::poll_key(); }

std::string banner_line() { return std::string("UFO: ENEMY UNKNOWN savegame editor by Qel ") + char(254) + " 94"; }

void ask_for_file_name() {
    pc::con_clear();
    std::string directory = dos::input_text("Enter path to UFO or press enter for C:\\UFO ... >");
    // The name built below adds its own backslash, so one trailing backslash is dropped from a
    // typed path.
    if (directory.empty()) directory = "C:\\UFO";
    else if (directory.back() == '\\') directory.pop_back();
    // The whole part of the number's size, within 1..10.
    double slot = std::trunc(std::fabs(double(dos::input_real("Edit which save game? [1-10] >"))));
    // The negated comparison also turns a NaN into 1. An entry of -4 gives slot 4, 2.9 gives 2,
    // and 0 gives 1.
    if (!(slot >= 1)) slot = 1;
    if (slot > 10) slot = 10;
    module.file_name = directory + "\\GAME_" + std::to_string(int(slot)) + "\\BASE.DAT";
}

std::string read_block(dos::File file, size_t count) { return saveedit::read_up_to(file, count, site_read); }

// One byte of a quantity; a missing one stops the program.
uint8_t read_quantity_byte(dos::File file) {
    const std::string byte = read_block(file, 1);
    // Element 0 of an empty string reads as a zero byte, so without this check a short file would
    // pass for one with empty stores.
    if (byte.empty()) dos::raise_error(dos::kIllegalFunctionCall, site_read_quantity);
    return uint8_t(byte[0]);
}

void read_quantities(dos::File file, int first, int last) {
    for (int item = first; item <= last; ++item) {
        const uint8_t low = read_quantity_byte(file);
        const uint8_t high = read_quantity_byte(file);
        // Low byte 0x34 and high byte 0x12 give 52 + 256 * 18 = 4660.
        module.base.quantity[item] = float(low + 256 * high);
    }
}

void read_base_file() {
    print_line("Opening " + module.file_name + " for input...");
    dos::File file;
    // A BASE.DAT that does not exist is created empty here, and the run then stops at the first
    // quantity byte.
    dos::raise_error_if(saveedit::open_save_file(module.file_name, file), site_open_input);
    print_line("Please wait.  Parsing data file.");
    BaseRecord& base = module.base;
    base.block_a = read_block(file, 16);
    base.block_b = read_block(file, 80);
    read_quantities(file, 1, kFirstItemOfSecondRun - 1);
    base.block_c = read_block(file, 12);
    read_quantities(file, kFirstItemOfSecondRun, kItems);
    base.block_d = read_block(file, 4);
    // One byte more than the limit is requested, which tells a rest of exactly 32767 bytes from a
    // longer one. A longer one stops the run before editing, so it is never written back
    // truncated.
    base.rest = read_block(file, kRestLimit + 1);
    if (base.rest.size() > kRestLimit) dos::raise_error(dos::kOutOfMemory, site_read_rest);
    dos::close(file);
}

void write_bytes(dos::File file, std::string_view bytes) {
    dos::raise_error_if(dos::write(file, bytes.data(), bytes.size()), site_write);
}

// A quantity as the file holds it: a whole number 0..65535, low byte first.
void write_quantities(dos::File file, int first, int last) {
    for (int item = first; item <= last; ++item) {
        double q = module.base.quantity[item];
        // Both bounds are applied before the cast, because converting a double outside the range
        // of uint16_t is undefined. The negated test also catches a NaN.
        if (!(q >= 0)) q = 0;
        if (q > kMostQuantity) q = kMostQuantity;
        // In the default rounding mode halves go to the even number: 12.5 is written as 12 and
        // 13.5 as 14.
        const auto whole = uint16_t(std::nearbyint(q));
        const char bytes[2] = {char(whole & 0xFF), char(whole >> 8)};
        write_bytes(file, std::string_view(bytes, 2));
    }
}

[[noreturn]] void write_base_file() {
    print_line();
    print_line("Opening data file for output...");
    dos::File file;
    dos::raise_error_if(dos::open_output(module.file_name, file), site_open_output);
    print_line("Writing new data file...");
    const BaseRecord& base = module.base;
    // The blocks carry no offsets, so this sequence has to mirror read_base_file step for step; a
    // swapped pair would shift the bytes after it.
    write_bytes(file, base.block_a);
    write_bytes(file, base.block_b);
    write_quantities(file, 1, kFirstItemOfSecondRun - 1);
    write_bytes(file, base.block_c);
    write_quantities(file, kFirstItemOfSecondRun, kItems);
    write_bytes(file, base.block_d);
    write_bytes(file, base.rest);
    // The old file is replaced only now, when all of it is written.
    dos::raise_error_if(dos::close(file), site_close_output);
    print_line("Done!  Enjoy!");
    print_line();
    print_line(banner_line());
    pc::exit_program(0);
}

void redraw_numbers() {
    const StoresView& v = module.view;
    pc::con_set_colour(15, 0);
    for (int row = 1; row <= kRows; ++row) {
        // Blanks go first, since a shorter number would leave digits of the longer one it
        // replaces.
        print_at(row, 1, std::string(7, ' '));
        print_at(row, 1, dos::number_text(module.base.quantity[v.top + row - 1]));
    }
    // The cursor row is drawn a second time over the plain pass, in its own colours.
    pc::con_set_colour(15, 4);
    print_at(v.row, 1, std::string(7, ' '));
    print_at(v.row, 1, dos::number_text(module.base.quantity[v.top + v.row - 1]));
}

void redraw_list() {
    pc::con_set_colour(15, 1);
    for (int row = 1; row <= kRows; ++row) {
        print_at(row, 9, std::string(22, ' '));
        print_at(row, 10, store_item_names[module.view.top + row - 1]);
    }
    redraw_numbers();
}

void redraw_full() {
    pc::con_set_colour(7, 0);
    pc::con_clear();
    constexpr const char* keys_help[] = {
        " +        add 1            ", " -        subtract 1       ", " ]        add 10           ",
        " [        subtract 10      ", " ENTER    type in a value  "};
    constexpr const char* moves_help[] = {
        " ESCAPE   all done         ", " HOME     go to start      ", " END      go to end        ",
        " PG UP    go up a screen   ", " PG DN    go down a screen "};
    pc::con_set_colour(14, 2);
    for (int i = 0; i < 5; ++i) print_at(1 + i, 40, keys_help[i]);
    pc::con_set_colour(14, 5);
    for (int i = 0; i < 5; ++i) print_at(7 + i, 40, moves_help[i]);
    pc::con_set_colour(8, 0);
    print_at(13, 41, "  General Stores cheat");
    print_at(14, 41, "   UFO: Enemy Unknown");
    print_at(15, 41, "    Qel - May 5 1994");
    redraw_list();
}

// Waits for Y or N in either case; true for Y.
bool answer_yes() {
    for (;;) {
        wait_key();
        if (module.key == "Y" || module.key == "y") return true;
        if (module.key == "N" || module.key == "n") return false;
    }
}

// Returns when the user goes back to the list; otherwise ends the run.
void exit_questions() {
    pc::con_set_colour(7, 0);
    pc::con_clear();
    print_line("EXIT SAVEGAME EDITOR? [Y/N]");
    // The view and the quantities are untouched, so rebuilding the screen is enough to resume at
    // the same item.
    if (!answer_yes()) {
        redraw_full();
        return;
    }
    print_line("SAVE CHANGES TO DISK? [Y/N]");
    // write_base_file does not return, so the lines after it run for a No, which drops the edits.
    if (answer_yes()) write_base_file();
    pc::con_set_colour(7, 0);
    pc::con_clear();
    print_line(banner_line());
    pc::exit_program(0);
}

// Built by length, because a literal that begins with a zero byte would convert to an empty
// string.
std::string extended(uint8_t scan) { return std::string(1, '\0') + char(scan); }

// Applies one key to the view and the cursor item's quantity.
void apply_key() {
    StoresView& v = module.view;
    // Bound before the key is applied: it is the item under the cursor when the key arrived, and
    // keys that move the cursor leave its value alone.
    float& quantity = module.base.quantity[v.top + v.row - 1];
    const std::string& k = module.key;
    if (k == extended(72)) {
        // Scrolling may push top to 0 here, or past kLastTop in the branches below; edit_stores
        // brings it back before it serves as an index again.
        if (v.row == 1) --v.top;
        else --v.row;
    } else if (k == extended(80)) {
        if (v.row == kRows) ++v.top;
        else ++v.row;
    } else if (k == extended(71)) {
        v.top = 1;
        v.row = 1;
    } else if (k == extended(79)) {
        v.top = kLastTop;
        v.row = kRows;
    } else if (k == extended(73)) {
        v.top -= kRows;
    } else if (k == extended(81)) {
        v.top += kRows;
    } else if (k == "\x1b") {
        exit_questions();
    } else if (k == "\r") {
        pc::bios_set_cursor(v.row - 1, 1);
        quantity = dos::input_real("");
        // Asks edit_stores for a full redraw, which removes whatever the line entry left on the
        // screen.
        v.typed = true;
    } else if (k == "+") {
        quantity += 1;
    } else if (k == "-") {
        quantity -= 1;
    } else if (k == "]") {
        quantity += 10;
    } else if (k == "[") {
        quantity -= 10;
    }
}

[[noreturn]] void edit_stores() {
    StoresView& v = module.view;
    for (;;) {
        wait_key();
        const int top_before = v.top;
        apply_key();
        // Top has to be clamped before the quantity lookup below, or the index could leave 1..90.
        // With top at 60, a page down gives 80 and ends at 71.
        if (v.top < 1) v.top = 1;
        if (v.top > kLastTop) v.top = kLastTop;
        float& quantity = module.base.quantity[v.top + v.row - 1];
        // One item is enough to check, since a key that changes a quantity does not move the
        // cursor.
        if (quantity < 0) quantity = 0;
        if (quantity > kMostQuantity) quantity = kMostQuantity;
        if (v.typed) {
            v.typed = false;
            redraw_full();
        } else if (v.top != top_before) {
            redraw_list();
        } else {
            redraw_numbers();
        }
    }
}

}  // namespace

void stores_editor_main() {
    static const State fresh{};              // module state starts at zero on every run
    module = fresh;
    // Both are 1-based; left at zero they would make the first item index -1.
    module.view.top = module.view.row = 1;
    ask_for_file_name();
    read_base_file();
    redraw_full();
    edit_stores();
}

// The extern declaration in the header gives this const object external linkage, so main can refer
// to it.
const pc::Program program{"ferrow", stores_editor_main, false};

}  // namespace ferrow
