/*
 * Feeds scripted keys and mouse events to small programs and checks what the BIOS, DOS and runtime
 * calls report. One key word, scan code in the high byte and character in the low byte, is seen
 * through each of these layers. The remaining tests cover the limit of the key buffer, how the
 * script waits for room in it, and the mouse's counters and clicks. Programs record what they saw
 * in a vector, which is compared once the run is over.
 */
#include "probe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using probe::run;

// Global so that lambdas without captures can fill it. It outlives each test, so a program must
// assign or clear it before adding to it.
std::vector<int> g_seen;

TEST(Keyboard, BiosWordsCarryScanAndCharacter) {
    struct Case { const char* key; uint16_t word; };
    // For "a", 0x1E61 is scan code 1Eh with character 61h. Shift and Ctrl change only the
    // character there (41h, 01h), whereas Alt+x has character 0 and is known by its scan code
    // alone.
    const Case cases[] = {
        {"a", 0x1E61}, {"A", 0x1E41}, {"Shift+a", 0x1E41}, {"Ctrl+a", 0x1E01}, {"Alt+x", 0x2D00},
        {"Esc", 0x011B}, {"Enter", 0x1C0D}, {"Space", 0x3920}, {"Backspace", 0x0E08},
        {"Tab", 0x0F09}, {"Up", 0x4800}, {"Down", 0x5000}, {"Left", 0x4B00}, {"Right", 0x4D00},
        {"Home", 0x4700}, {"End", 0x4F00}, {"PgUp", 0x4900}, {"PgDn", 0x5100}, {"F1", 0x3B00},
        {"F10", 0x4400}, {"F12", 0x8600}, {"Shift+F3", 0x5600}, {"Pad8", 0x4838}, {"+", 0x0D2B},
        {"-", 0x0C2D}, {"&", 0x0826}, {"|", 0x2B7C}, {"0x1234", 0x1234}, {"Shift+1", 0x0221},
        {"Shift+=", 0x0D2B}, {"Ctrl+Alt+a", 0x1E00}, {"Alt+-", 0x8200}, {"Alt+=", 0x8300}, {"Ctrl+Tab", 0x9400},
        {"Alt+Tab", 0xA500}, {"Alt+Space", 0x3920}, {"Ctrl+[", 0x1A1B}, {"Ctrl+2", 0x0300},
        {"α", 0x00E0},                        // alpha: character 224 typed with Alt, no scan code
        {"0x48E0", 0x4800}};                  // the grey Up key: its E0h lead becomes 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto r = run([] { g_seen = {pc::bios_read_key()}; }, std::string("key ") + c.key + "\n");
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0], c.word);
    }
}

TEST(Keyboard, DosConsoleGivesZeroThenTheScanCode) {
    auto r = run(
        [] {
            g_seen.clear();
            g_seen.push_back(pc::dos_read_key());
            g_seen.push_back(pc::dos_key_waiting());    // the scan code is pending
            g_seen.push_back(pc::dos_read_key());
            g_seen.push_back(pc::dos_read_key());
            g_seen.push_back(pc::dos_key_waiting());
        },
        "key Alt+x\nkey q\n");
    // Alt+x is the word 0x2D00: first its character 0, then its scan code 2Dh, which is 45. The
    // final 0 says that nothing is waiting once q is read.
    EXPECT_EQ(g_seen, (std::vector<int>{0, 1, 45, 'q', 0}));

    // A grey key's E0h lead byte arrives as 0, then its scan code.
    std::vector<std::string> strings;
    run([&] {
        // The order of reads matters here, and a braced list guarantees evaluation from left to
        // right.
        g_seen = {pc::dos_read_key(), pc::dos_read_key()};
        strings = {pc::inkey()};
    }, "key 0x48E0\nkey 0x50E0\n");
    EXPECT_EQ(g_seen, (std::vector<int>{0, 72}));
    ASSERT_EQ(strings.size(), 1u);
    // The length is given because the string starts with a zero byte; P is 50h, the key's scan
    // code.
    EXPECT_EQ(strings[0], std::string("\0P", 2));
}

