/*
 * Counts down to one chosen allocation and reports just that one as failing.
 */
#include "heap.h"

namespace heap {

namespace {
int allocation_to_fail = -1;
}

void fail_allocation(int number) { allocation_to_fail = number; }

bool allocation_fails() {
    if (allocation_to_fail < 0) return false;
    return allocation_to_fail-- == 0;
}

}  // namespace heap
