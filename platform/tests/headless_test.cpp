#include "demo.h"
#include "probe.h"
#include "headless.h"

#include <gtest/gtest.h>

namespace {

TEST(Headless, DemoRunsFromAScript) {
    auto r = pc::headless::run(demo::program, "key a\nwait 3 frames\nkey Up\ncapture mid\nkey Esc\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].mode, 0x13);
    EXPECT_EQ(r.captures[0].pixel(0, 0), 32);
    EXPECT_EQ(r.mode, 3);
    EXPECT_EQ(r.row_text(0).substr(0, 23), "Demo ended after 1 keys");
}

TEST(Headless, ScriptRunningOutEndsAWaitingProgram) {
    auto r = pc::headless::run(demo::program, "key a\n");
    EXPECT_EQ(r.status, pc::headless::kScriptRanOut);
    EXPECT_NE(r.err.find("ran out"), std::string::npos);
}

// A program that waits for a mouse click and ignores the keyboard, with
// keys left unread when the script runs out: nothing can move it any more.
TEST(Headless, ScriptRunningOutEndsAProgramWaitingForTheMouseWithKeysUnread) {
    auto r = probe::run([] {
        while (pc::mouse_press_info(0).count == 0) {}
    }, "key a\nkey b\n");
    EXPECT_EQ(r.status, pc::headless::kScriptRanOut) << r.err;
    EXPECT_NE(r.err.find("ran out"), std::string::npos);
    EXPECT_LT(r.frames, 200u);
    EXPECT_EQ(r.keys_left.size(), 2u);
}

// A key typed while the program waits for a click: `wait input` ends when
// it has looked at nothing but the mouse for a while, so the click after it
// comes; the key is read afterwards.
TEST(Headless, WaitInputEndsAtAMouseWaitWithAKeyUnread) {
    uint16_t key = 0;
    auto r = probe::run([&] {
        while (pc::mouse_press_info(0).count == 0) {}
        key = pc::bios_read_key();
    }, "key a\nwait input\nclick left\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(key & 0xFF, 'a');
}

// Keys that a program takes slowly while it looks at the mouse still reach it.
TEST(Headless, KeysTakenSlowlyAfterTheScriptStillReachTheProgram) {
    int taken = 0;
    auto r = probe::run([&] {
        while (taken < 3) {
            for (int i = 0; i < 10000; ++i) pc::mouse_status();   // half a virtual second
            if (pc::bios_key_waiting()) {
                pc::bios_read_key();
                ++taken;
            }
        }
    }, "key a\nkey b\nkey c\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(taken, 3);
}

}  // namespace

namespace {

TEST(Headless, AWaitingReadTakesOneKeyAndLetsTheScriptTimeTheRest) {
    std::vector<uint64_t> ticks_at_key;
    auto r = probe::run([&] {
        for (int i = 0; i < 3; ++i) {
            pc::bios_read_key();
            ticks_at_key.push_back(pc::bios_ticks());
        }
    }, "time 00:00:00.00\nkey a\nwait 70 frames\nkey b\nwait 70 frames\nkey c\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(ticks_at_key.size(), 3u);
    EXPECT_EQ(ticks_at_key[0], 0u);
    EXPECT_EQ(ticks_at_key[1], 18u);     // one virtual second later
    EXPECT_EQ(ticks_at_key[2], 36u);
}

}  // namespace

namespace {

TEST(Headless, AMalformedScriptIsReportedBeforeTheRun) {
    const std::string scripts[] = {
        "key 0x123456789012345678901234\n", "key 0xZZ\n", "key 0x12345\n", "key Hyper+a\n",
        "key\n", "wait 5 parsecs\n", "wait\n", "wait -1 ms\n", "press middle\n", "mouse 5\n",
        "time 24:00:00\n", "key a\ntime 10:00:00\n", "type \xE2\x82\xAC\n", "jump\n",
        "capture ../outside\n", "capture a/b\n", "capture a\\b\n", "capture .hidden\n",
        std::string("capture a\0b\n", 12), std::string("capture \0\n", 10)};
    for (const std::string& s : scripts) {
        SCOPED_TRACE(s);
        EXPECT_THROW(pc::headless::parse_script(s), std::invalid_argument);
    }
}

TEST(Headless, TheFrameCapEndsARunawayLoop) {
    pc::headless::Options options;
    options.frame_cap = 10;
    probe::body() = [] { for (;;) pc::inp(0x3DA); };
    auto r = pc::headless::run(probe::plain, options);
    EXPECT_EQ(r.status, pc::headless::kFrameCapReached);
    EXPECT_EQ(r.frames, 11u);
    EXPECT_NE(r.err.find("frame cap"), std::string::npos);
}

}  // namespace
