#pragma once
// A calendar date and wall-clock time with 100-nanosecond ticks, read in no particular zone:
// subtracting two compares their wall-clock readings. TimeSpan is a signed count of ticks.

#include <date/date.h>

#include <chrono>
#include <cstdint>

namespace Quarn {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
using TimeSpan = Ticks;
using DateTime = date::local_time<Ticks>;

}  // namespace Quarn
