/*
 * Runs small programs on the headless host, each asking for one console input, and checks the
 * answers along with the text and cursor left on the screen. A script supplies the keystrokes: the
 * table-driven tests build it from a list of attempts, the others spell it out. A rejected attempt
 * prints a message and asks again, so one input call can use up several script lines. The last
 * test checks number formatting directly, without starting a program.
 */
#include "dos_probe.h"

#include <gtest/gtest.h>

using dos_probe::TempFolder;

namespace {

// `typed` holds the attempts parted by '\n'; `redos` is how many of them must be refused before
// `answer` is accepted.
struct TextCase { const char* typed; std::string answer; int redos; };

int count(const std::string& s, const std::string& what) {
    int n = 0;
    // The search resumes one character on, so overlapping matches count too: "aa" is found twice
    // in "aaa".
    for (size_t i = s.find(what); i != std::string::npos; i = s.find(what, i + 1)) ++n;
    return n;
}

// Each line is one attempt, typed and ended with Enter; the last one must
// be accepted.
std::string lines_script(const std::vector<std::string>& lines) {
    std::string script;
    for (const auto& l : lines) {
        size_t start = 0;
        // A tab is sent as a key of its own, splitting the text around it: "a\tb" becomes "type
        // a", "key Tab", "line b". The test below skips an empty piece before a tab.
        for (size_t tab; (tab = l.find('\t', start)) != std::string::npos; start = tab + 1) {
            if (tab > start) script += "type " + l.substr(start, tab - start) + "\n";
            script += "key Tab\n";
        }
        // Sent even when nothing is left, because this command carries the Enter that ends the
        // attempt.
        script += "line " + l.substr(start) + "\n";
    }
    return script;
}

TEST(DosInput, TextAnswers) {
    TempFolder c;
    // Blanks and tabs around a plain answer are dropped, while quotes keep blanks and commas; an
    // unclosed quote runs to the end of the line. A comma outside quotes, or anything but blanks
    // after the closing quote, forces a redo.
    const TextCase cases[] = {
        {"  \tC:\\DUNE2   ", "C:\\DUNE2", 0},
        {"", "", 0},
        {"\"  a, b  \"", "  a, b  ", 0},
        {"\"open quote, to the end", "open quote, to the end", 0},
        {"a,b\nok", "ok", 1},
        {"\"a\",b\nok", "ok", 1},
        {"\"a\" b\nok", "ok", 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        std::vector<std::string> lines;
        std::string t = k.typed;
        // Cuts off one attempt per pass: "a,b\nok" puts "a,b" in the list and leaves "ok" in `t`
        // for the push below. An empty `typed` thus still yields one attempt, a bare Enter.
        for (size_t i; (i = t.find('\n')) != std::string::npos; t = t.substr(i + 1)) lines.push_back(t.substr(0, i));
        lines.push_back(t);
        // Differs from every expected answer, the empty one included, so a call that never
        // assigned would show.
        std::string answer = "?";
        auto r = dos_probe::run(c, [&] { answer = pc::dos::input_text("- >"); }, lines_script(lines));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(answer, k.answer);
        EXPECT_EQ(count(r.screen, "Redo from start"), k.redos);
        // The prompt is printed again after each refusal, hence one more than the redos.
        EXPECT_EQ(count(r.screen, "- >"), k.redos + 1);
    }
}

struct NumberCase { std::vector<std::string> typed; int answer; int overflows; };

TEST(DosInput, WholeNumberAnswers) {
    TempFolder c;
    // Halves round to the even neighbour: 15.5 gives 16, but 14.5 gives 14. The 16-bit range is
    // checked after rounding, so -32768.5 becomes -32768 and passes, while 32767.5 becomes 32768
    // and overflows. Text that is no number is refused without an overflow message.
    const NumberCase cases[] = {
        {{"15.5"}, 16, 0}, {{"14.5"}, 14, 0}, {{"-2.5"}, -2, 0}, {{""}, 0, 0}, {{" 42 "}, 42, 0},
        {{"+7"}, 7, 0}, {{"1e2"}, 100, 0}, {{".5"}, 0, 0}, {{"3."}, 3, 0}, {{"32767"}, 32767, 0},
        {{"-32768"}, -32768, 0}, {{"-32768.5"}, -32768, 0},
        {{"32767.5", "1"}, 1, 1}, {{"40000", "2"}, 2, 1}, {{"-40000", "3"}, 3, 1},
        {{"abc", "4"}, 4, 0}, {{"1.5x", "5"}, 5, 0}, {{"nan", "6"}, 6, 0}, {{"1,2", "7"}, 7, 0},
        {{"1 2", "8"}, 8, 0}, {{".", "9"}, 9, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed.front());
        // Outside the 16-bit range, so no accepted answer can equal it.
        int answer = -99999;
        auto r = dos_probe::run(c, [&] { answer = pc::dos::input_integer("Enter WIDTH  [1-42] [15]  \x10"); },
                                lines_script(k.typed));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(answer, k.answer);
        // All attempts but the last are refused, and an overflow asks for a redo just as bad text
        // does.
        const int redos = int(k.typed.size()) - 1;
        EXPECT_EQ(count(r.screen, "Redo from start"), redos);
        EXPECT_EQ(count(r.screen, "Overflow"), k.overflows);
    }
}

TEST(DosInput, OverflowAndRedoEachOnALineOfTheirOwn) {
    TempFolder c;
    auto r = dos_probe::run(c, [] { pc::dos::input_integer("N: "); }, "line 40000\nline 1\n");
    // Row 4 is blank because the Enter after the accepted 1 moves the cursor there, to column 0.
    EXPECT_EQ(dos_probe::rows(r, 0, 4), "N: 40000\nOverflow\nRedo from start\nN: 1\n\n");
    EXPECT_EQ(r.cursor_row, 4);
    EXPECT_EQ(r.cursor_col, 0);
}

TEST(DosInput, RealAnswers) {
    TempFolder c;
    float answer = 0;
    auto r = dos_probe::run(c, [&] { answer = pc::dos::input_real(""); }, "line 12.5\n");
    EXPECT_EQ(answer, 12.5f);
    // 1e39 would fit a double but is beyond the largest float, about 3.4e38, so it must be refused
    // as an overflow.
    r = dos_probe::run(c, [&] { answer = pc::dos::input_real(""); }, "line 1e39\nline -3\n");
    EXPECT_EQ(answer, -3.0f);
    EXPECT_EQ(count(r.screen, "Overflow"), 1);
}

TEST(DosInput, EditingKeys) {
    TempFolder c;
    std::string answer;
    // Left and F1 must do nothing: had Left moved the cursor, the c would not have landed after
    // the b.
    auto r = dos_probe::run(c, [&] { answer = pc::dos::input_line("> "); },
                            "type abx\nkey Backspace\nkey Left\nkey F1\ntype c\nkey Enter\n");
    EXPECT_EQ(answer, "abc");
    EXPECT_EQ(dos_probe::rows(r, 0, 0), "> abc\n");
    // Esc wipes what was typed but leaves the prompt standing.
    r = dos_probe::run(c, [&] { answer = pc::dos::input_line("> "); }, "type wrong\nkey Esc\ntype ok\nkey Enter\n");
    EXPECT_EQ(answer, "ok");
    EXPECT_EQ(dos_probe::rows(r, 0, 0), "> ok\n");
    // Backspace across the end of a screen row takes the character back.
    r = dos_probe::run(c, [&] { answer = pc::dos::input_line(std::string(78, '.')); },
                       "type xyz\nkey Backspace\nkey Backspace\nkey Enter\n");
    // With a prompt of 78 characters, x and y fill columns 78 and 79 and z wraps to the next row.
    // The second Backspace therefore has to climb back a row to erase y.
    EXPECT_EQ(answer, "x");
    EXPECT_EQ(dos_probe::rows(r, 0, 1), std::string(78, '.') + "x\n\n");
    EXPECT_EQ(r.cursor_row, 1);
    // A tab is kept as typed and erased whole.
    r = dos_probe::run(c, [&] { answer = pc::dos::input_line(""); }, "type a\nkey Tab\nkey Backspace\nkey Tab\ntype b\nkey Enter\n");
    EXPECT_EQ(answer, "a\tb");
    // The tab advances to column 8, leaving seven blanks after the a; the erased first tab must
    // put the cursor back at column 1 for this to hold.
    EXPECT_EQ(dos_probe::rows(r, 0, 0), "a       b\n");
}

// Unlike `input_text`, this call keeps outer blanks, quotes and commas, and asks for no redo.
TEST(DosInput, RawLineIsTheLineAsTyped) {
    TempFolder c;
    std::string answer;
    auto r = dos_probe::run(c, [&] { answer = pc::dos::input_line("name of VORK-created font to read in? "); },
                            "line   my font, \"x\"  \n");
    EXPECT_EQ(answer, "  my font, \"x\"  ");
    EXPECT_EQ(r.cursor_row, 1);
}

TEST(DosInput, NumbersPrintAsTheRuntimePrintsThem) {
    struct Case { double value; const char* text; };
    // A number that is not negative gets a blank where the minus would stand, and each text ends
    // in a blank. No zero precedes the point. Seven significant digits are kept: 1234567 prints in
    // full, 12345678 rounds into exponent form, and the float nearest 0.1 shows as .1.
    const Case cases[] = {
        {0, " 0 "}, {15, " 15 "}, {-4, "-4 "}, {12.5, " 12.5 "}, {65535, " 65535 "}, {0.5, " .5 "},
        {-0.25, "-.25 "}, {1234567, " 1234567 "}, {12345678, " 1.234568E+07 "}, {double(0.1f), " .1 "},
    };
    for (const auto& k : cases) EXPECT_EQ(pc::dos::number_text(k.value), k.text) << k.value;
}

}  // namespace
