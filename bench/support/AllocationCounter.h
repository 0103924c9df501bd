#pragma once
// Counts heap allocations made by the whole program (operator new is replaced in
// AllocationCounter.cpp), so benchmarks can report allocations per frame.
#include <cstdint>

namespace bench {

uint64_t AllocationCount();
/// Between on and off, allocations print their call stacks when SW_ALLOC_TRACE is set.
void TraceAllocations(bool on);

}  // namespace bench
