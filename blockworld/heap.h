// Program buffers from the heap, as the C runtime hands them out: a request
// that cannot be met ends the program with "Abnormal program termination".
#pragma once

#include "dos.h"

#include <memory>
#include <new>

namespace heap {

// For tests: the allocation with this number (0 the next one) fails, once;
// -1 lets every allocation succeed.
void fail_allocation(int number);
bool allocation_fails();

// A zero-filled T, or nullptr when the heap (or the test) refuses it.
template <class T>
std::unique_ptr<T> allocate() {
    if (allocation_fails()) return nullptr;
    return std::unique_ptr<T>(new (std::nothrow) T());
}

// A zero-filled T, or the abnormal end of the program.
template <class T>
std::unique_ptr<T> allocate_or_abort() {
    std::unique_ptr<T> block = allocate<T>();
    if (!block) pc::dos::abnormal_termination();
    return block;
}

}  // namespace heap
