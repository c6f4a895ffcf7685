#pragma once

#include <cstddef>

namespace PreviewTesting {

// Counts what is requested through operator new, on every thread, while it lives (the test
// program replaces the global operator new for this). One at a time.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Bytes() const;
    std::size_t Allocations() const;
};

}  // namespace PreviewTesting
