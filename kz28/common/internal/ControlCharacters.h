// Whether a text holds a C0 control character or DEL, which no text that
// comes in may carry into the drawing, a settings file or the terminal: a
// line break would add a record of its own, an escape would reach the
// terminal. For UTF-16 units and for UTF-8 bytes alike: in UTF-8 these bytes
// never occur inside another character.
#pragma once

#include <type_traits>

namespace kz28::detail {

template <class String>
bool HasControlCharacter(const String& s) {
  using Unit = std::make_unsigned_t<typename String::value_type>;
  for (const auto c : s) {
    const Unit u = static_cast<Unit>(c);
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

}  // namespace kz28::detail
