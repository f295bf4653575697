/*
 * Checks the DOS file layer against real files in temporary host folders: turning DOS names into
 * host paths, the three open modes, end of file, sharing, error numbers and the text reader. Most
 * tests carry a table of cases, run the calls inside dos_probe::run, store the results in captured
 * variables and compare them by index afterwards. Calls report a Fault, which two functions turn
 * into the numbers of the two error families. Drives other than C are set through PC_DRIVE_
 * variables, which a test must clear again.
 */
#include "dos_probe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using dos_probe::TempFolder;
using pc::dos::Fault;
using pc::dos::File;

namespace {

// Names typed in code page 437 are UTF-8 on the host, both ways and
// whatever the case; a host name the page cannot hold is never found; a
// name without a base is refused as DOS refuses it.
TEST(DosPaths, CodePageNamesAreUtf8OnTheHost) {
    TempFolder c;
    c.put("über.txt", "u");
    c.put("Ça va/x", "x");
    c.put("\x82t\x82.txt", "raw");                   // not UTF-8: no DOS name
    // A refused name must leave the path empty. An accepted one gives the full host path even if
    // no such file exists yet, in which case the last part keeps the case it was typed in.
    struct Case { const char* name; Fault fault; std::string path; };
    const Case cases[] = {
        {"\x81" "ber.txt", Fault::none, c.file("über.txt")},
        {"\x9a" "BER.TXT", Fault::none, c.file("über.txt")},        // Ü finds ü
        {"\x80" "A VA\\X", Fault::bad_file_name, ""},                 // a blank is no name character
        {"caf\x82.fnt", Fault::none, c.file("café.fnt")},          // new: UTF-8 as typed
        {"\x82t\x82.TXT", Fault::none, c.file("été.TXT")},        // the raw-byte file is not it
        {".FNT", Fault::bad_file_name, ""},
        {"C:\\.fnt", Fault::bad_file_name, ""},
    };
    std::vector<std::pair<Fault, std::string>> got;
    bool written = false;
    dos_probe::run(c, [&] {
        for (const auto& k : cases) {
            std::string path;
            const Fault f = pc::dos::host_path(k.name, path);
            got.emplace_back(f, path);
        }
        File f;
        // 0x94 is a small ö in code page 437. The file is new, so its host name keeps the mixed
        // case as typed, öL.DAT.
        written = pc::dos::open_output("\x94L.DAT", f) == Fault::none && pc::dos::write(f, "ab", 2) == Fault::none &&
                  pc::dos::close(f) == Fault::none;
    });
    // Stops here if the run ended early, since the loop below uses the same index for both lists.
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].first, cases[i].fault);
        EXPECT_EQ(got[i].second, cases[i].path);
    }
    EXPECT_TRUE(written);
    EXPECT_EQ(c.get("öL.DAT"), "ab");
}

