// Conversions between UTF-16 text and the byte forms files use. ASCII runs
// are copied here; only the rest goes to the OS code page converter, which
// keeps large, mostly ASCII files fast.
#include "kz28/platform/internal/TextCodec.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "kz28/platform/internal/PlatformOs.h"

namespace kz28 {

using namespace detail;

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Widens the ASCII run at the start of p into o, eight bytes a step, and
// returns its length. Exchange files are mostly ASCII.
size_t WidenAscii(const unsigned char* p, size_t n, char16_t* o) {
  size_t i = 0;
  while (i + 8 <= n) {
    uint64_t v;
    std::memcpy(&v, p + i, 8);
    if (v & 0x8080808080808080ull) break;
    for (size_t k = 0; k < 8; ++k) o[i + k] = p[i + k];
    i += 8;
  }
  while (i < n && p[i] < 0x80) {
    o[i] = p[i];
    ++i;
  }
  return i;
}

// The other way: narrows the ASCII run at the start of p into o.
size_t NarrowAscii(const char16_t* p, size_t n, char* o) {
  size_t i = 0;
  while (i + 8 <= n) {
    uint64_t a, b;
    std::memcpy(&a, p + i, 8);
    std::memcpy(&b, p + i + 4, 8);
    if ((a | b) & 0xFF80FF80FF80FF80ull) break;
    for (size_t k = 0; k < 8; ++k) o[i + k] = static_cast<char>(p[i + k]);
    i += 8;
  }
  while (i < n && p[i] < 0x80) {
    o[i] = static_cast<char>(p[i]);
    ++i;
  }
  return i;
}

}  // namespace

