// Builds one exchange command in a single text: a code, then words separated
// by one blank, numbers in the exchange file's formats. Commands are built a
// million times when large selections are sent back, so the text is reserved
// once and moved into the buffer.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "common/MyFunc.h"

namespace kz28 {

class CommandText {
 public:
  explicit CommandText(std::u16string_view code, std::size_t room = 64) {
    s_.reserve(code.size() + room);
    s_.append(code);
  }

  // A number word; a command holding nan or inf must never reach the host.
  CommandText& Num(double v) {
    if (!std::isfinite(v)) finite_ = false;
    Blank();
    s_ += FloatToText(v);
    return *this;
  }
  CommandText& Int(int32_t v) {
    Blank();
    s_ += IntToText(v);
    return *this;
  }
  // Joined to what precedes it, without a blank ("lc3", "lgA").
  CommandText& JoinInt(int32_t v) {
    s_ += IntToText(v);
    return *this;
  }
  CommandText& JoinHex(int32_t v) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    char16_t tmp[8];
    int n = 0;
    auto u = static_cast<uint32_t>(v);
    do {
      tmp[n++] = kDigits[u & 15u];
      u >>= 4;
    } while (u != 0);
    while (n > 0) s_ += tmp[--n];
    return *this;
  }
  CommandText& Join(std::u16string_view t) {
    s_.append(t);
    return *this;
  }
  // A text word: blank and quote, then the text as it is; the reader keeps
  // everything after the quote, so no closing quote is written.
  CommandText& QuotedRest(std::u16string_view t) {
    s_.append(u" \"");
    s_.append(t);
    return *this;
  }

  bool Finite() const { return finite_; }
  Text Take() { return std::move(s_); }

 private:
  void Blank() {
    if (!s_.empty()) s_ += u' ';
  }

  Text s_;
  bool finite_ = true;
};

// Appends a command to the buffer with the 1000-step growth of t_Mem.
void PushCommand(std::vector<Text>& mem, int32_t& memN, Text&& s);

}  // namespace kz28