TEST(DosPaths, MapDrivesSeparatorsAndCase) {
    // The files have mixed-case host names, so a match has to return the host's spelling and not
    // the one typed.
    TempFolder c, d;
    c.put("FONTS/Big.FNT", "x");
    c.put("readme.txt", "x");
    d.put("Games/UFO/base.dat", "x");
    setenv("PC_DRIVE_D", d.path.c_str(), 1);
    // The cases separate a name that breaks the rules from a path that leads nowhere. "1:\X" has
    // no valid drive letter and is a bad name, while "E:\X" is well formed but names a drive that
    // is not set. Folders are checked before ".." is applied, so NOPE\..\README.TXT fails although
    // it would cancel out. "CD\" fails as a missing folder, not as a bad name.
    struct Case { const char* name; Fault fault; std::string path; };
    const Case cases[] = {
        {"README.TXT", Fault::none, c.file("readme.txt")},
        {"fonts\\big.fnt", Fault::none, c.file("FONTS/Big.FNT")},
        {"C:/Fonts/BIG.fnt", Fault::none, c.file("FONTS/Big.FNT")},
        {"c:\\fonts\\..\\readme.txt", Fault::none, c.file("readme.txt")},
        {"\\fonts\\New.Fnt", Fault::none, c.file("FONTS/New.Fnt")},          // new: as typed
        {"README.", Fault::none, c.file("README")},
        {"...", Fault::bad_file_name, ""},
        {"D:\\GAMES\\ufo\\BASE.DAT", Fault::none, d.file("Games/UFO/base.dat")},
        {"d:games\\Ufo\\GAME_1\\BASE.DAT", Fault::path_not_found, ""},         // no slot folder
        {"d:games\\Ufo\\NEW.DAT", Fault::none, d.file("Games/UFO/NEW.DAT")},
        {"E:\\X", Fault::path_not_found, ""},                               // no such drive
        {"NOPE\\..\\README.TXT", Fault::path_not_found, ""},
        {"README.TXT\\X", Fault::path_not_found, ""},
        {"*.FNT", Fault::bad_file_name, ""},
        {"A?.TXT", Fault::bad_file_name, ""},
        {"bad|name", Fault::bad_file_name, ""},
        {"tab\tname", Fault::bad_file_name, ""},
        {"", Fault::bad_file_name, ""},
        {"1:\\X", Fault::bad_file_name, ""},
        {"CD FONTS", Fault::bad_file_name, ""},                             // a CD line is no name
        {"CD..", Fault::bad_file_name, ""},
        {"CD\\", Fault::path_not_found, ""},
        {"FONTS/", Fault::none, c.file("FONTS")},
        {"A.B.C", Fault::bad_file_name, ""},
    };
    std::vector<std::pair<Fault, std::string>> got;
    dos_probe::run(c, [&] {
        for (const auto& k : cases) {
            std::string path;
            const Fault f = pc::dos::host_path(k.name, path);
            got.emplace_back(f, path);
        }
    });
    // Cleared before the first assertion, because a failed ASSERT leaves the test at once and
    // would keep the drive set for later tests.
    unsetenv("PC_DRIVE_D");
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(got[i].first, cases[i].fault);
        EXPECT_EQ(got[i].second, cases[i].path);
    }
}

