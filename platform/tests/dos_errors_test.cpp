#include "dos.h"
#include "headless.h"

#include <gtest/gtest.h>

namespace {

void (*g_body)() = nullptr;
void run_body() { g_body(); }
const pc::Program kProbe{"probe", run_body, false};

TEST(DosErrors, RuntimeErrorEndsWithItsNumber) {
    g_body = [] { pc::dos::runtime_error(2, 1); };
    auto r = pc::headless::run(kProbe, "");
    EXPECT_EQ(r.status, 2);
}

}  // namespace
