// The program's global allocation functions replaced by ones that fail on
// demand, for tests that make each allocation of a run fail in turn. Include
// this in one file of a test program only: it defines those functions.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kz28::test {

// While armed, the allocation numbered failAt (counted from 1) fails, and
// with from every one after it too; count is how many were asked for.
struct FailingAllocations {
  bool armed = false;
  bool from = false;
  long count = 0;
  long failAt = 0;

  bool FailsNow() {
    if (!armed) return false;
    ++count;
    return count == failAt || (from && count > failAt);
  }
};

inline FailingAllocations gAllocations;

}  // namespace kz28::test

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
  if (kz28::test::gAllocations.FailsNow()) throw std::bad_alloc();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The forms that give null instead (a stable sort's buffer) fail alike.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (kz28::test::gAllocations.FailsNow()) return nullptr;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
