/*
 * Checks that saving a file replaces the old one only as a whole. Output goes to a temporary file,
 * and a successful close puts it in the old file's place; until then, and after a failed write, an
 * abandon or an error stop, the old bytes must remain. Each test seeds a temporary folder, runs a
 * program on it and then inspects contents and names, so a leftover temporary file shows up as an
 * extra name.
 */
#include "dos_probe.h"

#include <gtest/gtest.h>

using dos_probe::TempFolder;
using pc::dos::Fault;
using pc::dos::File;

namespace {

// The explicit length carries the text past its embedded zero; the fifteenth byte is the literal's
// own terminator. The odd bytes would expose a comparison or copy that treats the file as text.
const std::string kOld = std::string("old content\0\x1A\xFF", 15);

// A save that fails part-way, at each point a write can fail, leaves the
// old file byte for byte and no temporary file.
TEST(DosReplace, AWriteThatFailsPartWayKeepsTheOldFile) {
    // With chunks of 4096 bytes, these limits fall before, inside and exactly at the end of the
    // first chunk, and inside the third. Three chunks make 12288 bytes, more than the largest
    // limit.
    for (int64_t limit : {0, 1, 4095, 4096, 9999}) {
        SCOPED_TRACE(limit);
        TempFolder c;
        c.put("FONT.FNT", kOld);
        std::vector<Fault> faults;
        dos_probe::run(c, [&] {
            pc::dos::set_write_limit(limit);
            File f;
            faults.push_back(pc::dos::open_output("font.fnt", f));
            const std::string chunk(4096, 'n');
            Fault first = Fault::none;
            // Stops at the first fault, so that close is the very next call after the failed
            // write.
            for (int i = 0; i < 3 && first == Fault::none; ++i) first = pc::dos::write(f, chunk.data(), chunk.size());
            faults.push_back(first);
            faults.push_back(pc::dos::close(f));
        });
        // In order: open, write, close. Close reports the failure again, so a caller that checks
        // only close still learns that nothing was saved.
        EXPECT_EQ(faults, (std::vector<Fault>{Fault::none, Fault::disk_full, Fault::disk_full}));
        EXPECT_EQ(c.get("FONT.FNT"), kOld);
        EXPECT_EQ(c.names(), "FONT.FNT\n");
    }
}

TEST(DosReplace, CloseReplacesAndKeepsTheNameFound) {
    TempFolder c;
    c.put("STAMPLEX.TGA", kOld);
    dos_probe::run(c, [&] {
        File f;
        pc::dos::open_output("stamplex.tga", f);
        pc::dos::write(f, "new", 3);
        pc::dos::close(f);
        // No such file exists yet, so this one is created with the spelling given, whereas the
        // open above must keep the upper-case name it found.
        EXPECT_EQ(pc::dos::replace_file("Other.Dat", "abc"), Fault::none);
    });
    EXPECT_EQ(c.get("STAMPLEX.TGA"), "new");
    EXPECT_EQ(c.get("Other.Dat"), "abc");
    EXPECT_EQ(c.names(), "Other.Dat\nSTAMPLEX.TGA\n");
}

TEST(DosReplace, TheOldFileStaysUntilClose) {
    TempFolder c;
    c.put("BASE.DAT", kOld);
    std::string during;
    dos_probe::run(c, [&] {
        File f;
        pc::dos::open_output("BASE.DAT", f);
        pc::dos::write(f, "new", 3);
        // Reads the folder directly while the new bytes are written but not closed.
        during = c.get("BASE.DAT");
    });
    EXPECT_EQ(during, kOld);
    // Left open when the program ended: never replaced, and its temporary
    // file is gone as the run ends.
    EXPECT_EQ(c.names(), "BASE.DAT\n");
    // A later run must not complete the save that was left open.
    dos_probe::run(c, [] {});
    EXPECT_EQ(c.get("BASE.DAT"), kOld);
    EXPECT_EQ(c.names(), "BASE.DAT\n");
}

TEST(DosReplace, AbandonAndErrorStopsReplaceNothing) {
    TempFolder c;
    c.put("A", kOld);
    c.put("B", kOld);
    dos_probe::run(c, [&] {
        File a, b;
        pc::dos::open_output("A", a);
        pc::dos::write(a, "new", 3);
        pc::dos::abandon(a);
        pc::dos::open_output("B", b);
        pc::dos::write(b, "new", 3);
        // Stops the program with B still open, so its new bytes must be dropped just as A's are.
        pc::dos::runtime_error(101, 1);
    });
    EXPECT_EQ(c.get("A"), kOld);
    EXPECT_EQ(c.get("B"), kOld);
    EXPECT_EQ(c.names(), "A\nB\n");
}

TEST(DosReplace, AFailedOneCallReplacementKeepsTheOldFile) {
    TempFolder c;
    c.put("BASE.DAT", kOld);
    // Starts as `none`, so the check below fails if the program never got to the call.
    Fault fault = Fault::none;
    dos_probe::run(c, [&] {
        pc::dos::set_write_limit(5);
        fault = pc::dos::replace_file("BASE.DAT", std::string(300, 'q'));
    });
    EXPECT_EQ(fault, Fault::disk_full);
    EXPECT_EQ(c.get("BASE.DAT"), kOld);
    EXPECT_EQ(c.names(), "BASE.DAT\n");
}

}  // namespace
