// The records of JWC_TEMP.TXT: a table of tests tried in file-format order,
// the first whose code and word count fit handles the line.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kz28/common/NumberChars.h"
#include "kz28/exchange/EntityRules.h"
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/JwwGaibu_grow.h"
#include "kz28/exchange/TempFileReader.h"

namespace kz28 {

struct TempFileRecords {
  using Handler = void (*)(TempFileReader&, int32_t);
  enum class Match { Equals, Begins, Contains, Anything };
  enum class Need { Any, AtLeast, Exactly };
  struct Row {
    Match match;
    std::string_view code;  // ASCII
    Need need;
    // Counts word 0 too: a circle's 4 words are its code and three numbers. Not looked at under
    // Need::Any, so such a handler must check r_WordN itself before it reads past word 0.
    int32_t words;
    Handler handle;
    // Lets rows share a handler: the attribute bit for AttrBit, the text kind for TextRec, the
    // entity kind for the round solids. The other handlers ignore it.
    int32_t arg;
  };

  // Word k as UTF-16; a word of an ASCII line is widened into its slot when
  // a record asks for it (numbers are read from the bytes).
  static std::u16string_view Word(TempFileReader& r, int32_t k) {
    // The view is good only while this line is being handled. On an ASCII line it points into slot
    // k of r_Word, which a later line's word k overwrites, so whatever an entity keeps has to be
    // copied out with assign.
    if (!r.r_IsAscii) return r.r_View[k];
    const std::string_view a = r.r_Ascii[k];
    Text& w = r.r_Word[k];
    w.resize(a.size());
    std::copy(a.begin(), a.end(), w.begin());
    return w;
  }
  static std::u16string_view Word0(TempFileReader& r) { return Word(r, 0); }
  // A word of an ASCII line has the line's padding after it (a word a quote
  // joins is kept padded too).
  static double Num(const TempFileReader& r, int32_t k) {
    return r.r_IsAscii ? ReadFloatDef0Padded(r.r_Ascii[k]) : ReadFloatDef0(r.r_View[k]);
  }
  static int32_t Int(const TempFileReader& r, int32_t k) {
    return r.r_IsAscii ? ReadIntDef0(r.r_Ascii[k]) : ReadIntDef0(r.r_View[k]);
  }

  // Integer of `len` characters (at most) of word 0 from index `from`.
  static int32_t IntMid(TempFileReader& r, size_t from, size_t len) {
    // The test against the size keeps substr from throwing when the word ends before `from`. With
    // "lc10" and from 2 the digits read are "10"; with a bare "lc" an empty view is read.
    const std::u16string_view w = Word0(r);
    return ReadIntDef0(from < w.size() ? w.substr(from, len) : std::u16string_view());
  }
  static int32_t IntFrom(TempFileReader& r, size_t from) {
    return IntMid(r, from, std::u16string_view::npos);
  }

