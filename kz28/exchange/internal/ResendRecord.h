// The send-back record: the notes of what the entity commands left out of the
// answer or wrote changed while a held entity went back, their order and the
// held entity they are about. It asks only the memory guard below it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/MemoryGuard.h"

namespace kz28::detail {

// Works on the record TJGdata keeps, which ResendNotes shows the caller.
class ResendRecord {
 public:
  explicit ResendRecord(TJGdata& g) noexcept : g_(g) {}
  // Whether a held entity is being sent back, so that what the entity
  // commands change is its to note.
  bool Resending() const noexcept { return g_.resending_.on; }
  // Notes why only while a held entity is being sent back.
  void Note(ResendWhy why) {
    if (g_.resending_.on) Add(why);
  }
  // Notes why for the held entity being sent back.
  void Add(ResendWhy why) { AddTo(g_, why); }
  // The steps apart, on g itself: no view is passed, so a caller's view
  // stays in registers.
  static void AddTo(TJGdata& g, ResendWhy why);
  static size_t OpenFor(TJGdata& g);
  static void FinishFor(TJGdata& g, size_t first, bool stopped);
  // Opens the notes of one S_EntAll or S_EntAllp with the records the reader
  // skipped; gives where those notes start, for Finish.
  size_t Open() { return OpenFor(g_); }
  // The position in EntNo of the entity that goes back next (-1: none).
  void At(int32_t pos) noexcept { g_.resending_.pos = pos; }
  // Puts the notes from first on in the order of EntNo, a stop first.
  void Finish(size_t first, bool stopped) { FinishFor(g_, first, stopped); }
  // Empties the record (S_Init).
  void Clear() noexcept;

 private:
  TJGdata& g_;
};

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
  void Note(ResendWhy why) { ResendRecord::AddTo(g_, why); }
  ResendScope(const ResendScope&) = delete;
  ResendScope& operator=(const ResendScope&) = delete;

 private:
  TJGdata& g_;
  TJGdata::Resending outer_;
};

}  // namespace kz28::detail
