// The pace rule of the window host (see Pacer in window.h).
#include "window.h"

#include <algorithm>
#include <cstring>

namespace pc::window {

uint64_t Pacer::key_test(uint64_t now, bool waited, bool drew, bool still) {
    uint64_t pass = now;
    if (waited) {
        schedule_ = now;
    } else if (drew || still || now > last_ + kFrameWorkMicros) {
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

size_t take_changes(uint8_t* seen, const uint8_t* now, size_t size) {
    // Compared a block at a time: most of a picture is as it was.
    constexpr size_t kBlock = 64;
    size_t changed = 0;
    for (size_t start = 0; start < size; start += kBlock) {
        const size_t n = std::min(kBlock, size - start);
        if (std::memcmp(seen + start, now + start, n) == 0) continue;
        for (size_t i = start; i < start + n; ++i) changed += seen[i] != now[i];
        std::memcpy(seen + start, now + start, n);
    }
    return changed;
}

}  // namespace pc::window
