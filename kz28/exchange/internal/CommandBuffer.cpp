// The command buffer's steps that every command shares, and the flags'
// removal.
#include "kz28/exchange/internal/CommandBuffer.h"

#include <algorithm>
#include <cstddef>

namespace kz28::detail {

// Apart, with the entity's step below, so that each command's own code
// stays small. They hold g in a local: stores into the buffer could
// otherwise be taken to change the view, which would be read again.
void CommandBuffer::Push(CommandText& c) {
  TJGdata& g = g_;
  g.Guarded([&] { PushCommand(g.t_Mem, g.t_MemN, c.Take()); });
}

void CommandBuffer::PushEntity(CommandText& c) {
  TJGdata& g = g_;
  if (!c.Finite()) return LeaveOut(ResendWhy::NotFinite);
  if (c.TooLarge()) ResendRecord(g).Note(ResendWhy::NumberTooLarge);
  g.Guarded([&] { PushCommand(g.t_Mem, g.t_MemN, c.Take()); });
  g.flagsAt_ = -1;
}

void CommandBuffer::LeaveOut(ResendWhy why) {
  DropPendingFlags();
  ResendRecord(g_).Note(why);
}

// The flags sent for an entity that is left out would mark the next one.
// The state commands between them stay; moving within the buffer asks for
// no memory.
void CommandBuffer::DropPendingFlags() noexcept {
  const int32_t from = g_.flagsAt_;
  g_.flagsAt_ = -1;
  std::vector<Text>& mem = g_.t_Mem;
  int32_t& memN = g_.t_MemN;
  if (from < 0 || from >= memN) return;
  auto isFlag = [](const Text& t) { return t.size() == 2 && t[0] == u'z' && t[1] >= u'1' && t[1] <= u'5'; };
  const auto first = mem.begin() + from, last = mem.begin() + memN;
  const auto kept = std::remove_if(first, last, isFlag);
  for (auto it = kept; it != last; ++it) Text().swap(*it);
  memN = static_cast<int32_t>(kept - mem.begin());
  // The length stays the next 1000 at or above the count.
  const size_t length = (static_cast<size_t>(memN) + 999) / 1000 * 1000;
  if (mem.size() > length) mem.resize(length);
}

void CommandBuffer::Clear() noexcept {
  g_.t_MemN = 0;
  g_.flagsAt_ = -1;
  std::vector<Text>().swap(g_.t_Mem);
  g_.bufferFailed_ = false;
}

}  // namespace kz28::detail
