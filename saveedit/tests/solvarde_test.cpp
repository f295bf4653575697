// solvarde run whole on the headless host, on small saves built here from
// the layout the editor knows: a 20-byte header, the description and its
// zero, bytes up to "UNIT", the chunk length, 128-byte records up to one
// beginning "BLDG", bytes up to "MAP", one byte, then groups of a tile byte
// and five others.
#include "solvarde.h"

#include "dos.h"
#include "save_files.h"

#include <sys/stat.h>

#include <vector>

using namespace save_test;

namespace {

// Raw field values as the save holds them: {9, 0, 200, 3} is shown by the editor as Tank,
// Harkonnen, energy 200, repairs 3.
struct Unit { uint8_t type, house, energy, repairs; };

// The building record is made by unit_record too, so it has this same length.
constexpr size_t kRecord = 128;

// A unit record: a pattern of its own, the four fields at 2, 8, 14 and 15.
Bytes unit_record(const Unit& u, int serial) {
    // The pattern depends on both the record and the offset: byte 1 is 38 in record 1 and 69 in
    // record 2. A byte copied from the wrong place or the wrong record therefore shows up when
    // whole files are compared. The first byte is fixed so that a unit can't begin with "BLDG" and
    // end the list early.
    Bytes r(kRecord, '\0');
    for (size_t i = 0; i < kRecord; ++i) r[i] = char((serial * 31 + int(i) * 7) & 0xFF);
    r[0] = 'X';
    r[2] = char(u.type);
    r[8] = char(u.house);
    r[14] = char(u.energy);
    r[15] = char(u.repairs);
    return r;
}

// Tile bytes of the map's groups, and the five other bytes of each group
// (values that the tile rules would change, were they tiles).
constexpr uint8_t kTiles[] = {127, 0, 143, 144, 150, 158, 159, 175, 176, 206, 207, 255};
// As numbers these are 127, 150, 176, 1 and 2. An editor that loses the step of six bytes would
// turn the 127 into 207, and with spice the 150 and 176 as well. There is no zero byte among them,
// so the plain literal keeps all five.
const Bytes kGroupRest = "\x7f\x96\xb0\x01\x02";

// The offsets are noted while the bytes are laid down, so a test can patch its expected file
// without working out the layout again.
struct Save {
    Bytes bytes;
    std::vector<size_t> units;          // offset of each unit record
    std::vector<size_t> tiles;          // offset of each tile byte
};

// The defaults give a complete save with two units. A test changes just the part it is about;
// clearing a flag leaves those bytes out and moves up whatever follows.
struct Layout {
    std::string description = "Arrakis outpost";
    std::vector<Unit> units = {{9, 0, 200, 3}, {25, 5, 255, 0}};
    bool building = true;               // a record beginning "BLDG" after the units
    bool map_in_building = true;        // "MAP" inside that record, which no scan sees
    bool decoy = true;                  // "MAMAP" after the records
    bool map = true;                    // the "MAP" label and the tile groups
};

// Appends the parts in file order, so b.size() before an append is the offset of the part about to
// be added. The result depends on the layout alone: two calls with equal layouts give equal bytes.
Save build_save(const Layout& layout = {}) {
    Save s;
    Bytes& b = s.bytes;
    // Lengths are passed because the literals contain zeros, which would otherwise end them. The
    // header itself holds "UNIT" and "MAP", so a search that began at offset 0 instead of after
    // the description would stop here.
    b = Bytes("UNITMAP\0\x01\x02", 10) + Bytes("\x00\x55\x4d\x00\x10\x20\x30\x40\x50\x60", 10);
    b += layout.description;
    b += '\0';
    // If the "UNIT" in here were taken, "yMAP" would be read as the chunk length and the real
    // label below as the start of the first record.
    b += "xUUNITyMAP";                 // "UNIT" is not taken at the second U; "MAP" before the units
    b += "UNIT";
    // Four fixed bytes, not computed from the records. The unit list has to be ended by the "BLDG"
    // record, not by this length.
    b += Bytes("\x10\x20\x00\x00", 4);
    for (size_t i = 0; i < layout.units.size(); ++i) {
        // Taken before the append, so it points at the record's first byte; the fields are then at
        // +2, +8, +14 and +15.
        s.units.push_back(b.size());
        b += unit_record(layout.units[i], int(i) + 1);
    }
    if (layout.building) {
        // Serial 99 gives a pattern unlike that of the units. The label overwrites the first four
        // bytes, the type at offset 2 among them; both replacements keep the length at 128.
        Bytes bldg = unit_record({1, 2, 3, 4}, 99);
        bldg.replace(0, 4, "BLDG");
        if (layout.map_in_building) bldg.replace(20, 3, "MAP");
        b += bldg;
    }
    // If this were taken as the label, 7F would be the skipped byte and 96 the first tile. The
    // five bytes after it are "MAP", 96 and the first real tile, so the next "tile" would be the
    // 127 that starts kGroupRest, and the whole walk would be one byte off.
    if (layout.decoy) b += "MAMAP\x7f\x96";     // no label: the M after "MA" is not tried again
    if (layout.map) {
        // The byte after the label is 150, a sand value: read as a tile, it would be changed when
        // spice is chosen.
        b += "MAP\x96";
        for (uint8_t tile : kTiles) {
            s.tiles.push_back(b.size());
            b += char(tile);
            b += kGroupRest;
        }
        // Tile 150 with two other bytes instead of five, and then the file ends. The tile must
        // still follow the rules, the 127 behind it must stay, and the group must not be padded.
        s.tiles.push_back(b.size());    // a short last group
        b += "\x96\x7f\x09";
    }
    return s;
}

// The save as the tile rules leave it.
Bytes with_tiles_converted(const Save& s, bool spice) {
    // Without spice just 127 becomes 207. With spice 144, 150, 158, 176 and 206 do as well, while
    // their neighbours 143, 159, 175 and 207 stay, which pins both ends of the two ranges. A save
    // built without a map has no tile offsets and comes back unchanged.
    Bytes b = s.bytes;
    for (size_t at : s.tiles) {
        // Plain char may be signed; without the cast, values from 128 up could be negative and
        // fail the range checks.
        const auto t = uint8_t(b[at]);
        const bool sand = (t >= 144 && t <= 158) || (t >= 176 && t <= 206);
        if (t == 127 || (spice && sand)) b[at] = char(207);
    }
    return b;
}

// The slot the editor writes its result to. Tests that expect a refusal or an error check that it
// keeps its old content.
const std::string kSlot0 = "DUNE2/_SAVE000.DAT";
const Bytes kOldSlot0 = "the last save on the roster";

pc::headless::Result run(const Folder& f, const std::string& script) { return run_in(f, solvarde::program, script); }

// Runs the script to the confirmation, reads the Ctrl letter it asks for,
// then runs it again with a stray key, that Ctrl letter and the answer to
// the spice question.
pc::headless::Result run_confirmed(const Folder& f, const std::string& script, const std::string& answer) {
    // This run ends at the confirmation, before slot zero is replaced, so the second run meets the
    // same files. The method relies on the same script asking for the same letter again.
    const auto first = run(f, script + "wait input\n");
    const int r = find_row(first, "Please press <CTRL-");
    EXPECT_NE(r, 0) << first.screen << first.err;
    // Without the prompt there is no letter to read. The first run is handed back, and its status
    // and screen go to the caller's own checks.
    if (r == 0) return first;
    const std::string line = row(first, r);
    EXPECT_EQ(line.substr(20), "> to continue....");
    // "Please press <CTRL-" is 19 characters long, so the letter is at index 19 and the rest of
    // the prompt starts at 20.
    const char letter = line[19];
    EXPECT_TRUE(letter >= 'A' && letter <= 'Z') << line;
    // The stray x comes first to show that another key doesn't pass the confirmation: if it did,
    // the later keys would answer the wrong questions.
    return run(f, script + "wait input\nkey x\nkey Ctrl+" + letter + "\nkey " + answer + "\n");
}

// Space at the first question keeps the default folder, DUNE2; the line then answers the question
// for the save number.
std::string start(const std::string& number) { return "key Space\nline " + number + "\n"; }

TEST(Solvarde, CopiesTheSaveIntoSlotZeroWithTheEditedUnits) {
    Folder f;
    const Save save = build_save();
    f.put("DUNE2/_SAVE007.DAT", save.bytes);
    f.put(kSlot0, kOldSlot0);
    // On the first unit: 3 then b sets type 1, since a is 0; a then 3 sets house 2, since the
    // digits count from 1; 5 with 300 is cut to 255; R with 17.5 is rounded to 18. So menu entries
    // are chosen both by number and by letter. Key 1 goes to the second unit, and Enter leaves
    // that one unedited.
    const std::string script = start("7") +
        "wait input\ncapture first\n"
        "key 3\nkey b\nkey a\nkey 3\nkey 5\nline 300\nkey R\nline 17.5\nwait input\ncapture edited\n"
        "key 1\nwait input\ncapture second\nkey Enter\n";
    const auto r = run_confirmed(f, script, "n");
    ASSERT_EQ(r.status, 0) << r.screen << r.err;

    // The answer is "n", yet the 127 tile still changes: that rule doesn't depend on the spice
    // question.
    Bytes expected = with_tiles_converted(save, false);
    const size_t u = save.units[0];
    expected[u + 2] = 1;              // Ornithopter
    expected[u + 8] = 2;              // Ordos
    expected[u + 14] = char(255);
    expected[u + 15] = 18;
    EXPECT_EQ(f.get(kSlot0), expected);
    EXPECT_EQ(f.get("DUNE2/_SAVE007.DAT"), save.bytes);
    // The exact listing also proves that no working file stays behind.
    EXPECT_EQ(listing(f), "DUNE2\nDUNE2/_SAVE000.DAT\nDUNE2/_SAVE007.DAT\n");

    const int done = find_row(r, "Cheat successful!");
    ASSERT_NE(done, 0) << r.screen;
    // 17 letters and 45 blanks make 62 columns, so remains of a longer earlier message on this row
    // would fail the test.
    EXPECT_EQ(text_at(r, done, 1, 62), "Cheat successful!" + std::string(45, ' '));
    EXPECT_EQ(row(r, done + 1), "When you go to play, select the very last savegame");
    EXPECT_EQ(row(r, done + 2), "on the roster; it is the one that has been altered.");
    EXPECT_EQ(find_row(r, "Searching for MAP"), 0);
    EXPECT_EQ(find_row(r, "MAP label found."), 0);

    ASSERT_EQ(r.captures.size(), 3u);
    // Captured before any edit. Attributes have the background in the high half and the text
    // colour in the low half: 0x07 is grey on black, 0x0F bright white on black, 0x1F bright white
    // on blue, 0x0D light magenta.
    const auto& first = r.captures[0];
    EXPECT_TRUE(row(first, 1).starts_with("DUNE II SAVEGAME EDITOR written by Tobren Vallorm"));
    EXPECT_EQ(attr_at(first, 1, 1), 0x0F);
    EXPECT_EQ(row(first, 2), "SAVEGAME: Arrakis outpost");
    EXPECT_EQ(attr_at(first, 2, 1), 0x07);
    // "SAVEGAME: " takes ten columns, so the 15 letters of the description fill columns 11 to 25;
    // both ends are checked.
    EXPECT_EQ(attr_at(first, 2, 11), 0x1F);
    EXPECT_EQ(attr_at(first, 2, 25), 0x1F);
    EXPECT_EQ(row(first, 9), "CURRENT UNIT");
    EXPECT_EQ(attr_at(first, 9, 1), 0x0F);
    // 196 is the horizontal line of the PC character set; row texts hold such raw codes, not
    // Unicode.
    EXPECT_EQ(row(first, 10), std::string(26, char(196)));
    EXPECT_EQ(attr_at(first, 10, 1), 0x07);
    const char* rows[] = {"Type of unit: Tank", "  Allegiance: Harkonnen", "      Energy: 200", "     Repairs: 3",
                          "", "1. Go on to next unit <space/enter>", "2. Quit to map editor",
                          "3. Change unit Type", "4. Change unit Allegiance", "5. Change unit Energy",
                          "6. Change the number of times this unit has been Repaired"};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(row(first, 11 + i), rows[i]) << "row " << 11 + i;
    // The labels are 14 columns wide, trailing blank included, so column 15 is the first character
    // of the value.
    for (int r11 = 11; r11 <= 14; ++r11) {
        EXPECT_EQ(attr_at(first, r11, 1), 0x0D);
        EXPECT_EQ(attr_at(first, r11, 15), 0x0F);
    }
    // Bright cells are the ones that name a key: the 1 and the whole <space/enter> in columns 23
    // to 35, then the Q, T, A, E and R of the other entries. The dim cells lie right beside some
    // of them, so a highlight that runs too far is caught.
    struct Lit { int row, column; };
    for (const Lit& lit : {Lit{16, 1}, Lit{16, 23}, Lit{16, 35}, Lit{17, 4}, Lit{18, 16}, Lit{19, 16},
                           Lit{20, 16}, Lit{21, 50}, Lit{21, 1}})
        EXPECT_EQ(attr_at(first, lit.row, lit.column), 0x0F) << lit.row << "," << lit.column;
    for (const Lit& dim : {Lit{16, 2}, Lit{17, 5}, Lit{18, 17}, Lit{21, 49}})
        EXPECT_EQ(attr_at(first, dim.row, dim.column), 0x07) << dim.row << "," << dim.column;

    const auto& edited = r.captures[1];
    EXPECT_EQ(row(edited, 11), "Type of unit: Ornithopter (Ordos/Atreides specialty)");
    EXPECT_EQ(row(edited, 12), "  Allegiance: Ordos");
    EXPECT_EQ(row(edited, 13), "      Energy: 255");
    EXPECT_EQ(row(edited, 14), "     Repairs: 18");
    // The second unit shows its own stored values, so nothing typed for the first one has leaked
    // into it.
    const auto& second = r.captures[2];
    EXPECT_EQ(row(second, 11), "Type of unit: Sandworm");
    EXPECT_EQ(row(second, 12), "  Allegiance: Mercenary");
    EXPECT_EQ(row(second, 13), "      Energy: 255");
    EXPECT_EQ(row(second, 14), "     Repairs: 0");
}

// Either case of n declines, and Space counts as yes. With spice but no map the run must still
// succeed and leave the copy unchanged, although the decoy and the "MAP" inside the building
// record are present.
TEST(Solvarde, TileRulesWithAndWithoutSpice) {
    struct Case { const char* answer; bool map, spice; };
    const Case cases[] = {{"n", true, false}, {"N", true, false}, {"y", true, true},
                          {"Space", true, true}, {"y", false, true}, {"n", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.map ? " with a map" : " without a map"));
        Layout layout;
        // With one unit, a single Space ends the list and brings up the confirmation.
        layout.units = {{13, 1, 10, 0}};
        layout.map = c.map;
        const Save save = build_save(layout);
        Folder f;
        f.put("DUNE2/_SAVE001.DAT", save.bytes);
        const auto r = run_confirmed(f, start("1") + "wait input\nkey Space\n", c.answer);
        ASSERT_EQ(r.status, 0) << r.screen << r.err;
        EXPECT_EQ(f.get(kSlot0), with_tiles_converted(save, c.spice));
        EXPECT_NE(find_row(r, "Would you like to fill the map with thick spice? [Y/n]"), 0);
        // The search message belongs to the spice choice; the "found" message below needs a real
        // label as well.
        EXPECT_EQ(find_row(r, "Searching for MAP label in file.... Please wait....") != 0, c.spice);
        EXPECT_EQ(find_row(r, "MAP label found.  Attempting to change all visible sand into spice.") != 0,
                  c.spice && c.map);
        EXPECT_NE(find_row(r, "Cheat successful!"), 0);
    }
}

