// Builds one exchange command: a code, then words separated by one blank,
// numbers in the exchange file's formats. Commands are built a million times
// when large selections are sent back, so a command is assembled in a buffer
// inside the builder and Take() allocates its text once, at its length. A
// command longer than the buffer (a long text) moves to a text of its own,
// reserved with room to spare, and is handed over as it is.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "kz28/common/MyFunc.h"
#include "kz28/common/internal/NumberChars.h"

namespace kz28::detail {

// The codes of text records and commands, by text kind 0..9.
inline constexpr std::array<const char16_t*, 10> kTextCodes = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                               u"cp", u"ct", u"ck", u"cz", u"c2"};

class CommandText {
 public:
  explicit CommandText(std::u16string_view code) { Append(code); }

  // A number word; a command holding nan or inf must never reach the host.
  CommandText& Num(double v) {
    if (!std::isfinite(v)) finite_ = false;
    Blank();
    // Written in place while the buffer has a number's room.
    if (!spilled_ && n_ + kNumberCharsMax <= kInline) {
      n_ += FloatToChars(v, buf_ + n_);
      NoteTooLarge(v);
      return *this;
    }
    char16_t tmp[kNumberCharsMax];
    Append(std::u16string_view(tmp, FloatToChars(v, tmp)));
    NoteTooLarge(v);
    return *this;
  }
  CommandText& Int(int32_t v) {
    Blank();
    return JoinInt(v);
  }
  // Joined to what precedes it, without a blank ("lc3", "lgA").
  CommandText& JoinInt(int32_t v) {
    if (!spilled_ && n_ + kNumberCharsMax <= kInline) {
      n_ += IntToChars(v, buf_ + n_);
      return *this;
    }
    char16_t tmp[kNumberCharsMax];
    Append(std::u16string_view(tmp, IntToChars(v, tmp)));
    return *this;
  }
  CommandText& JoinHex(int32_t v) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    char16_t tmp[8];
    std::size_t n = 8;
    auto u = static_cast<uint32_t>(v);
    do {
      tmp[--n] = kDigits[u & 15u];
      u >>= 4;
    } while (u != 0);
    Append(std::u16string_view(tmp + n, 8 - n));
    return *this;
  }
  CommandText& Join(std::u16string_view t) {
    Append(t);
    return *this;
  }
  // A text word: blank and quote, then the text as it is; the reader keeps
  // everything after the quote, so no closing quote is written.
  CommandText& QuotedRest(std::u16string_view t) {
    Append(u" \"");
    Append(t);
    return *this;
  }

  bool Finite() const { return finite_; }
  // A finite number whose 15 digits round past the largest double: the
  // reader takes it for 0.
  bool TooLarge() const { return tooLarge_; }
  // The command as a text: of its own length when it fits the buffer (a
  // million of them stay in memory until the file is written). A command
  // whose text could not grow throws here, where the buffer's guard is.
  Text Take() {
    if (failed_) throw std::bad_alloc();
    return spilled_ ? std::move(long_) : Text(buf_, n_);
  }

 private:
  static constexpr std::size_t kInline = 160;

  void Append(std::u16string_view t) {
    if (!spilled_) {
      if (n_ + t.size() <= kInline) {
        t.copy(buf_ + n_, t.size());
        n_ += t.size();
        return;
      }
      spilled_ = true;
      Grow([&] {
        long_.reserve(n_ + t.size() + kInline);
        long_.assign(buf_, n_);
      });
    }
    Grow([&] { long_.append(t); });
  }
  // Commands are built outside the buffer's guard: a growth that fails is
  // kept for Take.
  template <class F>
  void Grow(F&& f) noexcept {
    if (failed_) return;
    try {
      f();
    } catch (const std::bad_alloc&) {
      failed_ = true;
    } catch (const std::length_error&) {
      failed_ = true;
    }
  }
  // Above this the 15 digits are 1.79769313486232E308, beyond a double.
  static constexpr double kLargestKept = 1.797693134862315e308;
  void NoteTooLarge(double v) {
    if (std::isfinite(v) && std::fabs(v) > kLargestKept) tooLarge_ = true;
  }
  void Blank() {
    if (!spilled_ && n_ != 0 && n_ < kInline) {
      buf_[n_++] = u' ';  // between words of nearly every command: no copy call
      return;
    }
    if (spilled_ || n_ != 0) Append(u" ");
  }

  char16_t buf_[kInline];
  std::size_t n_ = 0;
  Text long_;
  bool spilled_ = false;
  bool finite_ = true;
  bool failed_ = false;
  bool tooLarge_ = false;
};

}  // namespace kz28::detail
