#pragma once

// What the program asks of operator new, for the tests and benchmarks that bound memory. Linking
// MemoryCounting.cpp replaces the global operator new and delete of the program with counting
// ones (every thread counts).

#include <cstddef>

namespace OlvMemory {

// Bytes allocated and not yet freed (as the allocator sized them), and the most that was since
// ResetPeak.
std::size_t InUse();
std::size_t Peak();
void ResetPeak();

// Counts the bytes asked for and the allocations made while it lives. One at a time.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Bytes() const;
    std::size_t Allocations() const;
};

// The most memory in use while it lives, above what was in use when it began.
class PeakMemory {
public:
    PeakMemory() : m_base(InUse()) { ResetPeak(); }
    std::size_t Above() const { return Peak() - m_base; }

private:
    std::size_t m_base;
};

}  // namespace OlvMemory
