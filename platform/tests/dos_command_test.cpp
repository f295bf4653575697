/*
 * Runs DOS command lines through pc::dos::run_command and compares the text they print. Each test
 * builds a host folder that serves as drive C, runs its commands in the emulated machine, and then
 * checks the captured output, in places also the screen rows or the exit status. The current
 * folder belongs to a run: it carries from command to command and into file opens, and the next
 * run starts afresh.
 */
#include "dos_probe.h"

#include <gtest/gtest.h>

using dos_probe::TempFolder;

namespace {

// The listing lines of a DIR output without their date and time.
std::vector<std::string> listing(const std::string& out) {
    // An entry line has 39 characters, of which the first 22 hold name, extension and size or
    // <DIR>. The volume, folder and total lines begin with a blank, so they pass through uncut.
    // Text without a closing CR LF still counts as a line, while a closing CR LF adds no empty
    // one.
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < out.size()) {
        size_t j = out.find("\r\n", i);
        if (j == std::string::npos) j = out.size();
        std::string line = out.substr(i, j - i);
        if (line.size() == 39 && line[0] != ' ') line = line.substr(0, 22);   // an entry
        lines.push_back(line);
        i = j + 2;
    }
    return lines;
}

struct DirCase { const char* command; std::vector<std::string> expected; };

