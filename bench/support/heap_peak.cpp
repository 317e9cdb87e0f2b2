/*
 * Replaces the global operator new and delete with versions that keep a running count of live heap
 * bytes and the highest count reached. PeakHeapBytes resets that peak to the current count, runs
 * the work, and adds the rise in SQLite's own memory high-water mark.
 */
#include "support/heap_peak.h"

#include <malloc.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> live_bytes{0};
std::atomic<size_t> peak_bytes{0};

void* Counted(size_t size) {
  // A request for zero bytes becomes one byte, so each call still returns a distinct non-null
  // block.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  // The usable size is what free() gives back, so the count stays exact whatever was asked.
  const size_t now = live_bytes += malloc_usable_size(block);
  size_t peak = peak_bytes.load();
  // On failure, compare_exchange_weak reloads `peak`, so the loop stops once a higher peak is
  // already stored.
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
  return block;
}

void Uncounted(void* block) {
  if (block == nullptr) return;
  live_bytes -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

void* operator new(size_t size) { return Counted(size); }
void* operator new[](size_t size) { return Counted(size); }
void operator delete(void* block) noexcept { Uncounted(block); }
void operator delete[](void* block) noexcept { Uncounted(block); }
void operator delete(void* block, size_t) noexcept { Uncounted(block); }
void operator delete[](void* block, size_t) noexcept { Uncounted(block); }

namespace corvane::bench {

size_t PeakHeapBytes(const std::function<void()>& work) {
  const size_t start = live_bytes.load();
  peak_bytes = start;
  const auto sqlite_start = static_cast<size_t>(sqlite3_memory_used());
  // Resetting the mark to the current use makes the later reading cover only `work`.
  sqlite3_memory_highwater(1);
  work();
  const auto sqlite_peak = static_cast<size_t>(sqlite3_memory_highwater(0));
  // SQLite use can drop below its starting level, so a negative rise counts as zero.
  const size_t sqlite_growth = sqlite_peak > sqlite_start ? sqlite_peak - sqlite_start : 0;
  return peak_bytes.load() - start + sqlite_growth;
}

}  // namespace corvane::bench
