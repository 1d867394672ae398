// The records of JWC_TEMP.TXT: what each does, and the switch on the first
// characters of the code that finds a line's record in file-format order.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kz28/common/internal/NumberChars.h"
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/ArrayGrowth.h"
#include "kz28/exchange/internal/EntityRules.h"
#include "kz28/exchange/internal/TempFileReader.h"

namespace kz28::detail {

struct TempFileRecords {
  using Handler = void (*)(TempFileReader&, int32_t);

  // Word k as UTF-16; a word of an ASCII line is widened into its slot when
  // a record asks for it (numbers are read from the bytes).
  static std::u16string_view Word(TempFileReader& r, int32_t k) {
    if (!r.r_IsAscii) return r.r_View[k];
    const std::string_view a = r.r_Ascii[k];
    Text& w = r.r_Word[k];
    w.resize(a.size());
    std::copy(a.begin(), a.end(), w.begin());
    return w;
  }
  static std::u16string_view Word0(TempFileReader& r) { return Word(r, 0); }
  // Word k into a field, widened straight from the bytes of an ASCII line.
  static void AssignWord(TempFileReader& r, int32_t k, Text& to) {
    if (!r.r_IsAscii) return static_cast<void>(to.assign(r.r_View[k]));
    const std::string_view a = r.r_Ascii[k];
    to.resize(a.size());
    std::copy(a.begin(), a.end(), to.begin());
  }
  // f(word 0) as it lies in the line, bytes or UTF-16 alike.
  template <class F>
  static auto OnWord0(const TempFileReader& r, F&& f) {
    if (r.r_IsAscii) return f(r.r_Ascii[0]);
    return f(r.r_View[0]);
  }
  // A word of an ASCII line has the line's padding after it (a word a quote
  // joins is kept padded too).
  static double Num(const TempFileReader& r, int32_t k) {
    return r.r_IsAscii ? ReadFloatDef0Padded(r.r_Ascii[k]) : ReadFloatDef0(r.r_View[k]);
  }
  static int32_t Int(const TempFileReader& r, int32_t k) {
    return r.r_IsAscii ? ReadIntDef0(r.r_Ascii[k]) : ReadIntDef0(r.r_View[k]);
  }

  // Integer of `len` characters (at most) of word 0 from index `from`.
  static int32_t IntMid(const TempFileReader& r, size_t from, size_t len) {
    return OnWord0(
        r, [&](auto w) { return ReadIntDef0(from < w.size() ? w.substr(from, len) : decltype(w)()); });
  }
  static int32_t IntFrom(const TempFileReader& r, size_t from) {
    return IntMid(r, from, std::u16string_view::npos);
  }

  // The one hexadecimal digit at index 2 of word 0 that numbers a layer group
  // or a layer; anything else is 0.
  static int32_t HexDigitAt2(TempFileReader& r) {
    r.r_Tmp.assign(u"$");
    OnWord0(r, [&](auto w) {
      using Unit = std::make_unsigned_t<typename decltype(w)::value_type>;
      if (w.size() > 2) r.r_Tmp.push_back(static_cast<char16_t>(static_cast<Unit>(w[2])));
    });
    const int32_t n = StrToIntDef0(r.r_Tmp);
    return n >= 0 && n <= 15 ? n : 0;
  }

  // The dimension's value came: its line is held (EntSunLine's record). The
  // note stands after the records read since the line, so it is found at
  // once; a value that takes the same line again finds nothing to look for.
  static void KeepDimLine(TempFileReader& r) {
    if (r.r_DimLine == 0) return;
    std::vector<TJwwResendNote>& s = r.jg.skippedRecords_;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
      if (it->why == ResendWhy::DimLineAlone && it->no == r.r_DimLine) {
        s.erase(std::next(it).base());
        break;
      }
    }
    r.r_DimLine = 0;
  }

