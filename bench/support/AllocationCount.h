#pragma once
// Counts every allocation of the process (the replaced global operator new lives in
// AllocationCount.cpp), so a benchmark can report allocations per iteration:
//   const long before = Bench::AllocationCount();
//   ... timed loop ...
//   state.counters["allocs/iter"] = double(Bench::AllocationCount() - before) / state.iterations();

namespace Bench {

long AllocationCount();

}  // namespace Bench
