// The marked names live in fixed slots, so a signal handler can read them
// without locks or allocation.
#include "kz28/platform/internal/InterruptCleanup.h"

#include <atomic>
#include <cstddef>

namespace kz28::detail {

namespace {

constexpr int kSlots = 8;
constexpr size_t kNameRoom = 4096 + 64;
// kFilling claims a slot while keeping RemoveMarkedFiles off a name that is still being copied.
enum SlotState : int { kFree, kFilling, kArmed };

struct Slot {
  std::atomic<int> state{kFree};
  NativeChar name[kNameRoom];
};
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

Slot gSlots[kSlots];

}  // namespace

RemoveOnInterrupt::RemoveOnInterrupt(const NativeChar* name) {
  OsInstallInterruptHandlers();
  size_t n = 0;
  while (name[n] != 0) ++n;
  // The terminator needs room too: 4159 characters just fit the 4160, and a longer name leaves
  // slot_ at -1, so the destructor frees nothing.
  if (n >= kNameRoom) return;
  for (int i = 0; i < kSlots; ++i) {
    // Set anew for each slot, since a failed exchange overwrites it with the state found.
    int expected = kFree;
    if (!gSlots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    for (size_t k = 0; k <= n; ++k) gSlots[i].name[k] = name[k];
    // Armed only after the copy, so a handler that sees kArmed finds the whole name.
    gSlots[i].state.store(kArmed);
    slot_ = i;
    return;
  }
}

RemoveOnInterrupt::~RemoveOnInterrupt() {
  if (slot_ >= 0) gSlots[slot_].state.store(kFree);
}

void RemoveMarkedFiles() {
  for (Slot& s : gSlots)
    if (s.state.load() == kArmed) OsRemoveNative(s.name);
}

}  // namespace kz28::detail