  // What the reader changed in the entity it has just added.
  static void NoteChanged(TempFileReader& r, ResendWhy why) {
    if (r.jg.EntN <= 0) return;
    const TJwwEntNo& e = r.jg.EntNo[static_cast<size_t>(r.jg.EntN - 1)];
    r.jg.skippedRecords_.push_back({r.jg.EntN - 1, e.yn, e.no, why});
  }
  static void NoteControlDropped(TempFileReader& r) {
    if (r.r_ControlDropped) NoteChanged(r, ResendWhy::ControlDropped);
  }
  static void EndEntity(TempFileReader& r) {
    NoteControlDropped(r);
    r.jg.w_Attr = 0;
    r.jg.w_IPNo = 0;
    r.jg.w_CrvFl = false;
    r.jg.w_DimFl = false;
  }

  // Registers the next entity of a kind and gives it the running attributes.
  template <class T>
  static T& NewEntity(TempFileReader& r, int32_t kind, std::vector<T>& v, int32_t& n) {
    TJwwEntAttr at;
    r.jg.SetEntAttr(at);
    r.ReserveFor(kind, v, n);
    return AddEntityPastClearedCount(r.jg, kind, v, n, at);
  }

  // The first record of a kind also gives the host's current value.
  static void SetRunning(bool& first, int32_t& current, int32_t& running, int32_t n) {
    if (first) {
      current = n;
      first = false;
    }
    running = n;
  }

  // --- header records --------------------------------------------------------
  static void FileName(TempFileReader& r, int32_t) {
    const std::u16string_view w = Word0(r);
    r.jg.ZumenFile.assign(w.size() > 5 ? w.substr(5) : std::u16string_view());
  }
  static void AxisAngle(TempFileReader& r, int32_t) { r.jg.Jikukaku = Num(r, 1); }
  static void Scales(TempFileReader& r, int32_t) {
    for (int32_t k = 0; k < 16; ++k) r.jg.LGrpScale[k] = Num(r, k + 1);
  }
  static void PaperSize(TempFileReader& r, int32_t) {
    r.jg.ZumenXsize = Num(r, 1);
    r.jg.ZumenYsize = Num(r, 2);
  }
  static void StyleWidths(TempFileReader& r, int32_t) {
    for (int32_t k = 1; k <= 10; ++k) r.jg.Mojisyu[k].W = Num(r, k);
  }
  static void StyleHeights(TempFileReader& r, int32_t) {
    for (int32_t k = 1; k <= 10; ++k) r.jg.Mojisyu[k].H = Num(r, k);
  }
  static void StyleSpacings(TempFileReader& r, int32_t) {
    for (int32_t k = 1; k <= 10; ++k) r.jg.Mojisyu[k].D = Num(r, k);
  }
  static void StyleColours(TempFileReader& r, int32_t) {
    for (int32_t k = 1; k <= 10; ++k) r.jg.Mojisyu[k].C = Int(r, k);
  }
  static void PaperUnits(TempFileReader& r, int32_t) { r.jg.Zusun = true; }
  static void Area(TempFileReader& r, int32_t) {
    r.jg.AreaX1 = Num(r, 1);
    r.jg.AreaY1 = Num(r, 2);
    r.jg.AreaX2 = Num(r, 3);
    r.jg.AreaY2 = Num(r, 4);
  }
  static void Rgb(TempFileReader& r, int32_t) {
    // Values past the table's end are dropped.
    const int32_t n = std::min<int32_t>(r.r_WordN - 1, static_cast<int32_t>(r.jg.RGB.size()));
    for (int32_t k = 0; k < n; ++k) r.jg.RGB[k] = Int(r, k + 1);
  }

  // --- layer groups and layers ------------------------------------------------
  // Layer index within its group; the running state may hold any number once
  // the writer has used it, so out-of-table indices are left alone.
  static int64_t LayIndex(const TempFileReader& r, int32_t lay) { return int64_t{r.jg.w_LGrp} * 16 + lay; }

  static void NameInto(TempFileReader& r, std::vector<Text>& names, int64_t index) {
    if (index < 0 || static_cast<uint64_t>(index) >= names.size()) return;
    Text& name = names[index];
    name.assign(Word0(r).substr(3));
    for (int32_t k = 1; k < r.r_WordN; ++k) {
      name.push_back(u' ');
      name.append(Word(r, k));
    }
  }
  static void LGrpNameRec(TempFileReader& r, int32_t) { NameInto(r, r.jg.LGrpName, r.jg.w_LGrp); }
  static void LayNameRec(TempFileReader& r, int32_t) { NameInto(r, r.jg.LayName, LayIndex(r, r.jg.w_Lay)); }

