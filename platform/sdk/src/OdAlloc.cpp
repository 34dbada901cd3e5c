/*
 * Wraps malloc and free with counters for attempts, successes and frees, and can make one chosen
 * future attempt return null. The counters are atomics.
 */
#include "OdAlloc.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<std::size_t> g_attempts{0};
std::atomic<std::size_t> g_allocations{0};
std::atomic<std::size_t> g_frees{0};
std::atomic<std::size_t> g_freeCalls{0};
std::atomic<std::size_t> g_failAtAttempt{0};  // 0: never
}  // namespace

void* odrxAlloc(std::size_t size) {
  // Attempts are numbered from 1, and failed attempts count too.
  const std::size_t attempt = ++g_attempts;
  std::size_t failAt = g_failAtAttempt.load();
  // The compare-exchange disarms the trigger, so only one attempt ever fails per failAllocation
  // call.
  if (failAt != 0 && attempt == failAt && g_failAtAttempt.compare_exchange_strong(failAt, 0))
    return nullptr;
  // A size of zero is raised to one byte, so a zero-byte request still gets a distinct non-null
  // block when malloc succeeds.
  void* p = std::malloc(size ? size : 1);
  if (p)
    ++g_allocations;
  return p;
}

void odrxFree(void* p) {
  // freeCalls counts null pointers too; frees counts only real releases.
  ++g_freeCalls;
  if (!p)
    return;
  ++g_frees;
  std::free(p);
}

namespace OdAllocControl {
std::size_t allocations() { return g_allocations.load(); }
std::size_t frees() { return g_frees.load(); }
std::size_t freeCalls() { return g_freeCalls.load(); }
std::size_t attempts() { return g_attempts.load(); }
// k counts from the current attempt: with 5 attempts made, failAllocation(2) makes attempt 7
// return null, and 0 disarms.
void failAllocation(std::size_t k) { g_failAtAttempt = k == 0 ? 0 : g_attempts.load() + k; }
}  // namespace OdAllocControl
