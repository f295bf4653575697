/*
 * Checks how a program stops on an error: the text on the screen and on the error stream, and the
 * exit status. There are two families of report, the numbered runtime_error and the named
 * raise_error, which waits for a key and can be taken over by a handler. Both print a code address
 * made from the small site number in the call. The stopping call does not return, so values needed
 * afterwards are stored in captured variables before it.
 */
#include "dos_probe.h"

#include <gtest/gtest.h>

using dos_probe::TempFolder;

namespace {

// "SSSS:OOOO" in upper-case hexadecimal digits.
bool is_address(const std::string& s) {
    // The length test comes first, so that s[4] is read from a string known to be long enough.
    if (s.size() != 9 || s[4] != ':') return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (i != 4 && !((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'A' && s[i] <= 'F'))) return false;
    return true;
}

// The second run repeats site 1 to show that its address does not depend on the run, while sites 1
// and 2 must differ within one run.
TEST(DosErrors, AddressesAreStablePerSiteAndDistinct) {
    TempFolder c;
    std::string a1, a2, b;
    dos_probe::run(c, [&] { a1 = pc::dos::code_address(1); b = pc::dos::code_address(2); });
    dos_probe::run(c, [&] { a2 = pc::dos::code_address(1); });
    EXPECT_TRUE(is_address(a1)) << a1;
    EXPECT_EQ(a1, a2);
    EXPECT_NE(a1, b);
}

struct Screen { uint8_t mode; bool crt; };

// Each report's text, where it is written and the exit status, on the text
// screen and on the graphics screen.
TEST(DosErrors, ReportsOnBothScreens) {
    TempFolder c;
    for (Screen screen : {Screen{3, false}, Screen{0x13, false}, Screen{0x13, true}}) {
        SCOPED_TRACE(int(screen.mode));
        std::string address;
        // Writing "ab" first puts the cursor in column 2, which shows that a report carries on
        // from the cursor instead of starting a new line. The address is fetched before stop(),
        // since nothing after that call would run.
        auto run = [&](std::function<void()> stop, const std::string& script = "") {
            return dos_probe::run(c, [&, stop] {
                pc::bios_set_mode(screen.mode);
                pc::con_write("ab");
                address = pc::dos::code_address(7);
                stop();
            }, script, screen.crt);
        };

        auto r = run([] { pc::dos::runtime_error(2, 7); });
        EXPECT_EQ(r.status, 2);
        // The report must not switch the screen back to text mode.
        EXPECT_EQ(r.mode, screen.mode);
        EXPECT_EQ(r.err, "Runtime error 2 at " + address + "\n");
        EXPECT_EQ(dos_probe::rows(r, 0, 1), "abRuntime error 2 at " + address + "\n\n");

        r = run([] { pc::dos::raise_error(pc::dos::kIllegalFunctionCall, 7); }, "wait input\nkey x\n");
        EXPECT_EQ(r.status, 5);
        const std::string named = "Illegal function call in module PROBE at address " + address;
        EXPECT_EQ(r.err, named + "\nHit any key to return to system\n");
        if (screen.mode == 3) {
            EXPECT_EQ(dos_probe::rows(r, 0, 1), "ab" + named + "\nHit any key to return to system\n");
        } else {   // 40 columns: the report wraps
            // "ab" and the words up to PROBE fill 39 columns and the blank takes the 40th, so "at"
            // starts the next row.
            EXPECT_EQ(dos_probe::rows(r, 0, 1), "abIllegal function call in module PROBE\nat address " + address + "\n");
            EXPECT_EQ(dos_probe::rows(r, 2, 2), "Hit any key to return to system\n");
        }
        EXPECT_TRUE(r.keys_left.empty());   // the key was taken

        r = run([] { pc::dos::abnormal_termination(); });
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.err, "Abnormal program termination\n");
        EXPECT_EQ(dos_probe::rows(r, 0, 0), "abAbnormal program termination\n");
    }
}

// With no script there is no key to take, so the run ends with the host's own status instead of
// the error number 53.
TEST(DosErrors, TheNamedReportWaitsForAKey) {
    TempFolder c;
    auto r = dos_probe::run(c, [] { pc::dos::raise_error(pc::dos::kFileNotFound, 1); });
    EXPECT_EQ(r.status, pc::headless::kScriptRanOut);
}

TEST(DosErrors, GraphicsReportIsDrawnIntoVideoMemory) {
    TempFolder c;
    auto r = dos_probe::run(c, [] {
        pc::bios_set_mode(0x13);
        pc::dos::runtime_error(106, 3);
    });
    EXPECT_EQ(r.status, 106);
    // Counts lit pixels in the top left 8 by 8 cell, where the first letter is drawn; more than 10
    // of the 64 must differ from colour 0.
    int lit = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) lit += r.pixel(x, y) != 0;   // the "R"
    EXPECT_GT(lit, 10);
}

// A program's handler takes the named errors: it gets the number, and the
// report is not shown.
int g_caught = 0;
// Ends the program itself, so the run's status is the 0 given here and not the error number.
void handler(int number) {
    g_caught = number;
    pc::con_write("AN ERROR OCCURED!");
    pc::exit_program(0);
}

TEST(DosErrors, AHandlerTakesNamedErrors) {
    TempFolder c;
    c.put("_SAVE000.DAT", "old");
    g_caught = 0;
    auto r = dos_probe::run(c, [] {
        pc::dos::set_error_handler(&handler);
        pc::dos::File in, out;
        pc::dos::open_binary("_SAVE000.DAT", in);
        // The file is still open through in, so opening it for output fails and becomes the named
        // error 55; the refused open must leave the old content in place.
        pc::dos::raise_error_if(pc::dos::open_output("_save000.dat", out), 4);
    });
    EXPECT_EQ(g_caught, pc::dos::kFileAlreadyOpen);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dos_probe::rows(r, 0, 0), "AN ERROR OCCURED!\n");
    EXPECT_EQ(c.get("_SAVE000.DAT"), "old");

    // The handler is gone in the next run.
    r = dos_probe::run(c, [] { pc::dos::raise_error(pc::dos::kPathNotFound, 1); }, "wait input\nkey x\n");
    EXPECT_EQ(r.status, 76);
    EXPECT_EQ(r.err.substr(0, 15), "Path not found ");
}

// The two calls with Fault::none must return, or the run would end before the missing file stops
// it with number 2.
TEST(DosErrors, FaultHelpersStopOnlyOnAFault) {
    TempFolder c;
    auto r = dos_probe::run(c, [] {
        pc::dos::runtime_error_if(pc::dos::Fault::none, 1);
        pc::dos::raise_error_if(pc::dos::Fault::none, 1);
        pc::dos::File f;
        pc::dos::runtime_error_if(pc::dos::open_input("SPHERE4.RAW", f), 1);
    });
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, 16), "Runtime error 2 ");
}

}  // namespace