  static void StatInto(TempFileReader& r, std::vector<int32_t>& stat, int64_t index) {
    if (r.r_WordN >= 2 && index >= 0 && static_cast<uint64_t>(index) < stat.size()) stat[index] = Int(r, 1);
  }
  static void LGrpRec(TempFileReader& r, int32_t) {
    const int32_t n = HexDigitAt2(r);
    SetRunning(r.jg.w_FlgLGrp, r.jg.CurLGrp, r.jg.w_LGrp, n);
    StatInto(r, r.jg.LGrpStat, n);
    r.jg.w_CrvFl = false;
  }
  static void LayRec(TempFileReader& r, int32_t) {
    const int32_t n = HexDigitAt2(r);
    SetRunning(r.jg.w_FlgLay, r.jg.CurLay, r.jg.w_Lay, n);
    StatInto(r, r.jg.LayStat, LayIndex(r, n));
    r.jg.w_CrvFl = false;
  }

  // --- attributes --------------------------------------------------------------
  static void ColourRec(TempFileReader& r, int32_t) {
    const int32_t n = IntFrom(r, 2);
    SetRunning(r.jg.w_FlgCol, r.jg.CurCol, r.jg.w_Col, n);
    if (n == 10 && r.r_WordN >= 2) r.jg.w_SlCol = Int(r, 1);
    r.jg.w_CrvFl = false;
  }
  static void LtypeRec(TempFileReader& r, int32_t) {
    SetRunning(r.jg.w_FlgLtp, r.jg.CurLtp, r.jg.w_Ltp, IntFrom(r, 2));
    r.jg.w_CrvFl = false;
  }
  static void WidthRec(TempFileReader& r, int32_t) {
    SetRunning(r.jg.w_FlgWid, r.jg.CurWid, r.jg.w_Wid, IntFrom(r, 2));
    r.jg.w_CrvFl = false;
    r.jg.WidF = true;
  }
  // Every later text keeps its own copy of the font name, so a long one would
  // multiply. A Windows face name holds at most 31 units (LOGFONT), and the
  // host may put it between "<" and ">": no name it writes is longer than 33.
  static void FontRec(TempFileReader& r, int32_t) {
    constexpr size_t kMaxFontName = 33;
    std::u16string_view f = Word0(r).substr(3);
    r.r_FontCut = f.size() > kMaxFontName;
    if (f.size() > kMaxFontName) {
      f = f.substr(0, kMaxFontName);
      if (f.back() >= 0xD800 && f.back() <= 0xDBFF) f.remove_suffix(1);  // half a character
    }
    r.r_Tmp.assign(f);
    if (r.jg.CurFont.empty()) r.jg.CurFont = r.r_Tmp;
    r.jg.w_Font = r.r_Tmp;
    r.NoteFont();
    r.jg.w_CrvFl = false;
  }
  static void StyleRec(TempFileReader& r, int32_t) {
    const int32_t n = IntFrom(r, 2);
    const bool freeSizes = n == 0 && r.r_WordN >= 5;
    if (r.jg.w_FlgMjs) {
      r.jg.CurMjs = n;
      if (freeSizes) {
        r.jg.CurMjsW = Num(r, 1);
        r.jg.CurMjsH = Num(r, 2);
        r.jg.CurMjsD = Num(r, 3);
        r.jg.CurMjsC = Int(r, 4);
      }
      r.jg.w_FlgMjs = false;
    }
    r.jg.w_Mjs = n;
    if (freeSizes) {
      r.jg.w_MjsW = Num(r, 1);
      r.jg.w_MjsH = Num(r, 2);
      r.jg.w_MjsD = Num(r, 3);
      r.jg.w_MjsC = Int(r, 4);
    }
    r.jg.w_CrvFl = false;
  }
  static void MbsRec(TempFileReader& r, int32_t) {
    r.jg.w_Mbs = MbsOrZero(IntMid(r, 2, 1));
    r.jg.w_CrvFl = false;
  }
  static void AttrBit(TempFileReader& r, int32_t bit) { r.jg.w_Attr |= bit; }
  static void PointColourRec(TempFileReader& r, int32_t) {
    r.jg.w_PtCol = IntFrom(r, 2);
    r.jg.w_CrvFl = false;
  }