TEST(Keyboard, RuntimeKeyStringIsOneOrTwoCharacters) {
    std::vector<std::string> got;
    run([&] {
        for (int i = 0; i < 4; ++i) got.push_back(pc::inkey());
    }, "key F10\nkey z\nkey α\n");
    // Three keys but four calls: the last must return without a key instead of blocking.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], std::string("\0D", 2));
    EXPECT_EQ(got[1], "z");
    // The character E0h with scan code 0 is a plain alpha, one character long; only with a scan
    // code does E0h mark a grey key.
    EXPECT_EQ(got[2], "\xE0");
    // The buffer ran dry: the program polled on and the script had run out.
}

TEST(Keyboard, BufferHoldsFifteenKeys) {
    auto r = run([] {
        pc::key_clear();
        int accepted = 0;
        // A push adds 1 if the key was taken. The buffer refuses new keys when full and does not
        // overwrite old ones, so a to o remain out of the twenty tried.
        for (int i = 0; i < 20; ++i) accepted += pc::key_push(pc::key_for_char(uint8_t('a' + i)));
        g_seen = {accepted};
    });
    EXPECT_EQ(g_seen[0], 15);
    ASSERT_EQ(r.keys_left.size(), 15u);
    EXPECT_EQ(r.keys_left.front() & 0xFF, 'a');
    EXPECT_EQ(r.keys_left.back() & 0xFF, 'o');
}

TEST(Keyboard, TypedTextWaitsForRoomInTheBuffer) {
    std::string got;
    auto r = run([&] {
        // Reads 30 of the 34 characters typed, more than the buffer can hold at once. None may be
        // lost while it is full, and the last four stay unread.
        for (int i = 0; i < 30; ++i) got += char(pc::bios_read_key() & 0xFF);
    }, "type abcdefghijklmnopqrstuvwxyz01234567\n");
    EXPECT_EQ(got, "abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(r.keys_left.size(), 4u);
}

TEST(Mouse, CounterPositionAndPressCounts) {
    std::vector<int> seen;
    auto r = run([&] {
        seen.push_back(pc::machine().mouse_counter);   // -1 at start: hidden
        pc::mouse_show();
        pc::mouse_show();                               // no higher than 0
        pc::mouse_hide();
        seen.push_back(pc::machine().mouse_counter);
        // The key comes last in the script, so all mouse events before it have happened when this
        // loop ends.
        while (!pc::bios_key_waiting()) {}
        const pc::MouseState s = pc::mouse_status();
        seen.insert(seen.end(), {s.x, s.y, s.buttons});
        const pc::MouseButtonInfo left = pc::mouse_press_info(0);
        seen.insert(seen.end(), {left.count, left.x, left.y});
        seen.push_back(pc::mouse_press_info(0).count);  // reset by the read
        seen.push_back(pc::mouse_release_info(1).count);
    }, "mouse 301 99\npress left\nrelease left\npress left\npress right\nrelease right\nmouse 700 -5\nkey a\n");
    // The pointer is held to the screen, so 700, -5 reads as 639, 0. Buttons is 1 because the
    // second left press was never released. The press count of 2 comes with the place of the last
    // press, 301, 99, not the current position.
    EXPECT_EQ(seen, (std::vector<int>{-1, -1, 639, 0, 1, 2, 301, 99, 0, 1}));
}

TEST(Mouse, ClickIsReleasedAfterTheNextLook) {
    std::vector<int> seen;
    run([&] {
        while (!pc::bios_key_waiting()) {}
        // The click came before the key, yet its button (2, the right one) still reads as down
        // here; this look is what lets it go, so the next gives 0.
        seen.push_back(pc::mouse_status().buttons);
        seen.push_back(pc::mouse_status().buttons);
    }, "click right\nkey a\n");
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

}  // namespace