// What each open mode does with a missing, an empty, a short and a
// read-only file.
TEST(DosFiles, OpenModes) {
    TempFolder c;
    // Each mode gets its own copies, because the write after each open may change the file and
    // spoil the case of another mode.
    for (const char* mode : {"B", "I", "O"}) {
        c.put(std::string("EMPTY.") + mode, "");
        c.put(std::string("SHORT.") + mode, "abc");
        c.put(std::string("RO.") + mode, "ro");
        chmod(c.file(std::string("RO.") + mode).c_str(), 0444);
    }
    enum Mode { binary, input, output };
    // Here got is the number of bytes read, eof is the state after the read, and write is the
    // result of writing one byte after that.
    struct Case { Mode mode; const char* name; Fault open; size_t got; bool eof; Fault write; };
    const Case cases[] = {
        {binary, "MISSING1", Fault::none, 0, true, Fault::none},
        {binary, "EMPTY.B", Fault::none, 0, true, Fault::none},
        {binary, "SHORT.B", Fault::none, 3, true, Fault::none},
        {binary, "RO.B", Fault::none, 2, true, Fault::access_denied},
        {input, "MISSING2", Fault::file_not_found, 0, true, Fault::access_denied},
        {input, "EMPTY.I", Fault::none, 0, true, Fault::access_denied},
        {input, "SHORT.I", Fault::none, 3, true, Fault::access_denied},
        {input, "RO.I", Fault::none, 2, true, Fault::access_denied},
        {output, "MISSING3", Fault::none, 0, false, Fault::none},
        {output, "EMPTY.O", Fault::none, 0, false, Fault::none},
        {output, "SHORT.O", Fault::none, 0, false, Fault::none},
        {output, "RO.O", Fault::access_denied, 0, true, Fault::access_denied},
        {input, "NOFOLDER\\X", Fault::path_not_found, 0, true, Fault::access_denied},
        {binary, "NOFOLDER\\X", Fault::path_not_found, 0, true, Fault::access_denied},
        {output, "NOFOLDER\\X", Fault::path_not_found, 0, true, Fault::access_denied},
    };
    // Adds eof_before, which has no column in the table because its rule is the same for each
    // successful open: false until something has been read.
    struct Got { Fault open; size_t got; bool eof_before, eof; Fault write; };
    std::vector<Got> got;
    dos_probe::run(c, [&] {
        for (const auto& k : cases) {
            File f;
            Got g{};
            // Binary mode creates a missing file and also accepts a read-only one, whose writes
            // then fail. Input mode needs the file to exist, and output mode needs to be able to
            // write it.
            g.open = k.mode == binary ? pc::dos::open_binary(k.name, f)
                   : k.mode == input  ? pc::dos::open_input(k.name, f)
                                      : pc::dos::open_output(k.name, f);
            uint8_t buf[8];
            g.eof_before = pc::dos::eof(f);
            // The buffer of 8 is larger than any of these files, so a read always comes up short
            // and sets end of file. Output cases skip the read and keep got at 0.
            if (k.mode != output) pc::dos::read(f, buf, sizeof buf, g.got);
            g.eof = pc::dos::eof(f);
            // After a failed open the same calls are still made: eof must answer true and the
            // write must be refused, not crash.
            g.write = pc::dos::write_byte(f, 'z');
            pc::dos::close(f);
            got.push_back(g);
        }
    });
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(std::to_string(i) + " " + cases[i].name);
        EXPECT_EQ(got[i].open, cases[i].open);
        EXPECT_EQ(got[i].got, cases[i].got);
        // Even an empty file is not at its end until a read has come up short.
        if (cases[i].open == Fault::none) { EXPECT_FALSE(got[i].eof_before); }
        EXPECT_EQ(got[i].eof, cases[i].eof);
        EXPECT_EQ(got[i].write, cases[i].write);
    }
    // The contents show where the byte went. Binary mode writes at the position the read reached,
    // turning abc into abcz, while output mode drops the old content and leaves z. A failed input
    // open creates nothing, and no mode creates a missing folder.
    EXPECT_EQ(c.get("MISSING1"), "z");
    EXPECT_FALSE(c.has("MISSING2"));
    EXPECT_EQ(c.get("MISSING3"), "z");
    EXPECT_EQ(c.get("EMPTY.B"), "z");
    EXPECT_EQ(c.get("SHORT.B"), "abcz");
    EXPECT_EQ(c.get("RO.B"), "ro");
    EXPECT_EQ(c.get("EMPTY.I"), "");
    EXPECT_EQ(c.get("SHORT.I"), "abc");
    EXPECT_EQ(c.get("EMPTY.O"), "z");
    EXPECT_EQ(c.get("SHORT.O"), "z");
    EXPECT_EQ(c.get("RO.O"), "ro");
    EXPECT_FALSE(c.has("NOFOLDER"));
}

// A missing name that cannot be created (a folder the user may not write)
// is refused access, not reported as not found.
TEST(DosFiles, ABinaryOpenThatCannotCreateIsAccessDenied) {
    // Permission bits do not hold root back, so the open would succeed and the test would prove
    // nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root may write in any folder";
    TempFolder c;
    c.put("LOCKED/X", "");
    // Without write permission on the folder no new name can be added to it, though its entries
    // can still be looked up.
    chmod(c.file("LOCKED").c_str(), 0555);
    Fault fault = Fault::none;
    dos_probe::run(c, [&] {
        File f;
        fault = pc::dos::open_binary("LOCKED\\BASE.DAT", f);
    });
    // Removing an entry needs write permission on its folder, so the mode is restored before the
    // temporary folder goes out of scope.
    chmod(c.file("LOCKED").c_str(), 0755);
    EXPECT_EQ(fault, Fault::access_denied);
    EXPECT_FALSE(c.has("LOCKED/BASE.DAT"));
}

TEST(DosFiles, EndOfFileTurnsTrueOnlyAfterAShortRead) {
    TempFolder c;
    c.put("F", "abcd");
    std::vector<std::pair<size_t, bool>> steps;
    dos_probe::run(c, [&] {
        File f;
        pc::dos::open_binary("F", f);
        uint8_t buf[4];
        // The second read takes the last two of the four bytes and gets what it asked for, so eof
        // is still false. The third asks for one more, gets 0 and turns it true; a further read
        // changes nothing.
        for (size_t want : {2, 2, 1, 1}) {
            size_t got;
            pc::dos::read(f, buf, want, got);
            steps.emplace_back(got, pc::dos::eof(f));
        }
    });
    const std::vector<std::pair<size_t, bool>> expected = {{2, false}, {2, false}, {0, true}, {0, true}};
    EXPECT_EQ(steps, expected);
}

