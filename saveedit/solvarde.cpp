/*
 * Streams a save file from input to output in one forward pass, pausing at each unit record so
 * that four of its bytes can be changed. The steps share module, which holds the two open files,
 * the current key and the head of the current record. start_editor copies up to the first unit,
 * edit_units alternates drawing and menu, and finish_and_fill_spice copies what remains and closes
 * both files. Nothing seeks back, so bytes read without copy_bytes must be written before the next
 * copy. Run-time errors go to report_error_and_exit, which abandons the output.
 */
#include "solvarde.h"

#include "editor_io.h"
#include "dos.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace solvarde {

namespace dos = pc::dos;
using saveedit::print_at;
using saveedit::print_line;
using saveedit::set_foreground;

namespace {

// Stand-in code addresses of the steps that can fail.
enum Site : uint16_t {
    site_open_input = 1,
    site_open_output,
    site_read,
    site_write,
    site_description,
    site_unit_label,
    site_head,
    site_close,
};

constexpr std::string_view kDefaultDirectory = "C:\\DUNE2";
// A unit record is 16 + 112 = 128 bytes. The editable bytes all lie in the head, so the tail can
// be copied unseen.
constexpr size_t kHeadSize = 16, kTailSize = 112;
constexpr size_t kTypeByte = 2, kHouseByte = 8, kEnergyByte = 14, kRepairsByte = 15;
constexpr size_t kDescriptionShown = 25;
constexpr int kMenuRow = 16;

struct UnitType { uint8_t code; const char* grid_line; const char* name; };
// The codes run 0..17 and then jump to 25, so the row of an entry is not always its code: Sandworm
// is row 18. Lookups compare the code for that reason.
constexpr UnitType unit_type_names[] = {
    {0, "a Carryall", "Carryall"},
    {1, "b Ornithopter", "Ornithopter (Ordos/Atreides specialty)"},
    {2, "c Infantry", "Infantry squad"},
    {3, "d Troopers", "Troopers"},
    {4, "e Soldier", "Soldier"},
    {5, "f Trooper", "Trooper"},
    {6, "g Saboteur", "Saboteur (Ordos specialty)"},
    {7, "h Launcher", "Launcher"},
    {8, "i Deviator", "Deviator (Ordos specialty)"},
    {9, "j Tank", "Tank"},
    {10, "k Siege Tank", "Siege Tank"},
    {11, "l Devastator", "Devastator (Harkonnen specialty)"},
    {12, "m Sonic Tank", "Sonic Tank (Atreides specialty)"},
    {13, "n Trike", "Trike"},
    {14, "o Raider Trike", "Raider Trike (Ordos specialty)"},
    {15, "p Quad", "Quad"},
    {16, "q Harvester", "Harvester"},
    {17, "r MCV", "Mobile Construction Vehicle"},
    {25, "s Sandworm", "Sandworm"},
};

struct House { uint8_t code; const char* menu_line; const char* name; };
// The digit in the menu line is the code plus one, which edit_house undoes.
constexpr House house_names[] = {
    {0, "1. Harkonnen", "Harkonnen"}, {1, "2. Atreides", "Atreides"}, {2, "3. Ordos", "Ordos"},
    {3, "4. Fremen", "Fremen"},       {4, "5. Emperor", "Emperor"},   {5, "6. Mercenary", "Mercenary"},
};

// The two open files of a run.
struct SaveStream { dos::File input, output; };

struct State {
    std::string key;                 // the current key, as wait_key_upper leaves it
    std::string directory;
    std::string input_name, output_name;
    std::string description;
    std::string head;                // the current record's head (shorter only at the end)
    bool fill_spice;
    SaveStream save;
};
State module;

// Declared early because unit_menu and edit_units call it. Both rely on it not returning, as
// neither has code to leave its loop after the call.
[[noreturn]] void finish_and_fill_spice();

void wait_key_upper() {
    module.key = saveedit::poll_key();
    // An extended key has two characters and is left alone, so its scan code is never mistaken for
    // a letter.
    if (module.key.size() == 1 && module.key[0] >= 'a' && module.key[0] <= 'z') module.key[0] -= 32;
}

// The character code of the current key (0 for an extended key).
int key_code() { return uint8_t(module.key[0]); }

void write_bytes(std::string_view bytes) {
    dos::raise_error_if(dos::write(module.save.output, bytes.data(), bytes.size()), site_write);
}

std::string read_bytes(size_t count) { return saveedit::read_up_to(module.save.input, count, site_read); }

std::string copy_bytes(size_t count) {
    std::string bytes = read_bytes(count);
    // Writes what was actually read, which is shorter than count at the end of the input, so the
    // output never gains padding.
    write_bytes(bytes);
    return bytes;
}

// One byte copied; -1 when the input has ended.
int copy_byte() {
    const std::string byte = copy_bytes(1);
    return byte.empty() ? -1 : uint8_t(byte[0]);
}

// Copies up to and including "UNIT" ("U", then the next three bytes as one
// group); false when the input ends first.
bool copy_through_unit_label() {
    for (;;) {
        const int byte = copy_byte();
        if (byte < 0) return false;
        // The right side runs just after a 'U', and its three bytes are consumed even when they do
        // not match.
        if (byte == 'U' && copy_bytes(3) == "NIT") return true;
    }
}

// Copies up to and including "MAP" (one letter at a time); false when the
// input ends first.
bool copy_through_map_label() {
    for (;;) {
        const int byte = copy_byte();
        if (byte < 0) return false;
        // Each further letter is read only if the one before it matched, and the byte that breaks
        // the match is already copied.
        if (byte == 'M' && copy_byte() == 'A' && copy_byte() == 'P') return true;
    }
}

void print_warning_screen() {
    set_foreground(15);
    print_line("PLEASE READ THIS");
    set_foreground(14);
    print_line("This out-of-game cheat for Dune 2 will edit your saved game files");
    print_line("and allow you to make changes to them.  YOU MUST KNOW THE NUMBER OF");
    print_line("THE SAVE GAME YOU WISH TO EDIT.  The BOTTOM saved game on the roster");
    print_line("is #000.  The second to last is #001, etc.  After using this cheat and");
    print_line("modifying the saved game, savegame #000 is REPLACED with the modified");
    print_line("version of whatever savegame you edited.  DO NOT PROCEED IF YOU WANT");
    print_line("TO PRESERVE THE LAST SAVEGAME ON THE ROSTER, AS IT WILL BE REPLACED.");
    print_line();
    set_foreground(13);
    print_line("Press any key to use C:\\DUNE2 or <c> to change directory.");
}

// One or two characters are padded with zeros to three; anything else is
// used as typed.
std::string padded_save_number(const std::string& typed) {
    // "7" becomes "007" and "12" becomes "012"; an empty entry stays empty and gives the name
    // _SAVE.DAT.
    if (typed.size() == 1) return "00" + typed;
    if (typed.size() == 2) return "0" + typed;
    return typed;
}

void open_save_stream() {
    print_line();
    set_foreground(12);
    print_line("Attempting to open " + module.input_name + " for input.");
    // A missing save is created empty here, and the run then stops while reading the description.
    dos::raise_error_if(saveedit::open_save_file(module.input_name, module.save.input), site_open_input);
    print_line("Attempting to open " + module.output_name + " for output.");
    // The same file under another name is open already: File already open.
    dos::raise_error_if(dos::open_output(module.output_name, module.save.output), site_open_output);
    print_line();
    print_line("Parsing....");
}

void open_save_and_find_units() {
    module.directory = kDefaultDirectory;
    print_warning_screen();
    wait_key_upper();
    if (module.key == "C") {
        set_foreground(14);
        module.directory = dos::input_text("Please enter new directory w/o a backslash: ");
    }
    set_foreground(10);
    const std::string save_number =
        padded_save_number(dos::input_text("Please enter the number of the savegame file you wish to edit: "));
    module.input_name = module.directory + "\\_SAVE" + save_number + ".DAT";
    module.output_name = module.directory + "\\_SAVE000.DAT";
    open_save_stream();

    // The copy has to follow the layout: 20 bytes, a description ended by a zero byte, bytes up to
    // the UNIT label, and 4 more. After that the input stands at the first unit record.
    copy_bytes(20);
    // The loop ends on the zero byte, which copy_byte has already written, so the output keeps its
    // terminator. A result of -1 means the input ended inside the description.
    for (int byte; (byte = copy_byte()) != 0;) {
        if (byte < 0) dos::raise_error(dos::kInputPastEnd, site_description);
        module.description += char(byte);
    }
    if (!copy_through_unit_label()) dos::raise_error(dos::kInputPastEnd, site_unit_label);
    pc::con_clear();
    copy_bytes(4);
    // Shortens just the text for the screen; the full description has already gone to the output.
    if (module.description.size() > kDescriptionShown) module.description.resize(kDescriptionShown);
}

const char* type_name_of(uint8_t code) {
    for (const auto& t : unit_type_names)
        if (t.code == code) return t.name;
    // An unknown code yields an empty string rather than null, since draw_unit_screen joins the
    // result to a std::string.
    return "";
}

const char* house_name_of(uint8_t code) {
    for (const auto& h : house_names)
        if (h.code == code) return h.name;
    return "";
}

// Needs a head that holds the index; edit_units makes sure of all 16 bytes before the first draw.
uint8_t head_byte(size_t index) { return uint8_t(module.head[index]); }

// Rebuilds the whole screen from module.head, so a change shows up simply by storing the byte and
// drawing again.
void draw_unit_screen() {
    pc::con_clear();
    set_foreground(15);
    print_at(1, 1, "DUNE II SAVEGAME EDITOR written by Tobren Vallorm using C++");
    set_foreground(7);
    print_at(2, 1, "SAVEGAME: ");
    pc::con_set_colour(15, 1);
    pc::con_write(module.description);
    pc::con_set_colour(15, 0);

    print_at(9, 1, "CURRENT UNIT");
    set_foreground(7);
    print_at(10, 1, std::string(26, char(196)));
    set_foreground(13);
    const char* labels[] = {"Type of unit:", "  Allegiance:", "      Energy:", "     Repairs:"};
    for (int i = 0; i < 4; ++i) {
        std::string label = labels[i];
        // Padding to 76 columns blanks the rest of the row, where the values are printed
        // afterwards.
        label.resize(76, ' ');
        print_at(11 + i, 1, label);
    }

    set_foreground(7);
    const char* menu[] = {"1. Go on to next unit <space/enter>", "2. Quit to map editor", "3. Change unit type",
                          "4. Change unit allegiance", "5. Change unit energy",
                          "6. Change the number of times this unit has been repaired"};
    for (int i = 0; i < 6; ++i) print_at(kMenuRow + i, 1, menu[i]);
    // The key for each choice is printed again in a brighter colour over the menu text. The
    // columns below depend on the wording above: "2. Quit" has its Q in column 4, so a reworded
    // line needs a new column.
    set_foreground(15);
    for (int i = 0; i < 6; ++i) print_at(kMenuRow + i, 1, std::string(1, char('1' + i)));
    print_at(16, 23, "<space/enter>");
    print_at(17, 4, "Q");
    print_at(18, 16, "T");
    print_at(19, 16, "A");
    print_at(20, 16, "E");
    print_at(21, 50, "R");

    print_at(11, 14, std::string(" ") + type_name_of(head_byte(kTypeByte)) + " " + std::string(27, ' '));
    print_at(12, 14, std::string(" ") + house_name_of(head_byte(kHouseByte)) + " " + std::string(18, ' '));
    print_at(13, 14, dos::number_text(head_byte(kEnergyByte)) + "   ");
    print_at(14, 14, dos::number_text(head_byte(kRepairsByte)) + "   ");
}

void clear_menu_area() {
    for (int row = kMenuRow; row <= 22; ++row) print_at(row, 1, std::string(75, ' '));
}

void edit_type() {
    clear_menu_area();
    set_foreground(15);
    constexpr int columns[] = {1, 17, 33, 49, 65};
    for (size_t i = 0; i < std::size(unit_type_names); ++i)
        print_at(kMenuRow + int(i % 4), columns[i / 4], unit_type_names[i].grid_line);
    pc::bios_set_cursor(20 - 1, 55 - 1);
    wait_key_upper();
    // Keys below "A" would give a code below 0: they change nothing.
    if (key_code() < 'A') return;
    // Letters A..R map to codes 0..17, so C gives 2. S is the exception, because its table code is
    // 25 and not 18.
    module.head[kTypeByte] = char(module.key == "S" ? 25 : key_code() - 'A');
}

void edit_house() {
    clear_menu_area();
    for (size_t i = 0; i < std::size(house_names); ++i)
        print_at(kMenuRow + int(i % 3), i < 3 ? 1 : 21, house_names[i].menu_line);
    wait_key_upper();
    // Keys below "1" would give a code below 0: they change nothing.
    if (key_code() < '1') return;
    // "3" gives 2, the code of Ordos.
    module.head[kHouseByte] = char(key_code() - '1');
}

// A typed amount kept within 0..255, then rounded half to even.
uint8_t byte_amount(float typed) {
    double amount = typed;
    // The range is enforced before the cast, where a value outside 0..255 would be undefined; the
    // negated test sends a NaN to 0. An entry of 300 gives 255, 2.5 gives 2 and 3.5 gives 4.
    if (!(amount >= 0)) amount = 0;
    if (amount > 255) amount = 255;
    return uint8_t(std::nearbyint(amount));
}

void edit_amount(size_t index, std::string_view prompt) {
    clear_menu_area();
    pc::bios_set_cursor(kMenuRow - 1, 0);
    module.head[index] = char(byte_amount(dos::input_real(prompt)));
}

// Writes the head as it stands and copies the rest of the record.
void pass_unit_record() {
    // The head was read without being written, so this is where its edits reach the output. It
    // must happen once per record, before the tail.
    write_bytes(module.head);
    copy_bytes(kTailSize);
}

// The menu of one unit screen; returns when the unit is passed.
void unit_menu() {
    for (;;) {
        wait_key_upper();
        // A reference, so it follows module.key when edit_type or edit_house waits for another
        // key. The else-if chain below keeps that second key from being tested as a menu choice.
        const std::string& k = module.key;
        if (k == " " || k == "\r" || k == "1") {
            pass_unit_record();
            return;
        }
        if (k == "2" || k == "Q") finish_and_fill_spice();
        if (k == "3" || k == "T") edit_type();
        else if (k == "4" || k == "A") edit_house();
        else if (k == "5" || k == "E") edit_amount(kEnergyByte, "Please enter a new amount of energy for this unit: ");
        else if (k == "6" || k == "R")
            edit_amount(kRepairsByte, "Please enter new no. of times repaired for this unit: ");
        else continue;
        draw_unit_screen();
    }
}

[[noreturn]] void edit_units() {
    for (;;) {
        module.head = read_bytes(kHeadSize);
        // Tested before the length, so a BLDG label ends the units even when fewer than 16 bytes
        // are left. The head then goes out unchanged through pass_unit_record.
        if (module.head.starts_with("BLDG")) finish_and_fill_spice();
        // A head the input no longer holds whole cannot be shown.
        if (module.head.size() < kHeadSize) dos::raise_error(dos::kIllegalFunctionCall, site_head);
        draw_unit_screen();
        unit_menu();
    }
}

void confirm_with_ctrl_letter() {
    pc::con_clear();
    pc::random_seed_from_clock();
    // The control keys arrive as codes 1..26, and adding 64 gives the letter to show: 3 is shown
    // as C.
    const int confirm_letter = int(pc::random_below(26)) + 1;   // 1..26: Ctrl-A..Ctrl-Z
    print_line("Please press <CTRL-" + std::string(1, char(confirm_letter + 64)) + "> to continue....");
    // An extended key starts with a zero byte and so cannot match.
    while (uint8_t(saveedit::poll_key()[0]) != confirm_letter) {}
}

uint8_t converted_tile(uint8_t tile, bool spice) {
    // Tile 127 is converted whatever the answer about spice was; the two ranges below depend on
    // it.
    if (tile == 127) return 207;
    if (spice && ((tile >= 144 && tile <= 158) || (tile >= 176 && tile <= 206))) return 207;
    return tile;
}

// After the label's next byte: groups of a tile byte and five others.
void convert_map_tiles() {
    copy_bytes(1);
    // Runs to the end of the input, so whatever follows the label is copied as well. A last group
    // cut short is copied as far as it goes, and the next read is empty.
    for (std::string tile; !(tile = read_bytes(1)).empty();) {
        tile[0] = char(converted_tile(uint8_t(tile[0]), module.fill_spice));
        write_bytes(tile);
        copy_bytes(5);
    }
}

[[noreturn]] void finish_and_fill_spice() {
    // Completes the record whose head is still in memory; skipping it would lose those 16 bytes
    // and shift the rest.
    pass_unit_record();
    confirm_with_ctrl_letter();
    print_line("Would you like to fill the map with thick spice? [Y/n]");
    wait_key_upper();
    // Keys other than N count as yes, as the capital Y in the prompt suggests.
    module.fill_spice = module.key != "N";
    if (module.fill_spice) print_line("Searching for MAP label in file.... Please wait....");
    // The search runs even when no spice is wanted, because it also does the copying. When it
    // fails it has reached the end of the input, so the output is complete either way.
    const bool found = copy_through_map_label();
    print_line();
    if (module.fill_spice && found) {
        print_line("MAP label found.  Attempting to change all visible sand into spice.");
        print_line();
    }
    if (found) convert_map_tiles();
    // Slot 000 is replaced only now, when every byte is written.
    dos::raise_error_if(dos::close(module.save.output), site_close);
    dos::close(module.save.input);
    print_line("Cheat successful!" + std::string(45, ' '));
    print_line("When you go to play, select the very last savegame");
    print_line("on the roster; it is the one that has been altered.");
    pc::exit_program(0);
}

// Every run-time error ends here.  The output is abandoned, so slot 000
// stays as it was.
[[noreturn]] void report_error_and_exit(int number) {
    if (pc::bios_video_mode() != 2) pc::bios_set_mode(2);
    pc::con_set_colour(12, 0);
    pc::print(2, "AN ERROR OCCURED!\n");
    pc::print(2, "ERROR #: " + dos::number_text(number) + "\n");
    pc::print(2, "PROGRAM TERMINATED\n");
    // Dropped rather than closed, since closing is what puts the new file in place of the old one.
    dos::abandon(module.save.output);
    dos::close(module.save.input);
    pc::exit_program(number);
}

}  // namespace

void start_editor() {
    static const State fresh{};      // module state starts at zero on every run
    // The description is built by appending, so text from an earlier run would otherwise stay in
    // front of the new one.
    module = fresh;
    // Installed before the first prompt and the first open, so that failures in those steps
    // already reach the handler.
    dos::set_error_handler(report_error_and_exit);
    set_foreground(13);
    pc::con_clear();
    open_save_and_find_units();
    edit_units();
}

// The header's extern declaration gives this const object external linkage, so main can refer to
// it.
const pc::Program program{"solvarde", start_editor, false};

}  // namespace solvarde
