// Half-width to full-width conversion for the dimension value text.
#include "kz28/common/MyFunc.h"

namespace kz28 {
namespace {

// Half-width kana with a voicing mark, two units each, and what each pair becomes.
constexpr char16_t kVoicedHalf[] = u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
constexpr char16_t kVoicedFull[] = u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
static_assert(sizeof kVoicedHalf / sizeof(char16_t) == 2 * 26 + 1);
static_assert(sizeof kVoicedFull / sizeof(char16_t) == 26 + 1);

// U+FF61..U+FF9F in order. The semi-voiced mark becomes the degree sign.
constexpr char16_t kKanaFull[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
    u"ヤユヨラリルレロワン゛°";
static_assert(sizeof kKanaFull / sizeof(char16_t) == 63 + 1);

char16_t FullWidthOf(char16_t c) {
  switch (c) {
    case u' ':
      return u'\u3000';
    case u'"':
      return u'\u201D';
    case u'\'':
      return u'\u2019';
    case u'\\':
      return u'\uFFE5';
    default:
      break;
  }
  if (c >= 0x21 && c <= 0x7E) return static_cast<char16_t>(c + 0xFEE0);
  if (c >= 0xFF61 && c <= 0xFF9F) return kKanaFull[c - 0xFF61];
  return c;
}

}  // namespace

Text ToFullWidth(const Text& s) {
  Text out;
  out.reserve(s.size());
  const size_t len = s.size();
  for (size_t i = 0; i < len;) {
    if (i + 1 < len && (s[i + 1] == 0xFF9E || s[i + 1] == 0xFF9F)) {
      bool matched = false;
      for (size_t k = 0; k < 26; ++k) {
        if (kVoicedHalf[2 * k] == s[i] && kVoicedHalf[2 * k + 1] == s[i + 1]) {
          out += kVoicedFull[k];
          matched = true;
          break;
        }
      }
      if (matched) {
        i += 2;
        continue;
      }
    }
    out += FullWidthOf(s[i]);
    ++i;
  }
  return out;
}

}  // namespace kz28
