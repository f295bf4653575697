// Ctrl-Break in the graphics loop of each of the three effects: the console
// layer writes "^C" on the screen that is shown and ends with status 255,
// leaving mode 13h as it is and the keyboard buffer empty.
#include "firetunnel.h"
#include "headless.h"
#include "sinefire.h"
#include "sinejulia.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FireEffects, CtrlBreakInTheGraphicsLoopEndsWithStatus255) {
    struct Case { const pc::Program* program; std::string script; };
    const Case cases[] = {
        {&firetunnel::program, "key Space\nwait 30 keytests\nkey a\nbreak\n"},
        {&sinefire::program, "key Space\nwait 30 keytests\nkey a\nbreak\n"},
        {&sinejulia::program, "wait 3000 keytests\nbreak\nwait 100000 keytests\n"},
    };
    for (const Case& c : cases) {
        auto r = pc::headless::run(*c.program, c.script);
        EXPECT_EQ(r.status, 255) << c.program->name << r.err;
        EXPECT_EQ(r.mode, 0x13) << c.program->name;
        EXPECT_TRUE(r.keys_left.empty()) << c.program->name;
        EXPECT_EQ(r.row_text(0).substr(0, 2), "^C") << c.program->name;
        EXPECT_EQ(r.cursor_row, 1) << c.program->name;
        EXPECT_EQ(r.screen.find("TKV97"), std::string::npos) << c.program->name;
    }
}

}  // namespace