  // The one hexadecimal digit at index 2 of word 0 that numbers a layer group
  // or a layer; anything else is 0.
  static int32_t HexDigitAt2(TempFileReader& r) {
    // The "$" makes the digit read as hexadecimal: "lgA" becomes "$A", which is 10. Just one
    // character is taken, so "lg12" gives group 1. The result stays within 0 to 15, which LayIndex
    // needs to keep a layer inside its own group's 16 entries.
    const std::u16string_view w = Word0(r);
    r.r_Tmp.assign(u"$");
    if (w.size() > 2) r.r_Tmp.push_back(w[2]);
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

  // Ends what applies to one entity: the attribute bits, the point number and any open polyline or
  // dimension group. Handlers call it last, because TextRec still tests w_DimFl and FillText still
  // takes the running attributes after the entity has been added.
  static void EndEntity(TempFileReader& r) {
    r.jg.w_Attr = 0;
    r.jg.w_IPNo = 0;
    r.jg.w_CrvFl = false;
    r.jg.w_DimFl = false;
  }

  // Registers the next entity of a kind and gives it the running attributes.
  template <class T>
  static T& NewEntity(TempFileReader& r, int32_t kind, std::vector<T>& v, int32_t& n) {
    // The count n, not v.size(), says how many entities there are, since the array is grown ahead
    // of it. The reference returned points into v, so fill the entity before adding another of its
    // kind: growth may move it.
    TJwwEntAttr at;
    r.jg.SetEntAttr(at);
    return AddEntity(r.jg, kind, v, n, at);
  }

  // The first record of a kind also gives the host's current value.
  static void SetRunning(bool& first, int32_t& current, int32_t& running, int32_t n) {
    // While `first` is set, the value goes to both fields; later records change the running one
    // alone. After "lc3" and then "lc5", CurCol is 3 and w_Col is 5.
    if (first) {
      current = n;
      first = false;
    }
    running = n;
  }

  // --- header records --------------------------------------------------------
  static void FileName(TempFileReader& r, int32_t) {
    // The splitter keeps a line such as "file=C:\My Drawings\a b.jww" as one word, so blanks in
    // the path survive and dropping the five characters of "file=" leaves the path. A bare "file="
    // gives an empty name.
    const std::u16string_view w = Word0(r);
    r.jg.ZumenFile.assign(w.size() > 5 ? w.substr(5) : std::u16string_view());
  }
  static void AxisAngle(TempFileReader& r, int32_t) { r.jg.Jikukaku = Num(r, 1); }
  static void Scales(TempFileReader& r, int32_t) {
    // Word 0 is the code, so group k's scale is word k + 1; the row's minimum of 17 words covers
    // all 16 groups.
    for (int32_t k = 0; k < 16; ++k) r.jg.LGrpScale[k] = Num(r, k + 1);
  }
  static void PaperSize(TempFileReader& r, int32_t) {
    r.jg.ZumenXsize = Num(r, 1);
    r.jg.ZumenYsize = Num(r, 2);
  }
  static void StyleWidths(TempFileReader& r, int32_t) {
    // Styles are numbered from 1, so word k belongs to entry k and entry 0 is not touched. The
    // heights, spacings and colours follow the same numbering.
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
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (index < 0 || static_cast<uint64_t>(index) >= names.size()) return;
    Text& name = names[index];
    // Both rows that lead here match a three-letter code at the start of word 0, so substr(3)
    // cannot throw. The splitter has cut the name at its blanks; the loop joins it again with one
    // blank each, so "lgnA  B" is stored as "A B".
    name.assign(Word0(r).substr(3));
    for (int32_t k = 1; k < r.r_WordN; ++k) {
      name.push_back(u' ');
      name.append(Word(r, k));
    }
  }
  static void LGrpNameRec(TempFileReader& r, int32_t) { NameInto(r, r.jg.LGrpName, r.jg.w_LGrp); }
  // The name goes to the running layer of the running group, so it must come after the records
  // that select them. Group 2 and layer 3 give index 2 * 16 + 3 = 35.
  static void LayNameRec(TempFileReader& r, int32_t) { NameInto(r, r.jg.LayName, LayIndex(r, r.jg.w_Lay)); }

  static void StatInto(TempFileReader& r, std::vector<int32_t>& stat, int64_t index) {
    // The state is optional: a record with no second word selects the group or layer and leaves
    // its stored state as it was.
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
    // The layer is looked up in the group selected before it: "lg2" followed by "ly3 1" sets
    // LayStat[35] to 1.
    StatInto(r, r.jg.LayStat, LayIndex(r, n));
    // Changing the layer ends a polyline group, so lines that follow get curve number 0 until the
    // next "pl". Most attribute records do the same.
    r.jg.w_CrvFl = false;
  }

  // --- attributes --------------------------------------------------------------
  static void ColourRec(TempFileReader& r, int32_t) {
    const int32_t n = IntFrom(r, 2);
    SetRunning(r.jg.w_FlgCol, r.jg.CurCol, r.jg.w_Col, n);
    // Only colour 10 brings a second value, the colour that solids take from w_SlCol. Other colour
    // numbers leave the last one in place.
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
    if (f.size() > kMaxFontName) {
      f = f.substr(0, kMaxFontName);
      if (f.back() >= 0xD800 && f.back() <= 0xDBFF) f.remove_suffix(1);  // half a character
    }
    r.r_Tmp.assign(f);
    // CurFont being empty stands in for the flag SetRunning uses. A "cn$" without a name therefore
    // does not count as the first, and the next named font still becomes the current one.
    if (r.jg.CurFont.empty()) r.jg.CurFont = r.r_Tmp;
    r.jg.w_Font = r.r_Tmp;
    r.jg.w_CrvFl = false;
  }
  static void StyleRec(TempFileReader& r, int32_t) {
    const int32_t n = IntFrom(r, 2);
    // Only style 0 carries its own sizes, and only when all four values are there: "cn0 2.5 3 0.5
    // 2" sets width 2.5, height 3, spacing 0.5 and colour 2. Otherwise the sizes of an earlier
    // record stay.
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
  // Bits add up until the next entity or line clears them: "z1" and "z3" give 1 | 4 = 5. The
  // polyline flag is left alone, so these records may stand between the lines of one polyline.
  static void AttrBit(TempFileReader& r, int32_t bit) { r.jg.w_Attr |= bit; }
  static void PointColourRec(TempFileReader& r, int32_t) {
    r.jg.w_PtCol = IntFrom(r, 2);
    r.jg.w_CrvFl = false;
  }

  // --- groups ------------------------------------------------------------------
  static void PolylineOpen(TempFileReader& r, int32_t) {
    // A fresh number for each group keeps neighbouring polylines apart; Line gives it to the lines
    // that follow. Polyline and dimension groups exclude each other, so opening one closes the
    // other.
    ++r.jg.w_CrvNo;
    r.jg.w_CrvFl = true;
    r.jg.w_DimFl = false;
  }
  static void DimensionOpen(TempFileReader& r, int32_t) {
    // From here on lines are held in EntSunLine instead of being added, until a "cs" text joins
    // the last of them to make the dimension.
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
    // Finds where the number ends and which marker follows it. In "hp12ln" the marker stands at
    // index 4, so the number is 2 characters long, 12, and the marker is 2. Without a marker the
    // whole rest of the word is read and the marker stays 0.
    for (int32_t m = 0; m < 4; ++m) {
      const size_t p = w.find(kMarkers[m]);
      if (p != std::u16string_view::npos) {
        len = p >= 2 ? p - 2 : 0;
        marker = m + 1;
      }
    }
    const int32_t k = IntMid(r, 2, len);
    // Keeps the index within the range of point numbers, 1 to 99. A number that comes again
    // replaces the point, while IPointN counts every accepted record.
    if (k < 1 || k > 99) return;
    r.jg.IPoints[k] = TJwwIndPoint{true, Num(r, 1), Num(r, 2), marker};
    ++r.jg.IPointN;
  }
  static void EntityPointNo(TempFileReader& r, int32_t) {
    const std::u16string_view w = Word0(r);
    // Longer than what follows "hhp", which is harmless because substr stops at the word's end. A
    // marker shortens it: in "hhp12ci" it stands at index 5, leaving 2 characters, 12.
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
    t.st.assign(Word(r, 5));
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
    e.nam.assign(Word(r, 3));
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
    }
    e->x1 = Num(r, 0);
    e->y1 = Num(r, 1);
    e->x2 = Num(r, 2);
    e->y2 = Num(r, 3);
    // A line neither closes a polyline group nor ends a dimension sequence.
    r.jg.w_Attr = 0;
    r.jg.w_IPNo = 0;
  }

  static const Row kRows[];

  // Word 0 of a UTF-16 line against a row's code.
  static bool Same(std::u16string_view w, std::string_view code) {
    if (w.size() != code.size()) return false;
    for (size_t i = 0; i < code.size(); ++i)
      if (w[i] != static_cast<unsigned char>(code[i])) return false;
    return true;
  }
  // The same on the bytes of an ASCII line. The codes are a few characters
  // long: compared in place, without a library call per row.
  static bool Same(std::string_view w, std::string_view code) {
    if (w.size() != code.size()) return false;
    for (size_t i = 0; i < code.size(); ++i)
      if (w[i] != code[i]) return false;
    return true;
  }
  template <class View>
  static bool Equals(View w, std::string_view code) {
    return Same(w, code);
  }
  template <class View>
  static bool Begins(View w, std::string_view code) {
    return w.size() >= code.size() && Same(w.substr(0, code.size()), code);
  }
  template <class View>
  static bool Contains(View w, std::string_view code) {
    // Written as a sum because w.size() - code.size() would wrap round for a word shorter than the
    // code.
    for (size_t i = 0; i + code.size() <= w.size(); ++i)
      if (Same(w.substr(i, code.size()), code)) return true;
    return false;
  }

  template <class View>
  static bool Fits(const Row& r, View w0, int32_t count) {
    // The word count is compared first, as it costs less than comparing characters.
    switch (r.need) {
      case Need::AtLeast:
        if (count < r.words) return false;
        break;
      case Need::Exactly:
        if (count != r.words) return false;
        break;
      case Need::Any:
        break;
    }
    switch (r.match) {
      case Match::Equals:
        return Equals(w0, r.code);
      case Match::Begins:
        return Begins(w0, r.code);
      case Match::Contains:
        return Contains(w0, r.code);
      case Match::Anything:
        return true;
    }
    return false;
  }

  template <class View>
  static void Dispatch(TempFileReader& r, View w0);
};

using R = TempFileRecords;
using M = R::Match;
using N = R::Need;

// File-format order; the first row that fits wins. A row whose code matches
// but whose word count does not leaves the search going.
const R::Row R::kRows[] = {
    {M::Contains, "file=", N::Any, 0, R::FileName, 0},
    {M::Equals, "hk", N::AtLeast, 2, R::AxisAngle, 0},
    {M::Equals, "hs", N::AtLeast, 17, R::Scales, 0},
    {M::Equals, "hzs", N::AtLeast, 3, R::PaperSize, 0},
    {M::Equals, "hcw", N::AtLeast, 11, R::StyleWidths, 0},
    {M::Equals, "hch", N::AtLeast, 11, R::StyleHeights, 0},
    {M::Equals, "hcd", N::AtLeast, 11, R::StyleSpacings, 0},
    {M::Equals, "hcc", N::AtLeast, 11, R::StyleColours, 0},
    {M::Equals, "bz", N::Any, 0, R::PaperUnits, 0},
    {M::Equals, "hn", N::AtLeast, 5, R::Area, 0},
    {M::Equals, "hrgb", N::AtLeast, 9, R::Rgb, 0},
    {M::Begins, "lgn", N::Any, 0, R::LGrpNameRec, 0},
    {M::Begins, "lyn", N::Any, 0, R::LayNameRec, 0},
    {M::Begins, "lg", N::Any, 0, R::LGrpRec, 0},
    {M::Begins, "ly", N::Any, 0, R::LayRec, 0},
    {M::Begins, "lc", N::Any, 0, R::ColourRec, 0},
    {M::Begins, "lt", N::Any, 0, R::LtypeRec, 0},
    {M::Begins, "lw", N::Any, 0, R::WidthRec, 0},
    {M::Begins, "cn$", N::Any, 0, R::FontRec, 0},
    {M::Begins, "cn", N::Any, 0, R::StyleRec, 0},
    {M::Begins, "cc", N::Any, 0, R::MbsRec, 0},
    {M::Equals, "z1", N::Any, 0, R::AttrBit, 1},
    {M::Equals, "z2", N::Any, 0, R::AttrBit, 2},
    {M::Equals, "z3", N::Any, 0, R::AttrBit, 4},
    {M::Equals, "z4", N::Any, 0, R::AttrBit, 8},
    {M::Equals, "z5", N::Any, 0, R::AttrBit, 16},
    {M::Begins, "pn", N::Any, 0, R::PointColourRec, 0},
    {M::Equals, "pl", N::Any, 0, R::PolylineOpen, 0},
    {M::Equals, "msg", N::Any, 0, R::DimensionOpen, 0},
    {M::Equals, "#", N::Any, 0, R::GroupClose, 0},
    {M::Begins, "hp", N::AtLeast, 3, R::PointRec, 0},
    {M::Begins, "hhp", N::Any, 0, R::EntityPointNo, 0},
    {M::Equals, "ci", N::Exactly, 4, R::Circle, 0},
    {M::Equals, "ci", N::AtLeast, 8, R::Arc, 0},
    {M::Equals, "ch", N::AtLeast, 6, R::TextRec, 0},
    {M::Equals, "cv", N::AtLeast, 6, R::TextRec, 1},
    {M::Equals, "cs", N::AtLeast, 6, R::TextRec, 2},
    {M::Equals, "cr", N::AtLeast, 6, R::TextRec, 3},
    {M::Equals, "co", N::AtLeast, 6, R::TextRec, 4},
    {M::Equals, "cp", N::AtLeast, 6, R::TextRec, 5},
    {M::Equals, "ct", N::AtLeast, 6, R::TextRec, 6},
    {M::Equals, "ck", N::AtLeast, 6, R::TextRec, 7},
    {M::Equals, "cz", N::AtLeast, 6, R::TextRec, 8},
    {M::Equals, "c2", N::AtLeast, 6, R::TextRec, 9},
    {M::Equals, "pt", N::Exactly, 3, R::Point, 0},
    {M::Equals, "pt", N::AtLeast, 6, R::Marker, 0},
    {M::Equals, "BL", N::AtLeast, 4, R::Block, 0},
    {M::Equals, "sl", N::Exactly, 5, R::Solid2Rec, 0},
    {M::Equals, "sl", N::Exactly, 7, R::Solid3Rec, 0},
    {M::Equals, "sl", N::AtLeast, 9, R::Solid4Rec, 0},
    {M::Equals, "sc", N::AtLeast, 9, R::SolidRound, kEntSolidC},
    {M::Equals, "se", N::AtLeast, 9, R::SolidRound, kEntSolidD},
    {M::Equals, "so", N::AtLeast, 9, R::SolidRing, kEntSolidO},
    {M::Equals, "sg", N::AtLeast, 9, R::SolidRing, kEntSolidG},
    // Any other record of four words is a line; its first word is a number.
    {M::Anything, "", N::Exactly, 4, R::Line, 0},
};

namespace {

constexpr size_t kRowCount = std::size(R::kRows);

// For "hk" the list under 'h' holds 13 of the 55 rows: the eleven codes beginning with h, the
// "file=" test and the four-word line.
struct RowIndex {
  // Rows that can fit a word 0 beginning with a given ASCII character, in
  // table order: the rows whose code begins with it, plus the rows that test
  // no code prefix. It spares every line the comparison with all the codes.
  std::array<std::vector<uint8_t>, 128> byFirst;
  std::vector<uint8_t> others;  // word 0 empty or beginning beyond ASCII
  // Built as every process starts: a few hundred steps, no search.
  RowIndex() {
    // Rows are added in rising order, so each list keeps the table's order and the first fit is
    // the one a full scan would find. A row number must fit in a uint8_t, which limits the table
    // to 256 rows, and a row matched by Equals or Begins must have a code that is not empty.
    for (size_t i = 0; i < kRowCount; ++i) {
      const auto row = static_cast<uint8_t>(i);
      if (!Prefixed(R::kRows[i])) {
        others.push_back(row);
        for (std::vector<uint8_t>& rows : byFirst) rows.push_back(row);
      } else if (const auto c = static_cast<unsigned char>(R::kRows[i].code[0]); c < byFirst.size()) {
        byFirst[c].push_back(row);
      }
    }
  }
  static bool Prefixed(const R::Row& r) { return r.match == M::Equals || r.match == M::Begins; }
};

// Built from kRows, so it has to stay below the table's definition in the same source file. It
// does not change afterwards, so all readers can share it.
const RowIndex kRowIndex;

}  // namespace

template <class View>
void R::Dispatch(TempFileReader& r, View w0) {
  if (r.r_WordN == 1 && w0.empty()) return;
  using Unit = std::make_unsigned_t<typename View::value_type>;
  const size_t first = w0.empty() ? kRowIndex.byFirst.size() : static_cast<Unit>(w0[0]);
  const std::vector<uint8_t>& rows =
      first < kRowIndex.byFirst.size() ? kRowIndex.byFirst[first] : kRowIndex.others;
  for (const uint8_t i : rows) {
    const R::Row& row = R::kRows[i];
    if (R::Fits(row, w0, r.r_WordN)) {
      row.handle(r, row.arg);
      return;
    }
  }
  // No record took the line. Header records all begin with "h" ("hq", a
  // short "hs" …) and hold no entity; anything else may have been one the
  // host erased, so a send-back says it could not carry it.
  if (!w0.empty() && w0[0] == 'h') return;
  r.jg.skippedRecords_.push_back({r.jg.EntN, 0, r.r_LineNo, ResendWhy::UnknownRecord});
}

// Expects the split to have set r_WordN and word 0 in the array that r_IsAscii names. The two
// calls use separate instances of Dispatch, so an ASCII line is matched on its bytes without
// widening word 0.
void TempFileReader::DispatchTempLine() {
  if (r_IsAscii) return R::Dispatch(*this, r_Ascii[0]);
  R::Dispatch(*this, r_View[0]);
}

}  // namespace kz28