  // --- groups ------------------------------------------------------------------
  static void PolylineOpen(TempFileReader& r, int32_t) {
    ++r.jg.w_CrvNo;
    r.jg.w_CrvFl = true;
    r.jg.w_DimFl = false;
  }
  static void DimensionOpen(TempFileReader& r, int32_t) {
    r.jg.w_DimFl = true;
    r.jg.w_CrvFl = false;
  }
  static void GroupClose(TempFileReader& r, int32_t) {
    r.jg.w_CrvFl = false;
    r.jg.w_DimFl = false;
  }

  // --- indicated points ----------------------------------------------------------
  static void PointRec(TempFileReader& r, int32_t) {
    const std::u16string_view w = Word0(r);
    static constexpr std::u16string_view kMarkers[] = {u"-", u"ln", u"ci", u"ch"};
    size_t len = std::u16string_view::npos;
    int32_t marker = 0;
    for (int32_t m = 0; m < 4; ++m) {
      const size_t p = w.find(kMarkers[m]);
      if (p != std::u16string_view::npos) {
        len = p >= 2 ? p - 2 : 0;
        marker = m + 1;
      }
    }
    const int32_t k = IntMid(r, 2, len);
    if (k < 1 || k > 99) return;
    r.jg.IPoints[k] = TJwwIndPoint{true, Num(r, 1), Num(r, 2), marker};
    ++r.jg.IPointN;
  }
  static void EntityPointNo(TempFileReader& r, int32_t) {
    const std::u16string_view w = Word0(r);
    size_t len = w.size();
    for (const std::u16string_view m : {u"ln", u"ci", u"ch"}) {
      const size_t p = w.find(m);
      if (p != std::u16string_view::npos && p >= 3) len = p - 3;
    }
    r.jg.w_IPNo = IntMid(r, 3, len);
  }

  // --- entities ------------------------------------------------------------------
  static void Circle(TempFileReader& r, int32_t) {
    TJwwEntCircle& e = NewEntity(r, kEntCircle, r.jg.EntCirc, r.jg.EntCircN);
    e.cx = Num(r, 1);
    e.cy = Num(r, 2);
    e.cr = Num(r, 3);
    EndEntity(r);
  }
  static void Arc(TempFileReader& r, int32_t) {
    TJwwEntArc& e = NewEntity(r, kEntArc, r.jg.EntArc, r.jg.EntArcN);
    e.cx = Num(r, 1);
    e.cy = Num(r, 2);
    e.cr = Num(r, 3);
    e.sa = Num(r, 4);
    e.ea = Num(r, 5);
    e.he = Num(r, 6);
    e.ka = Num(r, 7);
    EndEntity(r);
  }
  static void FillText(TempFileReader& r, TJwwEntText& t, int32_t kind) {
    r.jg.SetEntAttr(t.att);
    t.att.Col = r.jg.RunningTextCol();
    t.no = kind;
    r.jg.FillTextStyle(t);
    t.x1 = Num(r, 1);
    t.y1 = Num(r, 2);
    t.x2 = Num(r, 3);
    t.y2 = Num(r, 4);
    AssignWord(r, 5, t.st);
    // Printable ASCII holds no replacement character; the font was looked at
    // when it came.
    if ((!r.r_IsAscii && t.st.find(TempFileReader::kReplacementChar) != Text::npos) || r.r_FontUnreadable)
      NoteChanged(r, ResendWhy::Unreadable);
    if (r.r_FontCut) NoteChanged(r, ResendWhy::FontCut);
  }
  static void TextRec(TempFileReader& r, int32_t kind) {
    if (r.jg.w_DimFl && kind == 2) {
      KeepDimLine(r);
      TJwwEntDim& e = NewEntity(r, kEntDim, r.jg.EntDim, r.jg.EntDimN);
      e.lin = r.jg.EntSunLine;
      e.lin.CrvNo = 0;
      FillText(r, e.txt, 2);
    } else {
      TJwwEntText& e = NewEntity(r, kEntText, r.jg.EntText, r.jg.EntTextN);
      FillText(r, e, kind);
    }
    EndEntity(r);
  }
  static void Point(TempFileReader& r, int32_t) {
    TJwwEntPnt& e = NewEntity(r, kEntPoint, r.jg.EntPnt, r.jg.EntPntN);
    e.att.Col = r.jg.w_PtCol;
    e.px = Num(r, 1);
    e.py = Num(r, 2);
    EndEntity(r);
  }
  static void Marker(TempFileReader& r, int32_t) {
    TJwwEntMark& e = NewEntity(r, kEntMark, r.jg.EntMark, r.jg.EntMarkN);
    e.att.Col = r.jg.w_PtCol;
    e.px = Num(r, 1);
    e.py = Num(r, 2);
    e.bai = Num(r, 3);
    e.ang = Num(r, 4);
    e.cod = Int(r, 5);
    EndEntity(r);
  }
  static void Block(TempFileReader& r, int32_t) {
    TJwwEntBlk& e = NewEntity(r, kEntBlock, r.jg.EntBlk, r.jg.EntBlkN);
    e.px = Num(r, 1);
    e.py = Num(r, 2);
    AssignWord(r, 3, e.nam);
    EndEntity(r);
  }

