// The pace rule of the window host (see Pacer in window.h).
#include "window.h"

#include <algorithm>

namespace pc::window {

uint64_t Pacer::key_test(uint64_t now, bool waited) {
    uint64_t pass = now;
    if (waited) {
        schedule_ = now;
    } else if (now > last_ + kFrameWorkMicros) {
        pass = frame_start(frame_at(now) + 1);
        schedule_ = pass;
    } else {
        // A late wake is made up for by the tests that follow.
        schedule_ = std::max(schedule_, now - std::min(now, kBatchMicros)) + kQuickTestMicros;
        if (schedule_ > now + kBatchMicros) pass = schedule_;
    }
    last_ = pass;
    return pass;
}

}  // namespace pc::window
