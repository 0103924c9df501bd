/*
 * Replaces the global allocation operators so that a new adds one to a shared counter before
 * drawing on the C heap, while a delete leaves the count alone. The count only grows, so callers
 * subtract two readings. Plain and array allocations can also print their stack while the calling
 * thread has tracing on.
 */
#include "bench/support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};

// SW_ALLOC_TRACE=N: the call stacks of the first N allocations made while a benchmark has
// tracing on, on standard error (symbolise with addr2line or gdb).
thread_local bool t_tracing = false;
thread_local bool t_inTrace = false;
long g_traceLeft = [] {
    const char* v = std::getenv("SW_ALLOC_TRACE");
    return v ? std::atol(v) : 0L;
}();

void TraceOne(std::size_t size) {
    if (!t_tracing || t_inTrace || g_traceLeft <= 0) return;
    // Anything the tracing itself allocates re-enters operator new; this flag stops that from
    // recursing.
    t_inTrace = true;
    --g_traceLeft;
    void* frames[24];
    const int n = backtrace(frames, 24);
    char head[64];
    const int len = std::snprintf(head, sizeof head, "-- allocation of %zu bytes\n", size);
    if (len > 0) (void)!write(2, head, size_t(len));
    backtrace_symbols_fd(frames, n, 2);
    t_inTrace = false;
}
}  // namespace

namespace bench {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void TraceAllocations(bool on) { t_tracing = on; }
}  // namespace bench

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    TraceOne(size);
    // malloc(0) may return null, which would be mistaken for exhaustion, so zero bytes become one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become 35 / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