  struct Pt {
    double x, y;
  };
  static Pt P(const TempFileReader& r, int32_t i) { return {Num(r, 2 * i - 1), Num(r, 2 * i)}; }
  static bool Within1e12(Pt a, Pt b) {
    // Stricter than the geometric 1e-10: only points the host wrote alike.
    return std::abs(a.x - b.x) <= 1e-12 && std::abs(a.y - b.y) <= 1e-12;
  }
  static void Solid2(TempFileReader& r, Pt a, Pt b) {
    TJwwEntSld2& e = NewEntity(r, kEntSolid2, r.jg.EntSld2, r.jg.EntSld2N);
    e.Color = r.jg.w_SlCol;
    e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y;
  }
  static void Solid3(TempFileReader& r, Pt a, Pt b, Pt c) {
    TJwwEntSld3& e = NewEntity(r, kEntSolid3, r.jg.EntSld3, r.jg.EntSld3N);
    e.Color = r.jg.w_SlCol;
    e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y, e.x3 = c.x, e.y3 = c.y;
  }
  static void Solid2Rec(TempFileReader& r, int32_t) {
    Solid2(r, P(r, 1), P(r, 2));
    EndEntity(r);
  }
  static void Solid3Rec(TempFileReader& r, int32_t) {
    const Pt p1 = P(r, 1), p2 = P(r, 2), p3 = P(r, 3);
    if (Within1e12(p1, p2)) {
      Solid2(r, p1, p3);
    } else if (Within1e12(p2, p3)) {
      Solid2(r, p1, p2);
    } else {
      Solid3(r, p1, p2, p3);
    }
    EndEntity(r);
  }
  static void Solid4Rec(TempFileReader& r, int32_t) {
    const Pt p1 = P(r, 1), p2 = P(r, 2), p3 = P(r, 3), p4 = P(r, 4);
    if (Within1e12(p1, p2) && Within1e12(p1, p3)) {
      Solid2(r, p1, p4);
    } else if (Within1e12(p2, p3) && Within1e12(p2, p4)) {
      Solid2(r, p1, p2);
    } else if (Within1e12(p1, p2) && Within1e12(p3, p4)) {
      Solid2(r, p1, p3);
    } else if (Within1e12(p4, p1) || Within1e12(p4, p2) || Within1e12(p4, p3)) {
      Solid3(r, p1, p2, p3);
    } else if (Within1e12(p3, p1) || Within1e12(p3, p2)) {
      Solid3(r, p1, p2, p4);
    } else if (Within1e12(p2, p1)) {
      Solid3(r, p1, p3, p4);
    } else {
      TJwwEntSld4& e = NewEntity(r, kEntSolid4, r.jg.EntSld4, r.jg.EntSld4N);
      e.Color = r.jg.w_SlCol;
      e.x1 = p1.x, e.y1 = p1.y, e.x2 = p2.x, e.y2 = p2.y;
      e.x3 = p3.x, e.y3 = p3.y, e.x4 = p4.x, e.y4 = p4.y;
    }
    EndEntity(r);
  }
  template <class T>
  static void FillRound(TempFileReader& r, T& e) {
    e.Color = r.jg.w_SlCol;
    e.cx = Num(r, 1);
    e.cy = Num(r, 2);
    e.cr = Num(r, 3);
    e.he = Num(r, 4);
    e.ka = Num(r, 5);
    e.sa = Num(r, 6);
    e.da = Num(r, 7);
  }
  static void SolidRound(TempFileReader& r, int32_t kind) {
    TJwwEntSldC& e = kind == kEntSolidC ? NewEntity(r, kind, r.jg.EntSldC, r.jg.EntSldCN)
                                        : NewEntity(r, kind, r.jg.EntSldE, r.jg.EntSldEN);
    FillRound(r, e);
    e.fl = Int(r, 8);
    EndEntity(r);
  }
  static void SolidRing(TempFileReader& r, int32_t kind) {
    TJwwEntSldD& e = kind == kEntSolidO ? NewEntity(r, kind, r.jg.EntSldO, r.jg.EntSldON)
                                        : NewEntity(r, kind, r.jg.EntSldG, r.jg.EntSldGN);
    FillRound(r, e);
    e.ri = Num(r, 8);
    EndEntity(r);
  }
  static void Line(TempFileReader& r, int32_t) {
    TJwwEntLine* e = &r.jg.EntSunLine;
    if (r.jg.w_DimFl) {
      // Held only by the dimension its value completes: until then it is
      // noted as lost, as it is when another record ends the sequence.
      r.jg.skippedRecords_.push_back({r.jg.EntN, 0, r.r_LineNo, ResendWhy::DimLineAlone});
      r.r_DimLine = r.r_LineNo;
      r.jg.SetEntAttr(e->att);
      e->CrvNo = 0;
    } else {
      e = &NewEntity(r, kEntLine, r.jg.EntLine, r.jg.EntLineN);
      e->CrvNo = r.jg.w_CrvFl ? r.jg.w_CrvNo : 0;
      NoteControlDropped(r);
    }
    e->x1 = Num(r, 0);
    e->y1 = Num(r, 1);
    e->x2 = Num(r, 2);
    e->y2 = Num(r, 3);
    // A line neither closes a polyline group nor ends a dimension sequence.
    r.jg.w_Attr = 0;
    r.jg.w_IPNo = 0;
  }

