// The command buffer: every command of the answer is appended here, one an
// entry, under the one memory guard, with the flags that wait for the next
// entity. Below it only the send-back record, which notes what it leaves out.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/ArrayGrowth.h"
#include "kz28/exchange/internal/CommandText.h"
#include "kz28/exchange/internal/MemoryGuard.h"
#include "kz28/exchange/internal/ResendRecord.h"

namespace kz28::detail {

// Appends a command with the 1000-step growth of t_Mem; the count rises only
// once the command is there.
inline void PushCommand(std::vector<Text>& mem, int32_t& memN, Text&& s) {
  GrowAppend(mem, memN) = std::move(s);
}

// Works on TJGdata's t_Mem and t_MemN, which callers read as public fields.
class CommandBuffer {
 public:
  explicit CommandBuffer(TJGdata& g) noexcept : g_(g) {}
  // Appends one command; running out of memory marks the buffer failed.
  // The text is made inside the guard: its copy may be what fails.
  void Push(std::u16string_view s) {
    g_.Guarded([&] { PushCommand(g_.t_Mem, g_.t_MemN, Text(s)); });
  }
  void Push(CommandText& c);
  // Appends without the guard, for a caller inside one of its own that
  // appends all or stops at the first failure.
  void Append(Text&& s) { PushCommand(g_.t_Mem, g_.t_MemN, std::move(s)); }
  // Appends an entity command unless one of its numbers is not finite, which
  // leaves the entity out.
  void PushEntity(CommandText& c);
  // Leaves an entity out: its flags go, and the record notes why.
  void LeaveOut(ResendWhy why);
  // The flag commands appended next belong to the next entity.
  void FlagsStart() noexcept {
    if (g_.flagsAt_ < 0 || g_.flagsAt_ > g_.t_MemN) g_.flagsAt_ = g_.t_MemN;
  }
  // The flags sent so far are taken: by an entity, by what the caller sent
  // as it is, or forgotten.
  void FlagsTaken() noexcept { g_.flagsAt_ = -1; }
  // Takes out the flags sent since the last entity command.
  void DropPendingFlags() noexcept;
  // Empties the buffer, its room too; nothing is missing from it after.
  void Clear() noexcept;

 private:
  TJGdata& g_;
};

}  // namespace kz28::detail