TEST(Solvarde, QuitAtAUnitCarriesTheRestUnchanged) {
    Layout layout;
    // Quitting at the first unit leaves the records after it unvisited. With no "MAP" inside the
    // building record, the label in front of the tile groups is the first one after that unit.
    layout.map_in_building = false;
    const Save save = build_save(layout);
    Folder f;
    f.put("DUNE2/_SAVE003.DAT", save.bytes);
    // Both passes share one folder, so the second starts with slot zero already written by the
    // first.
    for (const char* quit : {"2", "q"}) {
        SCOPED_TRACE(quit);
        const auto r = run_confirmed(f, start("3") + "wait input\nkey e\nline 42\nwait input\nkey " + quit + "\n", "y");
        ASSERT_EQ(r.status, 0) << r.screen << r.err;
        Bytes expected = with_tiles_converted(save, true);
        // The energy typed before quitting is kept; the second unit and the building record must
        // come through byte for byte.
        expected[save.units[0] + 14] = 42;
        EXPECT_EQ(f.get(kSlot0), expected);
    }
}

// The first record already begins "BLDG", so there is no unit screen, and the script needs no keys
// between the save number and the confirmation.
TEST(Solvarde, AFirstRecordOfBuildingsGoesStraightToTheConfirmation) {
    Layout layout;
    layout.units = {};
    const Save save = build_save(layout);
    Folder f;
    f.put("DUNE2/_SAVE004.DAT", save.bytes);
    const auto r = run_confirmed(f, start("4"), "n");
    ASSERT_EQ(r.status, 0) << r.screen << r.err;
    EXPECT_EQ(f.get(kSlot0), with_tiles_converted(save, false));
}

