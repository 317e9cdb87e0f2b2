#pragma once

// The peak of live heap memory over a stretch of work: the program's own allocations (counted
// by replacing the global operator new and delete of the benchmark program that links this)
// plus SQLite's (its own memory statistics).

#include <cstddef>
#include <functional>

namespace corvane::bench {

// Runs `work` and returns the highest number of heap bytes live at once during it, above what
// was live when it started.
size_t PeakHeapBytes(const std::function<void()>& work);

}  // namespace corvane::bench
