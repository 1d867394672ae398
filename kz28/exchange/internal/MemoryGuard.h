// No operation of TJGdata throws: running out of memory while a command is
// buffered or an entity added marks the object failed instead (MemoryFailed),
// and the save then writes nothing. Internal to the exchange library.
#pragma once

#include "kz28/exchange/JwwGaibu.h"

// Members of TJGdata, so in its namespace rather than the internal one.
namespace kz28 {

template <class F>
void TJGdata::Guarded(F&& f) noexcept {
  try {
    f();
  } catch (...) {  // only allocation throws here (bad_alloc, length_error)
    bufferFailed_ = true;
  }
}

// For what adds to the held entities: their failure outlasts the buffer.
template <class F>
void TJGdata::GuardedHeld(F&& f) noexcept {
  try {
    f();
  } catch (...) {
    heldFailed_ = true;
  }
}

}  // namespace kz28