TEST(DosFiles, AFileOpenTwiceIsAlreadyOpenAndAFolderIsNoFile) {
    TempFolder c;
    c.put("SAVE.DAT", "x");
    c.put("SUB/X", "x");
    std::vector<Fault> faults;
    dos_probe::run(c, [&] {
        // The first file stays open through a while the others are tried. File names ignore case,
        // so SAVE.DAT is the same file as save.dat.
        File a, b, d;
        faults.push_back(pc::dos::open_binary("save.dat", a));
        faults.push_back(pc::dos::open_output("SAVE.DAT", b));
        faults.push_back(pc::dos::open_input("SUB", d));
        faults.push_back(pc::dos::open_output("SUB", d));
        faults.push_back(pc::dos::open_binary("SUB", d));
    });
    const std::vector<Fault> expected = {Fault::none, Fault::already_open, Fault::access_denied,
                                         Fault::access_denied, Fault::access_denied};
    EXPECT_EQ(faults, expected);
    // The refused output open must not have emptied the file.
    EXPECT_EQ(c.get("SAVE.DAT"), "x");
}

// A hard link and a symbolic link lead to the same host file under different names, so comparing
// paths would not notice that it is already open.
TEST(DosFiles, AFileReachedByAnotherNameIsAlreadyOpen) {
    TempFolder c;
    c.put("SAVE.DAT", "x");
    ASSERT_EQ(::link(c.file("SAVE.DAT").c_str(), c.file("HARD.DAT").c_str()), 0);
    ASSERT_EQ(::symlink("SAVE.DAT", c.file("SOFT.DAT").c_str()), 0);
    std::vector<Fault> faults;
    dos_probe::run(c, [&] {
        File save, other;
        // A file open for reading blocks a second open for output, and below, one open for output
        // blocks a second open for reading.
        pc::dos::open_input("SAVE.DAT", save);
        faults.push_back(pc::dos::open_output("HARD.DAT", other));
        faults.push_back(pc::dos::open_output("SOFT.DAT", other));
        pc::dos::close(save);
        pc::dos::open_output("SAVE.DAT", save);
        faults.push_back(pc::dos::open_input("HARD.DAT", other));
    });
    const std::vector<Fault> expected = {Fault::already_open, Fault::already_open, Fault::already_open};
    EXPECT_EQ(faults, expected);
    EXPECT_EQ(c.get("SAVE.DAT"), "x");
}

TEST(DosFiles, ErrorNumbersOfBothRuntimes) {
    // One fault maps to two numbers, named for raise_error and runtime for runtime_error, and name
    // is the text of the first. The mapping cannot be reversed: read_error and write_error share
    // 57 but differ as 100 and 101, while a missing path and a bad name share 3 but differ as 76
    // and 64.
    struct Case { Fault fault; int named; const char* name; int runtime; };
    const Case cases[] = {
        {Fault::none, 0, "Unprintable error", 0},
        {Fault::file_not_found, 53, "File not found", 2},
        {Fault::path_not_found, 76, "Path not found", 3},
        {Fault::bad_file_name, 64, "Bad file name", 3},
        {Fault::access_denied, 75, "Path/File access error", 5},
        {Fault::already_open, 55, "File already open", 5},
        {Fault::too_many_files, 67, "Too many files", 4},
        {Fault::disk_full, 61, "Disk full", 101},
        {Fault::read_error, 57, "Device I/O error", 100},
        {Fault::write_error, 57, "Device I/O error", 101},
        {Fault::past_end, 62, "Input past end of file", 100},
        {Fault::bad_number, 5, "Illegal function call", 106},
        {Fault::out_of_memory, 7, "Out of memory", 203},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(pc::dos::named_error_number(k.fault), k.named);
        EXPECT_STREQ(pc::dos::error_name(k.named), k.name);
        EXPECT_EQ(pc::dos::runtime_error_number(k.fault), k.runtime);
    }
    // These two numbers have a text but match no fault in the table.
    EXPECT_STREQ(pc::dos::error_name(6), "Overflow");
    EXPECT_STREQ(pc::dos::error_name(9), "Subscript out of range");
}

// ---- The text reader ----

struct Number { double value; Fault fault; };

