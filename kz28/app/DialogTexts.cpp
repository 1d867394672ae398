// The texts themselves, kept together so a wording changes in one place.
#include "kz28/app/DialogTexts.h"

namespace kz28 {

namespace {

template <class Char>
std::basic_string<Char> Fill(std::basic_string_view<Char> text,
                             std::initializer_list<std::basic_string_view<Char>> words) {
  // The closing zero lets the array convert to the string view that find takes.
  static constexpr Char kSlot[] = {Char('{'), Char('}'), Char(0)};
  std::basic_string<Char> out;
  auto word = words.begin();
  size_t from = 0;
  // Ends when slots or words run out, so surplus words are dropped.
  for (size_t at = text.find(kSlot); at != text.npos && word != words.end(); at = text.find(kSlot, from)) {
    out.append(text.substr(from, at - from)).append(*word++);
    // The search goes on in the template, past the slot, so a "{}" inside an inserted word is
    // never filled.
    from = at + 2;
  }
  return out.append(text.substr(from));
}

}  // namespace

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> words) {
  return Fill(text, words);
}

Text FillIn(std::u16string_view text, std::initializer_list<std::u16string_view> words) {
  return Fill(text, words);
}

}  // namespace kz28
