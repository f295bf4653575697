#include "heap.h"

#include "pc.h"

namespace heap {

namespace {
int allocation_to_fail = -1;
}

void abnormal_termination() {
    pc::dos_write(2, "Abnormal program termination\r\n");
    pc::exit_program(3);
}

void fail_allocation(int number) { allocation_to_fail = number; }

bool allocation_fails() {
    if (allocation_to_fail < 0) return false;
    return allocation_to_fail-- == 0;
}

}  // namespace heap
