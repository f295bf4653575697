// ferrow run whole on the headless host, on BASE.DAT files built here: four
// kept blocks, the 16-bit quantities of items 1..43 at 96 and of items
// 44..90 at 194, low byte first, and the rest of the file.
#include "ferrow.h"

#include "dos.h"
#include "save_files.h"

#include <map>

using namespace save_test;

namespace {

// Bytes up to the end of the four blocks and the 90 quantities; what follows is the rest.
constexpr size_t kStores = 292;

// Item 43 lies at 180 and item 44 at 194, with the 12 bytes of the third block between them. Item
// 90 lies at 286, so 288 bytes is the shortest file that holds all the quantities.
size_t offset_of(int item) { return item <= 43 ? 96 + 2 * size_t(item - 1) : 194 + 2 * size_t(item - 44); }

// A BASE.DAT: every byte a pattern, the quantities as given (3 times the
// item number where none is given), then `rest` more bytes.
Bytes base_file(const std::map<int, unsigned>& quantities = {}, size_t rest = 2044) {
    Bytes b(kStores + rest, '\0');
    // Neighbouring bytes differ, so a block written back one byte off would fail the comparison of
    // whole files.
    for (size_t i = 0; i < b.size(); ++i) b[i] = char((i * 13 + 7) & 0xFF);
    for (int item = 1; item <= 90; ++item) {
        const auto it = quantities.find(item);
        const unsigned q = it == quantities.end() ? 3u * unsigned(item) : it->second;
        // Stored low byte first: 0x1234 becomes 0x34, then 0x12.
        b[offset_of(item)] = char(q & 0xFF);
        b[offset_of(item) + 1] = char(q >> 8);
    }
    return b;
}

const std::string kBase = "UFO/GAME_1/BASE.DAT";
// The empty line accepts the default directory, and the second line answers the slot prompt.
const std::string kOpen = "line\nline 1\n";             // C:\UFO, slot 1
// Escape opens the exit questions, the first y leaves the editor and the second saves.
const std::string kSave = "key Esc\nkey y\nkey y\n";

pc::headless::Result run(const Folder& f, const std::string& script) { return run_in(f, ferrow::program, script); }

// The item whose quantity (3 times its number) row 1 shows, and the
// highlighted row.
int top_item(const pc::headless::Snapshot& s) { return std::stoi(text_at(s, 1, 1, 7)) / 3; }
int cursor_row(const pc::headless::Snapshot& s) {
    // Looks for the highlight colours, white on red, in column 1; 0 means that no row has them.
    for (int r = 1; r <= 20; ++r)
        if (attr_at(s, r, 1) == 0x4F) return r;
    return 0;
}

// A row of the list as shown: the quantity from column 1, the name from 10.
std::string list_row(std::string quantity, std::string name) {
    // Nine columns of quantity and 21 of name make the 30 columns that the tests compare, so
    // leftovers from an earlier page would show up as a mismatch.
    quantity.resize(9, ' ');
    name.resize(21, ' ');
    return quantity + name;
}

// Spelled out here instead of taken from the editor, so a change to its text makes the tests fail.
std::string banner() { return std::string("UFO: ENEMY UNKNOWN savegame editor by Qel ") + char(254) + " 94"; }

TEST(Ferrow, ShowsTheStoresOfTheFile) {
    Folder f;
    // The values probe the byte handling: 0x1234 shows a swapped byte order, 0x8000 and 65535 show
    // a signed reading, and items 43 and 44 sit on either side of the third block.
    f.put(kBase, base_file({{1, 0x1234}, {2, 0x8000}, {43, 43000}, {44, 44000}, {90, 65535}}));
    const auto r = run(f, kOpen + "wait input\ncapture\nkey PgDn\nkey PgDn\nwait input\ncapture\n"
                                  "key End\nwait input\ncapture\nkey Esc\nkey y\nkey n\n");
    ASSERT_EQ(r.status, 0) << r.screen << r.err;
    ASSERT_EQ(r.captures.size(), 3u);
    const auto& first = r.captures[0];
    EXPECT_EQ(text_at(first, 1, 1, 30), list_row(" 4660", "Stingray launcher"));
    EXPECT_EQ(text_at(first, 2, 1, 30), list_row(" 32768", "Avalanche launcher"));
    EXPECT_EQ(text_at(first, 20, 1, 30), list_row(" 60", "Heavy cannon"));
    // The samples sit on the edges of the coloured areas: column 30 is the last one of the name
    // area, and column 31 already has the plain screen colour.
    const struct { int row, column; uint8_t attr; } colours[] = {
        {1, 1, 0x4F}, {1, 7, 0x4F}, {2, 1, 0x0F}, {20, 7, 0x0F}, {1, 9, 0x1F}, {20, 30, 0x1F},
        {1, 31, 0x07}, {1, 40, 0x2E}, {5, 66, 0x2E}, {7, 40, 0x5E}, {11, 66, 0x5E}, {13, 43, 0x08}};
    for (const auto& c : colours) EXPECT_EQ(attr_at(first, c.row, c.column), c.attr) << c.row << "," << c.column;
    const char* help[] = {" +        add 1            ", " -        subtract 1       ", " ]        add 10           ",
                          " [        subtract 10      ", " ENTER    type in a value  ", "",
                          " ESCAPE   all done         ", " HOME     go to start      ", " END      go to end        ",
                          " PG UP    go up a screen   ", " PG DN    go down a screen ", "",
                          "  General Stores cheat", "   UFO: Enemy Unknown", "    Qel - May 5 1994"};
    // The empty entries stand for rows 6 and 12, which separate the help boxes and are not
    // checked. The title lines, from row 13 on, start one column further right.
    for (int i = 0; i < 15; ++i)
        if (*help[i]) {
            EXPECT_EQ(text_at(first, 1 + i, i < 12 ? 40 : 41, std::string(help[i]).size()), help[i]);
        }

    // Two page downs take the top from 1 to 41, so items 43 and 44 appear in rows 3 and 4.
    const auto& third_page = r.captures[1];                 // items 41..60
    EXPECT_EQ(text_at(third_page, 3, 1, 30), list_row(" 43000", "Electro-flare"));
    EXPECT_EQ(text_at(third_page, 4, 1, 30), list_row(" 44000", "Heavy plasma"));
    const auto& last_page = r.captures[2];                  // items 71..90
    // Item 71 has no quantity of its own in the map, so it shows 3 * 71 = 213.
    EXPECT_EQ(text_at(last_page, 1, 1, 30), list_row(" 213", "_medic"));
    EXPECT_EQ(text_at(last_page, 20, 1, 30), list_row(" 65535", "HWP Fusion bomb"));
    EXPECT_EQ(cursor_row(last_page), 20);

    EXPECT_EQ(row(r, 1), banner());
    // Leaving without saving must keep the file byte for byte.
    EXPECT_EQ(f.get(kBase), base_file({{1, 0x1234}, {2, 0x8000}, {43, 43000}, {44, 44000}, {90, 65535}}));
}

TEST(Ferrow, Navigation) {
    struct Case { const char* what; std::string keys; int top, row; };
    auto repeat = [](const std::string& key, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "key " + key + "\n";
        return s;
    };
    // The expected values follow from 20 rows and a last top of 71. Of 21 Downs, 19 reach row 20
    // and 2 scroll, giving top 3. With 33 Downs the top is 15, and a page up would give -5, which
    // becomes 1. Three page downs and an Up give top 60, and the next page down stops at 71.
    const Case cases[] = {
        {"Up at the start", repeat("Up", 1), 1, 1},
        {"Down to row 20", repeat("Down", 19), 1, 20},
        {"Down past row 20", repeat("Down", 21), 3, 20},
        {"Down at the end", "key End\nkey Down\n", 71, 20},
        {"Up on row 1 scrolls", "key PgDn\nkey Up\n", 20, 1},
        {"Up on row 2", "key Down\nkey Up\n", 1, 1},
        {"PgDn with top 60", repeat("PgDn", 3) + "key Up\nkey PgDn\n", 71, 1},
        {"PgDn to the end", repeat("PgDn", 4), 71, 1},
        {"PgUp with top 15", repeat("Down", 33) + "key PgUp\n", 1, 20},
        {"PgUp, PgDn keep the row", repeat("Down", 5) + "key PgDn\nkey PgDn\nkey PgUp\n", 21, 6},
        {"Home", "key End\nkey Home\n", 1, 1},
        {"other keys", "key a\nkey F1\nkey Left\nkey Down\n", 1, 2},
    };
    // One folder serves all the cases, since none of them saves.
    Folder f;
    f.put(kBase, base_file());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = run(f, kOpen + c.keys + "wait input\n");
        // The script stops at the list without leaving the editor, so running out of script is the
        // expected status and the last screen can be examined.
        ASSERT_EQ(r.status, pc::headless::kScriptRanOut) << r.err;
        EXPECT_EQ(top_item(r), c.top);
        EXPECT_EQ(cursor_row(r), c.row);
    }
}

