/*
 * Replaces the global new and delete with malloc and free, with one process-wide counter raised
 * per new, so two readings of AllocationCount differ by the allocations made between them.
 */
#include "bench/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_Allocs{0};
}

// GCC pairs the inlined replacement delete with the library's new and warns wrongly.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
    g_Allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for exhaustion here, so zero bytes are asked for
    // as one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace Bench {

long AllocationCount() {
    return g_Allocs.load(std::memory_order_relaxed);
}

}  // namespace Bench
