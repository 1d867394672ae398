// Growth of the entity arrays and the command buffer in memory: they are
// sized in steps of 1000 entries, and callers may look at size() beside
// the count, so the length is always the next multiple of 1000 at or above it.
// Nothing of it reaches the exchange file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/EntityArrays.h"

namespace kz28::detail {

// GrowAppend's step that lengthens the array to the next 1000 entries at or
// above need: apart, so that the common step is inlined.
template <class T>
[[gnu::noinline]] void GrowTo(std::vector<T>& v, size_t need) {
  const size_t size = (need + 999) / 1000 * 1000;
  // Room grows by half, not double (the library's own step), so large
  // selections keep less unused room.
  if (size > v.capacity()) v.reserve(std::max(size, v.capacity() + v.capacity() / 2));
  // An entity record is value-initialised by a call of memset each, so the
  // new ones are copies of one cleared record; a small entry is cleared in
  // place either way.
  if constexpr (sizeof(T) > 16) {
    v.resize(size, T{});
  } else {
    v.resize(size);
  }
}

// Raises n by one and returns the new last entry (index n - 1). When the raised
// count is 1, 1001, 2001 … the array becomes count + 999 entries long. An array
// that is shorter than the count (released by DataFree) is grown the same way
// instead of being written past its end.
// n is raised only once the room is there, so a failed allocation leaves the
// count as it was.
template <class T>
[[gnu::always_inline]] inline T& GrowAppend(std::vector<T>& v, int32_t& n) {
  const size_t need = static_cast<size_t>(n) + 1;
  if (need % 1000 == 1 || v.size() < need) [[unlikely]]
    GrowTo(v, need);
  ++n;
  return v[need - 1];
}

// Room for at least want entries (0: none asked), in the 1000-entry steps,
// and at least a quarter more than the array had, so that a pace that keeps
// rising costs few copies.
template <class T>
[[gnu::noinline]] void ReserveAhead(std::vector<T>& v, size_t want) {
  if (want <= v.capacity()) return;
  v.reserve(std::max((want + 999) / 1000 * 1000, v.capacity() + v.capacity() / 4));
}

// The next entry of the arrival order, of entity no of a kind: the one home
// of SetEntNo's rule, inlined where entities are added.
[[gnu::always_inline]] inline void AppendEntNo(TJGdata& g, int32_t kind, int32_t no) {
  TJwwEntNo& e = GrowAppend(g.EntNo, g.EntN);
  e.yn = kind;
  e.no = no;
}

// Numbers a new entity of a kind in the arrival order and appends the entry
// past the count, as it lies, to the kind's array.
// When memory runs out on the way, neither the array nor the arrival order
// has gained an entry.
template <class T>
T& AppendEntity(TJGdata& g, int32_t kind, std::vector<T>& v, int32_t& n) {
  AppendEntNo(g, kind, n);
  try {
    return GrowAppend(v, n);
  } catch (...) {
    --g.EntN;
    throw;
  }
}

// AppendEntity with the record cleared and given the attributes at.
template <class T>
T& AddEntity(TJGdata& g, int32_t kind, std::vector<T>& v, int32_t& n, const TJwwEntAttr& at) {
  T& e = AppendEntity(g, kind, v, n);
  e = T{};
  e.att = at;
  return e;
}

// Clears every entry past the count of each entity array. GrowTo only adds
// value-initialised entries and moving them keeps them so; only a count a
// caller lowered leaves old ones there. After this, and until a count is
// lowered again, the entry AppendEntity returns is already a cleared record.
inline void ClearPastCounts(TJGdata& g) {
  ForEachEntityArray(g, [](int32_t, auto& array, int32_t count) {
    using T = typename std::decay_t<decltype(array)>::value_type;
    for (size_t k = static_cast<size_t>(std::max(count, 0)); k < array.size(); ++k) array[k] = T{};
  });
}

// AddEntity for a caller that has called ClearPastCounts and lowers no count.
template <class T>
T& AddEntityPastClearedCount(TJGdata& g, int32_t kind, std::vector<T>& v, int32_t& n, const TJwwEntAttr& at) {
  T& e = AppendEntity(g, kind, v, n);
  e.att = at;
  return e;
}

}  // namespace kz28::detail
