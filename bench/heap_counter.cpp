/*
 * Replaces the global operator new and delete so that the blocks they hand out and take back move
 * a live byte count and its high-water mark, both kept in relaxed atomics.
 */
#include "heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* allocate(std::size_t size) {
    // malloc(0) may return null, which would pass for a failure, so an empty request asks for one
    // byte.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    const std::size_t now =
        live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once another thread has recorded a higher
    // peak.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    // The size must be read before free, and is measured as allocate measured it so that the count
    // balances.
    live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

} // namespace

// Aligned forms are left to the library: nothing in the game over-aligns its allocations.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace bench {

std::size_t heapLiveBytes() {
    return live.load(std::memory_order_relaxed);
}
std::size_t heapPeakBytes() {
    return peak.load(std::memory_order_relaxed);
}
void resetHeapPeak() {
    // Restarts from the live count, since blocks still held belong to the next peak.
    peak.store(live.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

} // namespace bench
