#include "tests/support/MemoryCounting.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_bytes{0};
std::atomic<std::size_t> g_allocations{0};

void* allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const std::size_t usable = malloc_usable_size(p);
    const std::size_t now = g_inUse.fetch_add(usable, std::memory_order_relaxed) + usable;
    // A plain store, not a compare-and-swap loop: measured operations allocate on one thread, and
    // a second locked instruction at nearly every allocation of a growing copy shows in its time.
    if (now > g_peak.load(std::memory_order_relaxed)) g_peak.store(now, std::memory_order_relaxed);
    if (g_counting.load(std::memory_order_relaxed)) {
        g_bytes.fetch_add(size, std::memory_order_relaxed);
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    g_inUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace OlvMemory {

std::size_t InUse() { return g_inUse.load(); }
std::size_t Peak() { return g_peak.load(); }
void ResetPeak() { g_peak.store(g_inUse.load()); }

AllocationCounter::AllocationCounter() {
    g_bytes = 0;
    g_allocations = 0;
    g_counting = true;
}

AllocationCounter::~AllocationCounter() { g_counting = false; }

std::size_t AllocationCounter::Bytes() const { return g_bytes.load(); }

std::size_t AllocationCounter::Allocations() const { return g_allocations.load(); }

}  // namespace OlvMemory