// Reads one number from each line: the skip after each read throws away the rest of the line, such
// as "rest" in "4 rest", and lets the next read start cleanly after a refused number. With count
// above the number of lines, the further reads show what happens at the end of the file.
std::vector<Number> read_reals(const std::string& content, int count) {
    TempFolder c;
    c.put("MESH.RAW", content);
    std::vector<Number> numbers;
    dos_probe::run(c, [&] {
        File f;
        pc::dos::open_input("MESH.RAW", f);
        for (int i = 0; i < count; ++i) {
            Fault fault;
            const double v = pc::dos::text_read_real(f, fault);
            numbers.push_back({v, fault});
            pc::dos::text_skip_line(f);
        }
    });
    return numbers;
}

// Reading past the end, or past a Ctrl-Z, gives 0 without a fault, whereas a malformed number
// gives 0 with bad_number. Leading blanks, tabs and empty lines are skipped. A control character
// ends a number as a blank does, so "5\x01x" reads 5, but a letter straight after the digits makes
// it bad.
TEST(DosTextReader, Numbers) {
    struct Case { const char* name; std::string content; std::vector<Number> expected; };
    const Case cases[] = {
        {"CR LF lines", "3\r\n1.5\r\n-2\r\n", {{3, Fault::none}, {1.5, Fault::none}, {-2, Fault::none}}},
        {"LF lines, blanks and tabs", "  \t4 rest\n\t-0.25e1\n", {{4, Fault::none}, {-2.5, Fault::none}}},
        {"blank lines skipped", "\r\n\r\n  7\r\n", {{7, Fault::none}, {0, Fault::none}}},
        {"end reads 0", "1\n", {{1, Fault::none}, {0, Fault::none}, {0, Fault::none}}},
        {"Ctrl-Z ends the file", "1\n\x1A" "2\n", {{1, Fault::none}, {0, Fault::none}}},
        {"ends at a control character", "5\x01x\n", {{5, Fault::none}}},
        {"1.5x refused", "1.5x\n2\n", {{0, Fault::bad_number}, {2, Fault::none}}},
        {"nan refused", "nan\n", {{0, Fault::bad_number}}},
        {"inf refused", "inf\n", {{0, Fault::bad_number}}},
        {"a bare point refused", ".\n", {{0, Fault::bad_number}}},
        {"exponent without digits refused", "1e\n", {{0, Fault::bad_number}}},
        {"too large refused", "1e999\n", {{0, Fault::bad_number}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The length of the expected list decides how many reads are made.
        const auto got = read_reals(k.content, int(k.expected.size()));
        ASSERT_EQ(got.size(), k.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // Exact comparison works because the expected values, such as 1.5 and -2.5, have exact
            // binary forms.
            EXPECT_EQ(got[i].value, k.expected[i].value) << i;
            EXPECT_EQ(got[i].fault, k.expected[i].fault) << i;
        }
    }
}

TEST(DosTextReader, IntegersAndCharacters) {
    TempFolder c;
    // The literal is split after \x1A so that C is not taken as another hexadecimal digit.
    c.put("T", "12 -7\n1.5\nAB\x1A" "C");
    std::vector<int32_t> ints;
    std::vector<Fault> faults;
    std::string chars;
    std::vector<bool> ends;
    dos_probe::run(c, [&] {
        File f;
        pc::dos::open_input("T", f);
        // No line is skipped between these reads: 12 and -7 come from the same line, and the third
        // read crosses the line end by itself and refuses 1.5 as an integer.
        for (int i = 0; i < 3; ++i) {
            Fault fault;
            ints.push_back(pc::dos::text_read_integer(f, fault));
            faults.push_back(fault);
        }
        // Leaves the line with the refused 1.5, so that the characters start at A.
        pc::dos::text_skip_line(f);
        for (int i = 0; i < 5; ++i) {
            // The end test comes before each read and must not use up a character. At the byte 26
            // it says true, yet reading on moves past that byte, so the next test, at C, says
            // false again.
            ends.push_back(pc::dos::text_eof(f));
            chars += char(pc::dos::text_read_char(f));
        }
    });
    EXPECT_EQ(ints, (std::vector<int32_t>{12, -7, 0}));
    EXPECT_EQ(faults, (std::vector<Fault>{Fault::none, Fault::none, Fault::bad_number}));
    // A byte 26 is data to the character read but the end to the test; past
    // the physical end every read gives 26.
    EXPECT_EQ(chars, std::string("AB\x1A" "C\x1A"));
    EXPECT_EQ(ends, (std::vector<bool>{false, false, true, false, true}));
}

}  // namespace

// A file whose reads fail on the host: the first page of the process's own
// memory, which is never mapped.
// An input file read in pieces of every size, across the blocks the host
// is read in, and with the text reader between: every byte once, in order,
// then short reads and the end.
TEST(DosFiles, AnInputFileReadInPiecesGivesEveryByteOnce) {
    std::string bytes;
    // The step 13 is odd, so 256 bytes in a row take each value once, and i / 256 shifts the next
    // such group by one. Byte 0 is 0, byte 256 is 1 and byte 16384 is 64, so a block that is lost,
    // repeated or swapped changes the data.
    for (int i = 0; i < 40000; ++i) bytes += char(i * 13 + i / 256);
    TempFolder c;
    c.put("BIG.DAT", bytes);
    // The sizes go from single bytes to just below, at and just above 16384, and end with one
    // larger than the whole file, whose first read is already short with 40000 bytes.
    for (size_t piece : {size_t(1), size_t(7), size_t(16383), size_t(16384), size_t(16385), size_t(50000)}) {
        SCOPED_TRACE(piece);
        std::string got_all;
        bool eof_before_end = false, eof_at_end = false;
        dos_probe::run(c, [&] {
            File f;
            pc::dos::open_input("big.dat", f);
            std::vector<uint8_t> buf(piece);
            for (;;) {
                size_t got = 0;
                pc::dos::read(f, buf.data(), piece, got);
                got_all.append(buf.begin(), buf.begin() + long(got));
                // A short read marks the end of the data, so eof is expected true after this and
                // must be false after each full read before it.
                if (got < piece) break;
                eof_before_end |= pc::dos::eof(f);
                // Takes one byte through the text reader whenever the length so far is a multiple
                // of 3, so both readers have to share one position. With pieces of 16383 the first
                // such byte is number 16384. The length test keeps the 26 that is returned past
                // the end out of the result.
                if (got_all.size() % 3 == 0 && got_all.size() < bytes.size()) got_all += char(pc::dos::text_read_char(f));
            }
            eof_at_end = pc::dos::eof(f);
            // Starts at 1 so that a 0 afterwards shows that the read stored it.
            size_t got = 1;
            pc::dos::read(f, buf.data(), 1, got);
            eof_at_end &= got == 0;
        });
        EXPECT_EQ(got_all.size(), bytes.size());
        // Compared as a bool, so a mismatch does not print 40000 bytes twice.
        EXPECT_TRUE(got_all == bytes);
        EXPECT_FALSE(eof_before_end);
        EXPECT_TRUE(eof_at_end);
    }
}

TEST(DosFiles, HostReadErrors) {
    TempFolder c;
    // Makes the process's own /proc folder a drive, where MEM finds the host file mem. Opening it
    // can succeed while reading at offset 0 fails, because no memory is mapped there.
    setenv("PC_DRIVE_P", "/proc/self", 1);
    Fault open_fault = Fault::none, read_fault = Fault::none;
    auto r = dos_probe::run(c, [&] {
        File f;
        open_fault = pc::dos::open_input("P:\\MEM", f);
        uint8_t b[4];
        size_t got;
        // This read hands its fault back and the program goes on.
        read_fault = pc::dos::read(f, b, sizeof b, got);
        // The character read has no way to return a fault, so the same failure stops the program
        // with run-time error 100, which becomes the exit status.
        pc::dos::text_read_char(f);
    });
    unsetenv("PC_DRIVE_P");
    // Comes after the variable is cleared, since the skip leaves the test at once.
    if (open_fault != Fault::none) GTEST_SKIP() << "no readable /proc/self/mem here";
    EXPECT_EQ(read_fault, Fault::read_error);
    EXPECT_EQ(pc::dos::runtime_error_number(read_fault), 100);
    EXPECT_EQ(r.status, 100);
    EXPECT_EQ(r.err.substr(0, 18), "Runtime error 100 ");
}
