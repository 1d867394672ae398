// The command buffer's steps that are not on the common path.
#include "kz28/exchange/internal/CommandBuffer.h"

#include <algorithm>
#include <cstddef>

namespace kz28::detail {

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