TEST(Solvarde, SaveNumbersAndDirectories) {
    Folder f;
    // A number is padded to three digits, 7 becoming _SAVE007, and an empty entry gives _SAVE.DAT.
    // Each file has its own description, so opening a wrong one, such as _SAVE7.DAT, shows by name
    // instead of as an error.
    const struct { const char* file; const char* description; } saves[] = {
        {"DUNE2/_SAVE007.DAT", "seven"}, {"DUNE2/_SAVE7.DAT", "unpadded"}, {"DUNE2/_SAVE012.DAT", "twelve"},
        {"DUNE2/_SAVE123.DAT", "one two three"}, {"DUNE2/_SAVE.DAT", "no number"},
        {"DUNE2/_SAVE001.DAT", "default folder"}, {"GAMES/D2/_SAVE001.DAT", "typed folder"},
    };
    for (const auto& s : saves) {
        Layout layout;
        layout.description = s.description;
        f.put(s.file, build_save(layout).bytes);
    }
    struct Case { std::string script, description; };
    // Space, Enter and x all keep the default folder, while c in either case asks for one. The
    // typed folder is found in lower case and with a forward slash too. "1,2" isn't accepted as a
    // number, so the question is put again and the next line answers it.
    const Case cases[] = {
        {"key Space\nline 7\n", "seven"},
        {"key Space\nline 12\n", "twelve"},
        {"key Space\nline 123\n", "one two three"},
        {"key Space\nline\n", "no number"},
        {"key Enter\nline 1\n", "default folder"},
        {"key x\nline 1\n", "default folder"},
        {"key c\nline GAMES\\D2\nline 1\n", "typed folder"},
        {"key C\nline games/d2\nline 1\n", "typed folder"},
        {"key Space\nline 1,2\nline 1\n", "default folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto r = run(f, c.script + "wait input\n");
        // These scripts stop on purpose at the first unit screen, so running out of script is the
        // expected end.
        EXPECT_EQ(r.status, pc::headless::kScriptRanOut);
        EXPECT_EQ(row(r, 2), "SAVEGAME: " + c.description) << r.screen;
    }
    EXPECT_FALSE(f.has(kSlot0));        // no run was finished: nothing replaced
}

TEST(Solvarde, DescriptionsShowTheirFirst25Characters) {
    struct Case { std::string description, shown; };
    // The first description has 40 characters, of which 25 fit: ten digits, a to j, and K to O.
    // For the empty one, row() drops the blank after the colon.
    const Case cases[] = {
        {"0123456789abcdefghijKLMNOPQRSTUVWXYZ!@#$", "SAVEGAME: 0123456789abcdefghijKLMNO"},
        {"", "SAVEGAME:"},
    };
    for (const Case& c : cases) {
        Folder f;
        Layout layout;
        layout.description = c.description;
        const Save save = build_save(layout);
        f.put("DUNE2/_SAVE001.DAT", save.bytes);
        // The default layout has two units, hence two Spaces before the confirmation.
        const auto r = run_confirmed(f, start("1") + "wait input\ncapture\nkey Space\nwait input\nkey Space\n", "n");
        ASSERT_EQ(r.status, 0) << r.screen << r.err;
        ASSERT_FALSE(r.captures.empty());
        EXPECT_EQ(row(r.captures[0], 2), c.shown);
        EXPECT_EQ(f.get(kSlot0), with_tiles_converted(save, false));   // all of it is copied
    }
}

TEST(Solvarde, TypeAndHouseKeys) {
    struct Case { const char* type_key; int type; const char* house_key; int house; const char* shown; };
    // Marks a key that must leave the field as it was; no stored byte can equal -1.
    constexpr int kSame = -1;
    // Type keys count from A, so R is 17 and T is 19, which has no name to show; S is the
    // exception and gives 25, the same as Z. House keys count from the character 1 with no stop at
    // 6: A is 65 - 49 = 16. Keys below the first valid one, such as 5 for a type or 0 for a house,
    // change nothing, and neither do the arrow keys.
    const Case cases[] = {
        {"a", 0, "1", 0, "Carryall"},
        {"R", 17, "6", 5, "Mobile Construction Vehicle"},
        {"s", 25, "7", 6, "Sandworm"},
        {"S", 25, "A", 16, "Sandworm"},
        {"T", 19, "Space", kSame, ""},
        {"Z", 25, "Enter", kSame, "Sandworm"},
        {"5", kSame, "Esc", kSame, "Tank"},
        {"Up", kSame, "Down", kSame, "Tank"},
        {"Space", kSame, "0", kSame, "Tank"},
    };
    Layout layout;
    // One unit per case lets a single run cover the table. Type 9 and house 3 are not the result
    // of any case, so "changed" and "left alone" can't be confused.
    layout.units.assign(std::size(cases), Unit{9, 3, 100, 1});
    const Save save = build_save(layout);
    Folder f;
    f.put("DUNE2/_SAVE005.DAT", save.bytes);
    std::string script = start("5");
    for (const Case& c : cases)
        script += std::string("wait input\nkey t\nkey ") + c.type_key + "\nwait input\ncapture\nkey 4\nkey " +
                  c.house_key + "\nwait input\nkey Space\n";
    const auto r = run_confirmed(f, script, "n");
    ASSERT_EQ(r.status, 0) << r.screen << r.err;
    const Bytes out = f.get(kSlot0);
    ASSERT_EQ(out.size(), save.bytes.size());
    ASSERT_EQ(r.captures.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.type_key) + " " + c.house_key);
        EXPECT_EQ(uint8_t(out[save.units[i] + 2]), c.type == kSame ? 9 : c.type);
        EXPECT_EQ(uint8_t(out[save.units[i] + 8]), c.house == kSame ? 3 : c.house);
        // Compared with its blanks over 60 columns, so the rest of a longer name drawn before
        // can't go unnoticed.
        EXPECT_EQ(text_at(r.captures[i], 11, 1, 60), (std::string("Type of unit: ") + c.shown).append(60, ' ').substr(0, 60));
    }
}

