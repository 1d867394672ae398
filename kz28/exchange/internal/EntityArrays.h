// Each kind's array and count of a TJGdata in kind order, from
// EntityKinds.def, for the code and tests that treat all fifteen alike.
#pragma once

#include <cstdint>

#include "kz28/exchange/JwwGaibu.h"

namespace kz28::detail {

// Calls f(kind, array, count) for each kind in kind order; array and count
// are g's members (const when g is).
template <class Data, class F>
void ForEachEntityArray(Data& g, F&& f) {
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit) f(kind, g.array, g.count);
#include "kz28/exchange/EntityKinds.def"
}

}  // namespace kz28::detail