  // The record a line is, found from the first characters of word 0 and the
  // word count: the file format's tests, in its order within each case. A
  // code that matches with a count that does not fit leaves the line to the
  // tests after it, in the end to the line rule.
  struct Record {
    Handler handle = nullptr;
    int32_t arg = 0;
  };
  template <class View>
  [[gnu::always_inline]] static Record Find(View w, int32_t count, bool mayHoldFile) {
    using Unit = std::make_unsigned_t<typename View::value_type>;
    const size_t n = w.size();
    // Units past the end read as 0, which no code holds.
    auto at = [&](size_t i) -> uint32_t { return i < n ? static_cast<Unit>(w[i]) : 0; };
    const uint32_t c1 = at(1), c2 = at(2);
    // The one test that looks past the start of the code comes first.
    if (mayHoldFile && Contains(w, "file=")) return {FileName};
    switch (at(0)) {
      case 'h':
        if (n == 2 && c1 == 'k' && count >= 2) return {AxisAngle};
        if (n == 2 && c1 == 's' && count >= 17) return {Scales};
        if (n == 3 && c1 == 'z' && c2 == 's' && count >= 3) return {PaperSize};
        if (n == 3 && c1 == 'c' && count >= 11) {
          if (c2 == 'w') return {StyleWidths};
          if (c2 == 'h') return {StyleHeights};
          if (c2 == 'd') return {StyleSpacings};
          if (c2 == 'c') return {StyleColours};
        }
        if (n == 2 && c1 == 'n' && count >= 5) return {Area};
        if (Same(w, "hrgb") && count >= 9) return {Rgb};
        if (c1 == 'p' && count >= 3) return {PointRec};
        if (c1 == 'h' && c2 == 'p') return {EntityPointNo};
        break;
      case 'b':
        if (n == 2 && c1 == 'z') return {PaperUnits};
        break;
      case 'l':
        if (c1 == 'g') return {c2 == 'n' ? LGrpNameRec : LGrpRec};
        if (c1 == 'y') return {c2 == 'n' ? LayNameRec : LayRec};
        if (c1 == 'c') return {ColourRec};
        if (c1 == 't') return {LtypeRec};
        if (c1 == 'w') return {WidthRec};
        break;
      case 'c':
        if (c1 == 'n') return {c2 == '$' ? FontRec : StyleRec};
        if (c1 == 'c') return {MbsRec};
        if (n == 2 && c1 == 'i' && count == 4) return {Circle};
        if (n == 2 && c1 == 'i' && count >= 8) return {Arc};
        if (n == 2 && count >= 6) {
          // The second letter of each text code, in the order of the text kinds.
          constexpr std::string_view kTextCodes = "hvsroptkz2";
          for (size_t kind = 0; kind < kTextCodes.size(); ++kind)
            if (c1 == static_cast<unsigned char>(kTextCodes[kind]))
              return {TextRec, static_cast<int32_t>(kind)};
        }
        break;
      case 'z':
        if (n == 2 && c1 >= '1' && c1 <= '5') return {AttrBit, 1 << (c1 - '1')};
        break;
      case 'p':
        if (c1 == 'n') return {PointColourRec};
        if (n == 2 && c1 == 'l') return {PolylineOpen};
        if (n == 2 && c1 == 't' && count == 3) return {Point};
        if (n == 2 && c1 == 't' && count >= 6) return {Marker};
        break;
      case 'm':
        if (Same(w, "msg")) return {DimensionOpen};
        break;
      case '#':
        if (n == 1) return {GroupClose};
        break;
      case 'B':
        if (n == 2 && c1 == 'L' && count >= 4) return {Block};
        break;
      case 's':
        if (n != 2) break;
        if (c1 == 'l' && count == 5) return {Solid2Rec};
        if (c1 == 'l' && count == 7) return {Solid3Rec};
        if (c1 == 'l' && count >= 9) return {Solid4Rec};
        if (count < 9) break;
        if (c1 == 'c') return {SolidRound, kEntSolidC};
        if (c1 == 'e') return {SolidRound, kEntSolidD};
        if (c1 == 'o') return {SolidRing, kEntSolidO};
        if (c1 == 'g') return {SolidRing, kEntSolidG};
        break;
    }
    // Any other record of four words is a line; its first word is a number.
    if (count == 4) return {Line};
    return {};
  }

