// Test support: the unit tests' one view of TJGdata's private running state
// and of the reader's line parser (both name TJGdataProbe their friend). Each
// accessor of a running field gives the field itself: writable through a
// TJGdata&, read-only through a const TJGdata&.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/TempFileReader.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/BodyLines.h"

namespace kz28::test {

#define KZ28_PROBE_FIELD(Name, field)         \
  static auto& Name(TJGdata& d) {             \
    return d.field;                           \
  }                                           \
  static const auto& Name(const TJGdata& d) { \
    return d.field;                           \
  }

struct TJGdataProbe {
  KZ28_PROBE_FIELD(FlgLGrp, w_FlgLGrp)
  KZ28_PROBE_FIELD(FlgLay, w_FlgLay)
  KZ28_PROBE_FIELD(FlgCol, w_FlgCol)
  KZ28_PROBE_FIELD(FlgLtp, w_FlgLtp)
  KZ28_PROBE_FIELD(FlgWid, w_FlgWid)
  KZ28_PROBE_FIELD(FlgMjs, w_FlgMjs)
  KZ28_PROBE_FIELD(FlgMbs, w_FlgMbs)
  KZ28_PROBE_FIELD(FlgFont, w_FlgFont)
  KZ28_PROBE_FIELD(FlgPCol, w_FlgPCol)
  KZ28_PROBE_FIELD(FlgSCol, w_FlgSCol)
  KZ28_PROBE_FIELD(IPNo, w_IPNo)
  KZ28_PROBE_FIELD(LGrp, w_LGrp)
  KZ28_PROBE_FIELD(Lay, w_Lay)
  KZ28_PROBE_FIELD(Col, w_Col)
  KZ28_PROBE_FIELD(Ltp, w_Ltp)
  KZ28_PROBE_FIELD(Wid, w_Wid)
  KZ28_PROBE_FIELD(Mjs, w_Mjs)
  KZ28_PROBE_FIELD(MjsW, w_MjsW)
  KZ28_PROBE_FIELD(MjsH, w_MjsH)
  KZ28_PROBE_FIELD(MjsD, w_MjsD)
  KZ28_PROBE_FIELD(MjsC, w_MjsC)
  KZ28_PROBE_FIELD(Mbs, w_Mbs)
  KZ28_PROBE_FIELD(Font, w_Font)
  KZ28_PROBE_FIELD(Attr, w_Attr)
  KZ28_PROBE_FIELD(CrvNo, w_CrvNo)
  KZ28_PROBE_FIELD(CrvFl, w_CrvFl)
  KZ28_PROBE_FIELD(DimFl, w_DimFl)
  KZ28_PROBE_FIELD(PtCol, w_PtCol)
  KZ28_PROBE_FIELD(SlCol, w_SlCol)

  // The reader's line parser: splits one line into words and handles it, a
  // line of printable ASCII as its bytes, as the file reader hands it over.
  static void Parse(detail::TempFileReader& d, const Text& line) {
    if (IsPrintableAscii(line)) return d.ParseAsciiLine(Padded(d, std::u16string_view(line)));
    d.ParseTempLine(line);
  }
  // Every line of a byte-encoded piece of text, as the file reader hands
  // them over: the printable-ASCII ones with the masks the line finder made.
  static void ParseBody(detail::TempFileReader& d, std::string_view bytes) {
    const std::string_view body = Padded(d, bytes);
    Text chunk;
    detail::SplitBodyLinesWith<true>(
        TextEncoding::Ansi, body, detail::kTextChunkBytes, chunk,
        [&](std::u16string_view line) { d.ParseTempLine(line); },
        [&](std::string_view line, const detail::LineBits* bits) { d.ParseAsciiLine(line, bits); });
  }
  // The same by the general split, the one every faster split must match.
  static void ParseGenerally(detail::TempFileReader& d, const Text& line) {
    d.SplitTempLineGeneral(line);
    d.DispatchTempLine();
  }
  // The words of the line parsed last.
  static std::vector<Text> Words(const detail::TempFileReader& d) {
    std::vector<Text> w;
    for (int32_t k = 0; k < d.r_WordN; ++k) {
      if (d.r_IsAscii) {
        w.emplace_back(d.r_Ascii[k].begin(), d.r_Ascii[k].end());
      } else {
        w.emplace_back(d.r_View[k]);
      }
    }
    return w;
  }
  // Splits a printable-ASCII line as the reader splits its bytes.
  static std::vector<Text> SplitAscii(detail::TempFileReader& d, std::string_view line) {
    d.SplitAsciiLine(Padded(d, line));
    return Words(d);
  }
  // Splits the line as the reader does (the bytes of a printable-ASCII line,
  // any other by the general way), or always by the general way.
  static std::vector<Text> Split(detail::TempFileReader& d, std::u16string_view line, bool general) {
    if (!general && IsPrintableAscii(line)) return SplitAscii(d, std::string(line.begin(), line.end()));
    d.SplitTempLineGeneral(line);
    return Words(d);
  }

 private:
  static bool IsPrintableAscii(std::u16string_view line) {
    return std::all_of(line.begin(), line.end(), [](char16_t c) { return c >= 0x20 && c <= 0x7E; });
  }
  // The bytes with the padding the reader's lines have, kept for each reader
  // until its next line or piece, as long as the reader's words look at them.
  template <class Unit>
  static std::string_view Padded(const detail::TempFileReader& d, std::basic_string_view<Unit> units) {
    static std::map<const detail::TempFileReader*, std::string> kept;
    std::string& bytes = kept[&d];
    bytes.assign(units.begin(), units.end());
    bytes.append(kLinePadding, '\0');
    return std::string_view(bytes.data(), units.size());
  }
};

#undef KZ28_PROBE_FIELD

// The seven fields of an attribute record in declared order, for comparing
// records whole.
inline std::vector<int32_t> AttrFields(const TJwwEntAttr& a) {
  return {a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr};
}

}  // namespace kz28::test