TEST(Ferrow, QuantityKeysAndTypedValues) {
    struct Case { unsigned start; std::string keys; std::string shown; unsigned written; };
    // The shown and the written value may differ: 12.5 stays on the screen as typed but is written
    // as 12, while 13.5 is written as 14, halves going to the even number. Steps past either end
    // stop at 0 or 65535, and an entry that is not a number is asked for again.
    const Case cases[] = {
        {0, "key -\n", " 0 ", 0},
        {5, "key +\n", " 6 ", 6},
        {65530, "key ]\n", " 65535 ", 65535},
        {100, "key [\n", " 90 ", 90},
        {5, "key [\n", " 0 ", 0},
        {65535, "key +\n", " 65535 ", 65535},
        {9, "key Enter\nline 65536\n", " 65535 ", 65535},
        {9, "key Enter\nline -3\n", " 0 ", 0},
        {9, "key Enter\nline 12.5\n", " 12.5 ", 12},
        {9, "key Enter\nline 12.5\nkey +\n", " 13.5 ", 14},
        {9, "key Enter\nline 65535.5\n", " 65535 ", 65535},
        {9, "key Enter\nline\n", " 0 ", 0},
        {9, "key Enter\nline abc\nline 77\n", " 77 ", 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Folder f;
        f.put(kBase, base_file({{1, c.start}}));
        const auto r = run(f, kOpen + c.keys + "wait input\ncapture\n" + kSave);
        ASSERT_EQ(r.status, 0) << r.screen << r.err;
        ASSERT_EQ(r.captures.size(), 1u);
        // The expected text includes the blank after the number, so a digit left over from a
        // longer one, as when 100 becomes 90, is noticed.
        EXPECT_EQ(text_at(r.captures[0], 1, 1, c.shown.size()), c.shown);
        // Comparing the whole file also proves that no other item or block changed.
        EXPECT_EQ(f.get(kBase), base_file({{1, c.written}}));
    }
}

TEST(Ferrow, TheExitQuestions) {
    Folder f;
    const Bytes original = base_file({{1, 50}});
    f.put(kBase, original);
    // The page down and three Downs put the cursor on item 24, whose 72 becomes 73. The keys x and
    // q are neither Y nor N and must be passed over. Item 1 is raised as well before the second
    // exit, so there are two edits that the final N has to discard.
    const auto r = run(f, kOpen + "key PgDn\nkey Down\nkey Down\nkey Down\nkey +\nkey Esc\nwait input\ncapture\n"
                                  "key x\nkey n\nwait input\ncapture\nkey Home\nkey +\nkey Esc\nkey Y\n"
                                  "wait input\ncapture\nkey q\nkey N\n");
    ASSERT_EQ(r.status, 0) << r.screen << r.err;
    ASSERT_EQ(r.captures.size(), 3u);
    EXPECT_EQ(row(r.captures[0], 1), "EXIT SAVEGAME EDITOR? [Y/N]");
    // Answering N to the first question must bring back the same page, the same row and the edited
    // quantity.
    EXPECT_EQ(top_item(r.captures[1]), 21);
    EXPECT_EQ(cursor_row(r.captures[1]), 4);
    EXPECT_EQ(text_at(r.captures[1], 4, 1, 4), " 73 ");       // item 24 one up
    EXPECT_EQ(text_at(r.captures[1], 1, 40, 6), " +    ");
    EXPECT_EQ(row(r.captures[2], 2), "SAVE CHANGES TO DISK? [Y/N]");
    EXPECT_EQ(row(r, 1), banner());
    EXPECT_EQ(f.get(kBase), original);                        // N: not written
}

TEST(Ferrow, WritesBackWhatItRead) {
    struct Case { const char* what; size_t size; };
    // The sizes stand at the limits of the format: 288 ends right after the last quantity, 289
    // leaves a single byte of the fourth block, and 32767 is the longest rest that is accepted.
    const Case cases[] = {{"the stores only", kStores}, {"block D cut short", 288}, {"one byte of block D", 289},
                          {"with the rest", kStores + 2044}, {"the largest rest", kStores + 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        // Built longer than the largest case and then cut, so each case starts with the same
        // bytes.
        Bytes bytes = base_file({{7, 1234}, {60, 40000}}, kStores + 32767);
        bytes.resize(c.size);
        f.put(kBase, bytes);
        const auto r = run(f, kOpen + kSave);
        ASSERT_EQ(r.status, 0) << r.screen << r.err;
        EXPECT_EQ(f.get(kBase), bytes);
        const int done = find_row(r, "Done!  Enjoy!");
        ASSERT_NE(done, 0) << r.screen;
        // The question is four rows up because an empty line is printed between it and the
        // messages of the write.
        EXPECT_EQ(row(r, done - 4), "SAVE CHANGES TO DISK? [Y/N]");
        EXPECT_EQ(row(r, done - 2), "Opening data file for output...");
        EXPECT_EQ(row(r, done - 1), "Writing new data file...");
        EXPECT_EQ(row(r, done + 2), banner());
        // The listing would reveal a temporary file left behind by the write.
        EXPECT_EQ(listing(f), "UFO\nUFO/GAME_1\nUFO/GAME_1/BASE.DAT\n");
    }
}

// ferrow on a disk that takes only the first 100 bytes written.
void ferrow_on_a_full_disk() {
    // The first two blocks take 96 bytes, so the limit falls among the quantities, after output
    // has begun.
    pc::dos::set_write_limit(100);
    ferrow::stores_editor_main();
}
// Keeps the name ferrow, because the test expects FERROW in the report of each case, this one
// included.
const pc::Program full_disk_ferrow{"ferrow", ferrow_on_a_full_disk, false};

TEST(Ferrow, FailuresStopWithTheReportAndLeaveTheFileAsItWas) {
    struct Case {
        const char* what;
        bool folder;
        Bytes bytes;                 // no file when empty and `file` is false
        bool file;
        std::string script;
        int number;
        const char* name;
        // The default lets a case leave this out; the full disk case is the one that replaces it.
        const pc::Program* program = &ferrow::program;
    };
    const Bytes whole = base_file();
    // Files too short for the quantities give error 5: 100 bytes hold just items 1 and 2, and 287
    // lack the high byte of item 90. A missing BASE.DAT fails the same way, because opening
    // creates it empty. Without the slot folder the open itself fails, with 76.
    const Case cases[] = {
        {"an empty file", true, "", true, kOpen, 5, "Illegal function call"},
        {"a file of 100 bytes", true, whole.substr(0, 100), true, kOpen, 5, "Illegal function call"},
        {"a file of 287 bytes", true, whole.substr(0, 287), true, kOpen, 5, "Illegal function call"},
        {"a rest too large", true, base_file({}, 32768), true, kOpen, 7, "Out of memory"},
        {"no BASE.DAT", true, "", false, kOpen, 5, "Illegal function call"},
        {"no slot folder", false, "", false, kOpen, 76, "Path not found"},
        {"a full disk", true, whole, true, kOpen + "key +\n" + kSave, 61, "Disk full", &full_disk_ferrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        // When there is no BASE.DAT, another file is placed in the slot folder so that the folder
        // exists.
        if (c.file) f.put(kBase, c.bytes);
        else if (c.folder) f.put("UFO/GAME_1/OTHER.DAT", "x");
        const std::string before = listing(f);
        const auto r = run_in(f, *c.program, c.script + "wait input\ncapture\nkey Space\n");
        EXPECT_EQ(r.status, c.number) << r.screen << r.err;
        const int report = find_row(r, c.name);
        ASSERT_NE(report, 0) << r.screen;
        const std::string line = row(r, report);
        EXPECT_TRUE(line.starts_with(std::string(c.name) + " in module FERROW at address ")) << line;
        EXPECT_EQ(row(r, report + 1), "Hit any key to return to system");
        // The capture is taken before Space is pressed, which shows that the report stays up until
        // a key arrives.
        ASSERT_EQ(r.captures.size(), 1u);                    // the report waits for a key
        EXPECT_EQ(find_row(r.captures[0], "Hit any key"), report + 1);
        if (c.file) {
            // Even on the full disk, where writing had started, the old contents must still be
            // there.
            EXPECT_EQ(f.get(kBase), c.bytes);
        }
        if (c.folder && !c.file) {
            EXPECT_EQ(f.get(kBase), "");                     // opening created it empty
        } else {
            // With the slot folder missing, or BASE.DAT present, the run must not add or remove a
            // file.
            EXPECT_EQ(listing(f), before);
        }
    }
}

TEST(Ferrow, FileNamesFromThePrompts) {
    struct Case { std::string entries, name; };
    // A trailing backslash is dropped, the sign and the fraction of the slot are ignored, and the
    // result is held within 1..10, so -4 gives 4 and 1e9 gives 10. Entries such as abc, or a path
    // with a comma, are asked for again, hence the extra line in those scripts.
    const Case cases[] = {
        {"line\nline 3\n", "C:\\UFO\\GAME_3\\BASE.DAT"},
        {"line D:\\GAMES\\UFO\\\nline 3\n", "D:\\GAMES\\UFO\\GAME_3\\BASE.DAT"},
        {"line X:\\UFO\nline 0\n", "X:\\UFO\\GAME_1\\BASE.DAT"},
        {"line X:\\UFO\nline\n", "X:\\UFO\\GAME_1\\BASE.DAT"},
        {"line X:\\UFO\nline 11\n", "X:\\UFO\\GAME_10\\BASE.DAT"},
        {"line X:\\UFO\nline 10\n", "X:\\UFO\\GAME_10\\BASE.DAT"},
        {"line X:\\UFO\nline 2.9\n", "X:\\UFO\\GAME_2\\BASE.DAT"},
        {"line X:\\UFO\nline -4\n", "X:\\UFO\\GAME_4\\BASE.DAT"},
        {"line X:\\UFO\nline 1e9\n", "X:\\UFO\\GAME_10\\BASE.DAT"},
        {"line X:\\UFO\nline abc\nline 5\n", "X:\\UFO\\GAME_5\\BASE.DAT"},
        {"line X:\\A,B\nline X:\\UFO\nline 6\n", "X:\\UFO\\GAME_6\\BASE.DAT"},
    };
    Folder f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        const auto r = run(f, c.entries + "key Space\n");
        // The folder is empty, so each run ends with 76, Path not found. The name can still be
        // checked, since it is printed before the open.
        EXPECT_EQ(r.status, 76) << r.screen;
        EXPECT_NE(find_row(r, "Opening " + c.name + " for input..."), 0) << r.screen;
    }
    // The failed opens must not have created a file or a folder.
    EXPECT_EQ(listing(f), "");
}

}  // namespace
