// No operation of TJGdata throws: running out of memory while a command is
// buffered or an entity added marks the object failed instead (MemoryFailed),
// and the save then writes nothing. Internal to the exchange library.
#pragma once

#include "kz28/exchange/JwwGaibu.h"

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

// Marks what an S_Ent… call sends as the held entity of kind yn and index no,
// so that the entity commands note in the send-back record what they leave
// out or change; at the position S_EntAll or S_EntAllp set, else -1.
class ResendScope {
 public:
  ResendScope(TJGdata& g, int32_t yn, int32_t no) : g_(g), outer_(g.resending_) {
    g.resending_ = {true, outer_.on ? -1 : outer_.pos, yn, no};
  }
  ~ResendScope() { g_.resending_ = {false, -1, 0, 0}; }
  // Notes the entity in the send-back record.
  void Note(ResendWhy why);
  ResendScope(const ResendScope&) = delete;
  ResendScope& operator=(const ResendScope&) = delete;

 private:
  TJGdata& g_;
  TJGdata::Resending outer_;
};

}  // namespace kz28