TEST(Solvarde, EnergyAndRepairEntries) {
    struct Case { const char* entry; int value; };
    // Values are held to 0..255 and halves go to the even neighbour: 17.5 and 18.5 both give 18,
    // and 254.5 gives 254. An empty entry counts as 0, and blanks around a number are ignored.
    const Case cases[] = {{"300", 255}, {"-4", 0}, {"17.5", 18}, {"18.5", 18}, {"254.5", 254},
                          {"", 0}, {"99999999", 255}, {" 7 ", 7}};
    Folder f;
    const Save save = build_save();
    f.put("DUNE2/_SAVE001.DAT", save.bytes);
    std::string script = start("1");
    // All entries go to the first unit, each as energy and then as repairs, so case i owns
    // captures 2i and 2i + 1.
    for (const Case& c : cases)
        script += std::string("wait input\nkey e\nline ") + c.entry + "\nwait input\ncapture\nkey 6\nline " +
                  c.entry + "\nwait input\ncapture\n";
    // Text that is no number is refused and the question is repeated below it; the 9 answers that
    // second question.
    script += "key e\nline abc\nwait input\ncapture redo\nline 9\nwait input\ncapture\nkey Space\nwait input\nkey Space\n";
    const auto r = run_confirmed(f, script, "n");
    ASSERT_EQ(r.status, 0) << r.screen << r.err;
    ASSERT_EQ(r.captures.size(), 2 * std::size(cases) + 2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].entry);
        const std::string value = std::to_string(cases[i].value);
        EXPECT_EQ(row(r.captures[2 * i], 13), "      Energy: " + value);
        EXPECT_EQ(row(r.captures[2 * i + 1], 14), "     Repairs: " + value);
    }
    const auto& redo = r.captures[2 * std::size(cases)];
    EXPECT_EQ(row(redo, 16), "Please enter a new amount of energy for this unit: abc");
    EXPECT_EQ(row(redo, 17), "Redo from start");
    EXPECT_EQ(row(redo, 18), "Please enter a new amount of energy for this unit:");
    EXPECT_EQ(row(r.captures.back(), 13), "      Energy: 9");
    Bytes expected = with_tiles_converted(save, false);
    // Just the last entries survive: 9 from the repeated question, and 7 for repairs from the last
    // case in the table.
    expected[save.units[0] + 14] = 9;
    expected[save.units[0] + 15] = 7;
    EXPECT_EQ(f.get(kSlot0), expected);
}