  // Word 0 against a code of ASCII letters, unit by unit.
  template <class View>
  static bool Same(View w, std::string_view code) {
    if (w.size() != code.size()) return false;
    for (size_t i = 0; i < code.size(); ++i)
      if (static_cast<uint32_t>(w[i]) != static_cast<unsigned char>(code[i])) return false;
    return true;
  }
  template <class View>
  static bool Contains(View w, std::string_view code) {
    for (size_t i = 0; i + code.size() <= w.size(); ++i)
      if (Same(w.substr(i, code.size()), code)) return true;
    return false;
  }

  // An ASCII line's word 0 holds a quote's rest or an '=' only when it is
  // its only word: blanks end a word only before them.
  template <class View>
  [[gnu::always_inline]] static void Dispatch(TempFileReader& r, View w0) {
    if (r.r_WordN == 1 && w0.empty()) return;
    if (const Record rec = Find(w0, r.r_WordN, !r.r_IsAscii || r.r_WordN == 1); rec.handle)
      return rec.handle(r, rec.arg);
    // No record took the line. Header records all begin with "h" ("hq", a
    // short "hs" …) and hold no entity; anything else may have been one the
    // host erased, so a send-back says it could not carry it.
    if (!w0.empty() && w0[0] == 'h') return;
    r.jg.skippedRecords_.push_back({r.jg.EntN, 0, r.r_LineNo, ResendWhy::UnknownRecord});
  }
};

void TempFileReader::DispatchTempLine() {
  if (r_IsAscii) return TempFileRecords::Dispatch(*this, r_Ascii[0]);
  TempFileRecords::Dispatch(*this, r_View[0]);
}

}  // namespace kz28::detail