// The total counts folders as entries of size 0: FONTS makes the fifth "file" and 2 + 1234 + 0 + 3
// gives 1239. The dot file is not listed. In a pattern, what follows a star within the name or
// extension is ignored, so B*Z.F*X finds BIG.FNT. A missing folder or drive gives its message
// without the heading, but a pattern that matches nothing comes after the heading.
TEST(DosCommand, DirListsEntriesWithSizesAndACount) {
    TempFolder c;
    c.put("Big.fnt", std::string(1234, 'x'));
    c.put("A.FNT", "xy");
    c.put("NOTES.TXT", "");
    c.put("README", "abc");
    c.put("fonts/OLD.FNT", "12345");
    c.put(".hidden", "x");
    const DirCase cases[] = {
        {"DIR", {"", " Volume in drive C has no label", " Directory of C:\\", "",
                 "A        FNT         2", "BIG      FNT      1234", "FONTS        <DIR>    ",
                 "NOTES    TXT         0", "README               3", "        5 file(s)       1239 bytes"}},
        {"dir *.fnt", {"", " Volume in drive C has no label", " Directory of C:\\", "",
                       "A        FNT         2", "BIG      FNT      1234", "        2 file(s)       1236 bytes"}},
        {"DIR*.FNT", {"", " Volume in drive C has no label", " Directory of C:\\", "",
                      "A        FNT         2", "BIG      FNT      1234", "        2 file(s)       1236 bytes"}},
        {"Dir readme", {"", " Volume in drive C has no label", " Directory of C:\\", "",
                        "README               3", "        1 file(s)          3 bytes"}},
        {"DIR notes", {"", " Volume in drive C has no label", " Directory of C:\\", "",
                       "NOTES    TXT         0", "        1 file(s)          0 bytes"}},   // NOTES.*
        {"DIR FONTS", {"", " Volume in drive C has no label", " Directory of C:\\FONTS", "",
                       ".            <DIR>    ", "..           <DIR>    ", "OLD      FNT         5",
                       "        3 file(s)          5 bytes"}},
        {"DIR c:\\fonts\\*.FNT /W", {"", " Volume in drive C has no label", " Directory of C:\\FONTS", "",
                                     "OLD      FNT         5", "        1 file(s)          5 bytes"}},
        {"DIR B*Z.F*X", {"", " Volume in drive C has no label", " Directory of C:\\", "",
                         "BIG      FNT      1234", "        1 file(s)       1234 bytes"}},
        {"DIR *.XYZ", {"", " Volume in drive C has no label", " Directory of C:\\", "", "File not found"}},
        {"DIR NOWHERE\\*.*", {"File not found"}},
        {"DIR Q:", {"Invalid drive"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.command);
        auto r = dos_probe::run(c, [&] { pc::dos::run_command(k.command); });
        auto lines = listing(r.out);
        // The free-space line differs from disk to disk.
        if (lines.size() > k.expected.size() && lines[k.expected.size()].find("bytes free") != std::string::npos)
            lines.resize(k.expected.size());
        EXPECT_EQ(lines, k.expected);
        // A command that fails prints its message and leaves the program running to a normal end.
        EXPECT_EQ(r.status, 0);
    }
}

// DIR shows host names in the code page (upper case as DOS has it) and
// leaves out names the page cannot hold; CD shows a folder's name alike.
TEST(DosCommand, DirAndCdShowHostNamesInTheCodePage) {
    // In code page 437, É is 0x90, Ü is 0x9A and é is 0x82. The last name holds bare 0x82 bytes,
    // which are not valid UTF-8, so it has no DOS form although the same bytes would be a valid
    // name in the code page.
    TempFolder c;
    c.put("über.txt", "u");
    c.put("été/x", "x");
    c.put("日本.txt", "jp");
    c.put("\x82t\x82.txt", "raw");
    auto r = dos_probe::run(c, [&] {
        pc::dos::run_command("DIR");
        pc::dos::run_command("CD \x90T\x90");
        pc::dos::run_command("CD");
    });
    auto lines = listing(r.out);
    ASSERT_GE(lines.size(), 8u);
    lines.resize(8);
    // The eighth line varies with the disk, so it is compared with itself. The literal is split
    // after \x9a because B and E are hexadecimal digits and would be read as part of the escape.
    EXPECT_EQ(lines, (std::vector<std::string>{"", " Volume in drive C has no label", " Directory of C:\\", "",
                                               "\x90T\x90          <DIR>    ", "\x9a" "BER     TXT         1",
                                               "        2 file(s)          1 bytes", lines[7]}));
    EXPECT_NE(r.out.find("C:\\\x90T\x90\r\n"), std::string::npos);
}

TEST(DosCommand, CdChangesTheFolderForTheRestOfTheRun) {
    TempFolder c;
    c.put("Fonts/Old/X.FNT", "x");
    c.put("Fonts/A.FNT", "abc");
    std::string opened;
    // Successful changes print nothing, so each bare CD reports where the earlier lines led. A
    // refused change, to a missing folder or to the file X.FNT, leaves the current folder alone.
    // "CD c:" prints the folder of that drive instead of moving to its root.
    auto r = dos_probe::run(c, [&] {
        for (const char* line : {"CD", "cd fonts", "CD", "CD old", "CD", "CD..", "CD", "CD\\", "CD",
                                 "CD \\FONTS\\OLD", "CD", "CD nowhere", "CD X.FNT", "CD", "CD c:", "CD..",
                                 "CD Q:", "CD Q:\\X", "FORMAT C:", "cdx", "DIRECTORY"})
            pc::dos::run_command(line);
        pc::dos::run_command("CD \\fonts");
        // A bare file name is looked up in the folder that the last CD chose; if it were not,
        // opened would stay empty.
        pc::dos::File f;
        if (pc::dos::open_input("a.fnt", f) == pc::dos::Fault::none) {
            char buf[8];
            size_t got;
            pc::dos::read(f, buf, sizeof buf, got);
            opened.assign(buf, got);
        }
    });
    EXPECT_EQ(r.out,
              "C:\\\r\nC:\\FONTS\r\nC:\\FONTS\\OLD\r\nC:\\FONTS\r\nC:\\\r\nC:\\FONTS\\OLD\r\n"
              "Invalid directory\r\nInvalid directory\r\nC:\\FONTS\\OLD\r\nC:\\FONTS\\OLD\r\n"
              "Invalid drive\r\nInvalid drive\r\n"
              "Bad command or file name\r\nBad command or file name\r\nBad command or file name\r\n");
    EXPECT_EQ(opened, "abc");
    EXPECT_EQ(dos_probe::rows(r, 0, 1), "C:\\\nC:\\FONTS\n");
    // The next run starts in the start folder again.
    auto next = dos_probe::run(c, [] { pc::dos::run_command("CD"); });
    EXPECT_EQ(next.out, "C:\\\r\n");
}

// The drive root lies two levels above the start folder here, so the first CD must show
// C:\GAMES\DUNE2 and "CD .." must be able to climb out of the start folder.
TEST(DosCommand, ThePcDriveSettingIsTheRootAndTheStartFolderTheCurrentOne) {
    TempFolder root;
    root.put("GAMES/DUNE2/_SAVE000.DAT", "x");
    setenv("PC_DRIVE_C", root.path.c_str(), 1);
    probe::body() = [] {
        pc::dos::run_command("CD");
        pc::dos::run_command("CD ..");
        pc::dos::run_command("CD");
    };
    pc::headless::Options options;
    options.start_folder = root.file("GAMES/DUNE2");
    auto r = pc::headless::run(probe::plain, options);
    // The setting belongs to the whole process and would otherwise reach later tests.
    unsetenv("PC_DRIVE_C");
    EXPECT_EQ(r.out, "C:\\GAMES\\DUNE2\r\nC:\\GAMES\r\n");
}

}  // namespace