void detail::AppendUtf8Decoded(Text& out, const unsigned char* p, size_t n) {
  // A UTF-8 sequence never yields more code units than it has bytes.
  size_t start = out.size();
  out.resize(start + n);
  char16_t* o = out.data() + start;
  size_t i = 0;
  while (i < n) {
    unsigned b = p[i];
    if (b < 0x80) {
      size_t run = WidenAscii(p + i, n - i, o);
      o += run;
      i += run;
      continue;
    }
    int need;
    unsigned lo = 0x80, hi = 0xBF;
    char32_t cp;
    if (b < 0xC2) {
      *o++ = kReplacement;
      ++i;
      continue;
    } else if (b < 0xE0) {
      need = 1;
      cp = b & 0x1F;
    } else if (b < 0xF0) {
      need = 2;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;  // overlong
      if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b < 0xF5) {
      need = 3;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;  // overlong
      if (b == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
      *o++ = kReplacement;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n || p[j] < lo || p[j] > hi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[j] & 0x3F);
      lo = 0x80;
      hi = 0xBF;
    }
    // A broken sequence becomes one U+FFFD for its valid beginning; the
    // byte that broke it is looked at again.
    if (!ok) {
      *o++ = kReplacement;
      i = j;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *o++ = static_cast<char16_t>(cp);
    }
    i = j;
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

void detail::AppendUtf8(std::string& out, const char16_t* p, size_t n) {
  // At most three bytes per code unit (a pair gives four for two units).
  size_t start = out.size();
  out.resize(start + 3 * n);
  char* o = out.data() + start;
  for (size_t i = 0; i < n; ++i) {
    char32_t c = p[i];
    if (c < 0x80) {
      size_t run = NarrowAscii(p + i, n - i, o);
      o += run;
      i += run - 1;
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
      if (c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1] - 0xDC00);
        ++i;
      } else {
        c = kReplacement;  // a lone surrogate has no UTF-8 form
      }
    }
    if (c < 0x800) {
      *o++ = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (c >> 12));
      *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (c >> 18));
      *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    *o++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

namespace {

// The code page's converter for a stretch of non-ASCII bytes, through a few
// remembered stretches: a drawing's texts and font names repeat (one font
// line before every text whose font differs), and the converter costs far
// more than a comparison. The result depends on the bytes alone. The slots
// are plain arrays: a thread_local with a destructor would allocate to
// register it, and glibc ends the program when that fails.
constexpr size_t kSlots = 8, kLongest = 48;
struct Slot {
  size_t bytesN;
  size_t unitsN;
  char bytes[kLongest];
  char16_t units[kLongest];
};
struct StretchCache {
  Slot slots[kSlots];
  size_t next;
};
thread_local StretchCache tStretches;

// Appends the units of the stretch p, n to out from w on, growing out when
// the room left is short of them and of the rest bytes that follow.
template <class Unit, class Out>
void Place(Out& out, size_t& w, const Unit* units, size_t m, size_t rest) {
  size_t room = out.size() - w;
  if (m + rest > room) out.resize(out.size() + (m + rest - room));
  std::memcpy(out.data() + w, units, m * sizeof(Unit));
  w += m;
}

void DecodeStretch(Text& out, size_t& w, const char* p, size_t n, size_t rest) {
  StretchCache& c = tStretches;
  if (n <= kLongest) {
    for (const Slot& s : c.slots) {
      if (s.bytesN == n && std::memcmp(s.bytes, p, n) == 0) return Place(out, w, s.units, s.unitsN, rest);
    }
  }
  Text units;
  OsAnsiDecodeAppend(units, p, n);
  if (n <= kLongest && units.size() <= kLongest) {
    Slot& s = c.slots[c.next];
    c.next = (c.next + 1) % kSlots;
    s.bytesN = n;
    s.unitsN = units.size();
    std::memcpy(s.bytes, p, n);
    std::memcpy(s.units, units.data(), units.size() * sizeof(char16_t));
  }
  Place(out, w, units.data(), units.size(), rest);
}

}  // namespace

void detail::AppendAnsiDecoded(Text& out, const char* p, size_t n) {
  // Room for one unit per byte, which no ANSI code page exceeds in practice.
  size_t start = out.size();
  out.resize(start + n);
  size_t w = start;
  size_t i = 0;
  while (i < n) {
    auto u = reinterpret_cast<const unsigned char*>(p);
    if (u[i] < 0x80) {
      size_t run = WidenAscii(u + i, n - i, out.data() + w);
      w += run;
      i += run;
      continue;
    }
    // A byte below 0x40 is never the second byte of a double-byte
    // character, so the converter is handed whole characters.
    size_t j = i + 1;
    while (j < n && static_cast<unsigned char>(p[j]) >= 0x40) ++j;
    try {
      DecodeStretch(out, w, p + i, j - i, n - j);
    } catch (...) {
      out.resize(start);
      throw;
    }
    i = j;
  }
  out.resize(w);
}

void detail::AppendAnsi(std::string& out, const char16_t* p, size_t n) {
  // ASCII keeps one byte per unit; the rest goes through the converter.
  size_t start = out.size();
  out.resize(start + n);
  size_t w = start;
  size_t i = 0;
  while (i < n) {
    if (p[i] < 0x80) {
      size_t run = NarrowAscii(p + i, n - i, out.data() + w);
      w += run;
      i += run;
      continue;
    }
    size_t j = i + 1;
    while (j < n && p[j] >= 0x80) ++j;
    try {
      std::string bytes;
      OsAnsiEncodeAppend(bytes, p + i, j - i);
      Place(out, w, bytes.data(), bytes.size(), n - j);
    } catch (...) {
      out.resize(start);
      throw;
    }
    i = j;
  }
  out.resize(w);
}

void detail::AppendUtf16Decoded(Text& out, const unsigned char* p, size_t n, bool bigEndian) {
  const size_t units = n / 2;
  const size_t start = out.size();
  out.resize(start + units);
  char16_t* o = out.data() + start;
  for (size_t k = 0; k < units; ++k) {
    unsigned a = p[2 * k], b = p[2 * k + 1];
    o[k] = static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  }
}

std::string TextToUtf8(const Text& s) {
  std::string out;
  out.reserve(s.size());
  AppendUtf8(out, s.data(), s.size());
  return out;
}

Text Utf8ToText(std::string_view s) {
  Text out;
  AppendUtf8Decoded(out, reinterpret_cast<const unsigned char*>(s.data()), s.size());
  return out;
}

std::string TextToAnsi(const Text& s) {
  std::string out;
  out.reserve(s.size());
  AppendAnsi(out, s.data(), s.size());
  return out;
}

Text AnsiToText(std::string_view s) {
  Text out;
  out.reserve(s.size());
  AppendAnsiDecoded(out, s.data(), s.size());
  return out;
}

}  // namespace kz28