// solvarde on a disk that takes only the first 100 bytes written.
void solvarde_on_a_full_disk() {
    // Set inside the program, so that the limit is in force before the editor starts writing.
    pc::dos::set_write_limit(100);
    solvarde::start_editor();
}
const pc::Program full_disk_solvarde{"solvarde", solvarde_on_a_full_disk, false};

TEST(Solvarde, ErrorsStopWithTheirNumberAndLeaveSlotZeroAsItWas) {
    Layout no_building;
    // A save that stops right after its only unit: moving on from that unit finds no further
    // record.
    no_building.building = no_building.decoy = no_building.map = false;
    no_building.units = {{9, 0, 200, 3}};
    const Bytes unit_list_ends = build_save(no_building).bytes;
    // Ten bytes follow the unit, too few for another record.
    const Bytes head_cut_short = unit_list_ends + "0123456789";
    Layout buildings_first;
    buildings_first.units = {};

    struct Case {
        const char* what;
        std::string file;                // the save to edit, in DUNE2
        Bytes bytes;
        std::string script;
        int number;
        const pc::Program* program = &solvarde::program;
    };
    // The three spellings of zero all mean the slot the result goes to. In the case without a unit
    // label, the "UNIT" at the second U isn't taken, so the search reaches the end of the file.
    // For the full disk, 54 bytes precede the first record, so byte 100 falls inside the 128-byte
    // building record.
    const Case cases[] = {
        {"number 0", "", "", start("0"), 55},
        {"number 00", "", "", start("00"), 55},
        {"number 000", "", "", start("000"), 55},
        {"no such folder", "", "", "key c\nline C:\\NOWHERE\nline 1\n", 76},
        {"units end without buildings", "_SAVE001.DAT", unit_list_ends, start("1") + "wait input\nkey Space\n", 5},
        {"a head cut short", "_SAVE001.DAT", head_cut_short, start("1") + "wait input\nkey Space\n", 5},
        {"no zero after the description", "_SAVE001.DAT", Bytes(20, 'h') + "desc", start("1"), 62},
        {"no unit label", "_SAVE001.DAT", Bytes(20, 'h') + Bytes("d\0xUUNIT", 8), start("1"), 62},
        {"no such save", "", "", start("9"), 62},
        {"a full disk", "_SAVE001.DAT", build_save(buildings_first).bytes, start("1"), 61, &full_disk_solvarde},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        f.put(kSlot0, kOldSlot0);
        if (!c.file.empty()) f.put("DUNE2/" + c.file, c.bytes);
        // Taken after the files are put in place, so it includes slot zero and the save under
        // test.
        const std::string before = listing(f);
        const auto r = run_in(f, *c.program, c.script + "wait input\n");
        EXPECT_EQ(r.status, c.number) << r.screen << r.err;
        EXPECT_EQ(r.mode, 2);
        EXPECT_EQ(row(r, 1), "AN ERROR OCCURED!");
        // The closing blank is part of the comparison: it keeps error 5 from matching 55. row()
        // would have dropped it.
        const std::string number_line = "ERROR #:  " + std::to_string(c.number) + " ";
        EXPECT_EQ(text_at(r, 2, 1, number_line.size()), number_line);
        EXPECT_EQ(row(r, 3), "PROGRAM TERMINATED");
        EXPECT_NE(r.err.find("AN ERROR OCCURED!"), std::string::npos);
        EXPECT_EQ(f.get(kSlot0), kOldSlot0);
        if (c.number == 62 && c.file.empty()) {
            // The save that was not there is created empty when it is opened.
            EXPECT_EQ(f.get("DUNE2/_SAVE009.DAT"), "");
        } else {
            EXPECT_EQ(listing(f), before);     // nothing else left behind
        }
    }
}

TEST(Solvarde, ASaveThatIsSlotZeroUnderAnotherNameIsRefused) {
    Folder f;
    f.put(kSlot0, build_save().bytes);
    // The link target is relative to DUNE2, so slot 5 and slot zero are one file. Comparing
    // numbers or names wouldn't notice this, and writing the result would overwrite the save being
    // read.
    ASSERT_EQ(::symlink("_SAVE000.DAT", (f.path / "DUNE2/_SAVE005.DAT").c_str()), 0);
    const auto r = run(f, start("5") + "wait input\n");
    EXPECT_EQ(r.status, 55) << r.screen;
    EXPECT_EQ(row(r, 2), "ERROR #:  55");
    EXPECT_EQ(f.get(kSlot0), build_save().bytes);
}

}  // namespace
