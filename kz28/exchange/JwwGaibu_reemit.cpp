// Sending held entities back to the host, each with its own attributes or
// with some of them replaced by the caller. What the rules of the entity
// commands leave out or change is noted in the send-back record.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/EntityRules.h"
#include "kz28/exchange/internal/JwwGaibu_guard.h"

namespace kz28 {

const char* ResendWhyText(ResendWhy why) {
  switch (why) {
    case ResendWhy::LineShort:
      return "left out: a line shorter than 1e-10";
    case ResendWhy::RadiusMissing:
      return "left out: a radius of 1e-10 or less";
    case ResendWhy::FlatnessZero:
      return "left out: a flatness of 0";
    case ResendWhy::TextBlank:
      return "left out: a text of blanks only";
    case ResendWhy::DirectionZero:
      return "left out: a text direction of (0, 0)";
    case ResendWhy::DimLineShort:
      return "left out: a dimension of zero length";
    case ResendWhy::SolidCorners:
      return "left out: a solid whose corners coincide";
    case ResendWhy::SolidCode:
      return "left out: a circular solid's code not allowed";
    case ResendWhy::RingInner:
      return "left out: a ring's inner radius not inside the outer one";
    case ResendWhy::NotFinite:
      return "left out: a number that is not finite";
    case ResendWhy::Block:
      return "left out: a block insertion is never sent back";
    case ResendWhy::UnknownRecord:
      return "left out: a record the reader does not know";
    case ResendWhy::DimLineAlone:
      return "left out: a dimension's line without its value";
    case ResendWhy::Stopped:
      return "left out: stopped by Esc, nothing sent";
    case ResendWhy::DimValueFilled:
      return "changed: a blank dimension value written as the measured length";
    case ResendWhy::FlagsDropped:
      return "changed: attribute flags not written (z4 beside z5, a dimension line's)";
    case ResendWhy::MarkCode:
      return "changed: a marker code outside -7 to 11 written as -3";
    case ResendWhy::Magnification:
      return "changed: a marker magnification of 0 written as 1";
    case ResendWhy::SolidThreeCorners:
      return "changed: a four-point solid written with three corners";
    case ResendWhy::TextStyle:
      return "changed: a text style outside 0 to 10 not written as read";
    case ResendWhy::Width:
      return "changed: a width outside 0 to 30000 written as 0";
    case ResendWhy::SolidColour:
      return "changed: a solid colour outside 0 to 0xFFFFFF written as 0";
    case ResendWhy::Font:
      return "changed: an empty font name written as the current font";
    case ResendWhy::Layer:
      return "changed: a layer group or layer outside 0 to 15";
    case ResendWhy::TextBreak:
      return "changed: a line break or NUL in a text written as a blank";
    case ResendWhy::LastLineUnended:
      return "changed: the last record has no line break (the file may be cut)";
    case ResendWhy::ControlDropped:
      return "changed: a TAB or other control character dropped by the reader";
    case ResendWhy::Unreadable:
      return "changed: bytes the file's encoding cannot hold in a text";
    case ResendWhy::FontCut:
      return "changed: a font name longer than 33 units cut";
    case ResendWhy::NumberTooLarge:
      return "changed: a number too large for 15 digits, which the host reads as 0";
  }
  return "not sent back as held";
}

void ResendScope::Note(ResendWhy why) {
  g_.AddResendNote(why);
}

namespace {

bool IsLayer(int32_t n) {
  return n >= 0 && n <= 15;
}

// Layer group and layer overrides apply only when they name one of the 16.
int32_t PickLayer(int32_t over, int32_t own) {
  return IsLayer(over) ? over : own;
}

// Every other override: -1 keeps the entity's value.
int32_t Pick(int32_t over, int32_t own) {
  return over != -1 ? over : own;
}

// A text's colour travels only in its text style; an override turns it into
// the free style with the text's own sizes.
void SendTextStyle(TJGdata& g, const TJwwEntText& t, int32_t colOver) {
  if (colOver == -1) {
    g.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    g.S_Mjs(0, t.mw, t.mh, t.md, colOver, 0);
  }
}

void SendFont(TJGdata& g, ResendScope& s, const Text& fo) {
  if (FontOrCurrent(fo, g.CurFont) != fo) s.Note(ResendWhy::Font);
  g.S_Font(fo);
}

// Colour number 10 stands for the solid's own packed colour.
void SendSolidColour(TJGdata& g, ResendScope& s, const TJwwEntAttr& att, int32_t color, int32_t a3,
                     int32_t a4) {
  if (a3 == -1) {
    if (att.Col == 10) {
      if (SolidColourOrZero(color) != color) s.Note(ResendWhy::SolidColour);
      g.S_SCol(color);
    } else {
      g.S_Col(att.Col, 0);
    }
  } else if (a3 == 10) {
    g.S_SCol(a4);
  } else {
    g.S_Col(a3, 0);
  }
}

void SendLayer(TJGdata& g, ResendScope& s, const TJwwEntAttr& att, int32_t a1, int32_t a2) {
  const int32_t lgrp = PickLayer(a1, att.LGrp), lay = PickLayer(a2, att.Lay);
  if (!IsLayer(lgrp) || !IsLayer(lay)) s.Note(ResendWhy::Layer);
  g.S_LGrp(lgrp);
  g.S_Lay(lay);
}

void SendWidth(TJGdata& g, ResendScope& s, int32_t own, int32_t a5) {
  if (a5 == -1 && g.WidF && WidthOrCurrent(own, g.CurWid) != own) s.Note(ResendWhy::Width);
  g.S_Wid(Pick(a5, own));
}

void SendLineAttrs(TJGdata& g, ResendScope& s, const TJwwEntAttr& att, int32_t a3, int32_t a4, int32_t a5) {
  g.S_Col(Pick(a3, att.Col), 0);
  g.S_Ltp(Pick(a4, att.Ltp), 0);
  SendWidth(g, s, att.Wid, a5);
}

// The flags S_Attr writes: bits the host has no command for, and z4 beside
// z5, do not go out. A dimension's flags stand in its line's record.
void SendFlags(TJGdata& g, ResendScope& s, int32_t attr, int32_t alsoHeld = 0) {
  if (((attr | alsoHeld) & ~AttrBits(attr)) != 0) s.Note(ResendWhy::FlagsDropped);
  g.S_Attr(attr);
}

bool IsLineOf(const TJGdata& g, const TJwwEntNo& r, int32_t crv) {
  return r.yn == kEntLine && g.EntLine[r.no].CrvNo == crv;
}

}  // namespace

void TJGdata::S_EntLine(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntLine& e = EntLine[i];
  ResendScope s(*this, kEntLine, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendLineAttrs(*this, s, e.att, a3, a4, a5);
  SendFlags(*this, s, e.att.Attr);
  S_Line(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::S_EntLine(int32_t i, int32_t j, int32_t& cn, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                        int32_t a5) {
  const TJwwEntLine& e = EntLine[i];
  ResendScope s(*this, kEntLine, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendLineAttrs(*this, s, e.att, a3, a4, a5);
  if (e.CrvNo > 0 && e.CrvNo != cn) {
    S_PLineStart();
    cn = e.CrvNo;
  }
  SendFlags(*this, s, e.att.Attr);
  S_Line(e.x1, e.y1, e.x2, e.y2);
  // The block stays open while the next segment of this polyline follows.
  if (j >= -1 && j + 1 <= EntN - 1 && cn > 0 && IsLineOf(*this, EntNo[j + 1], cn)) return;
  if (cn > 0) S_PLineEnd();
  cn = 0;
}

void TJGdata::S_EntCircle(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntCircle& e = EntCirc[i];
  ResendScope s(*this, kEntCircle, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendLineAttrs(*this, s, e.att, a3, a4, a5);
  SendFlags(*this, s, e.att.Attr);
  S_Circle(e.cx, e.cy, e.cr);
}

void TJGdata::S_EntArc(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntArc& e = EntArc[i];
  ResendScope s(*this, kEntArc, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendLineAttrs(*this, s, e.att, a3, a4, a5);
  SendFlags(*this, s, e.att.Attr);
  S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}

void TJGdata::S_EntTen(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  const TJwwEntPnt& e = EntPnt[i];
  ResendScope s(*this, kEntPoint, i);
  SendLayer(*this, s, e.att, a1, a2);
  S_PCol(Pick(a3, e.att.Col), 0);
  SendWidth(*this, s, e.att.Wid, a5);
  SendFlags(*this, s, e.att.Attr);
  S_Ten(e.px, e.py);
}

void TJGdata::S_EntMark(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  const TJwwEntMark& e = EntMark[i];
  ResendScope s(*this, kEntMark, i);
  SendLayer(*this, s, e.att, a1, a2);
  S_PCol(Pick(a3, e.att.Col), 0);
  SendWidth(*this, s, e.att.Wid, a5);
  SendFlags(*this, s, e.att.Attr);
  S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
}

void TJGdata::S_EntText(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntText& e = EntText[i];
  ResendScope s(*this, kEntText, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendTextStyle(*this, e, a3);
  S_Mbs(Pick(a4, e.cc));
  SendFont(*this, s, e.fo);
  SendFlags(*this, s, e.att.Attr);
  S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
}

void TJGdata::S_EntDim(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                       int32_t a7) {
  const TJwwEntDim& e = EntDim[i];
  ResendScope s(*this, kEntDim, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendLineAttrs(*this, s, e.lin.att, a3, a4, a5);
  SendTextStyle(*this, e.txt, a6);
  S_Mbs(Pick(a7, e.txt.cc));
  SendFont(*this, s, e.txt.fo);
  SendFlags(*this, s, e.att.Attr, e.lin.att.Attr);
  S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2, e.txt.st);
}

void TJGdata::S_EntSolid2(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntSld2& e = EntSld2[i];
  ResendScope s(*this, kEntSolid2, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendSolidColour(*this, s, e.att, e.Color, a3, a4);
  SendWidth(*this, s, e.att.Wid, a5);
  SendFlags(*this, s, e.att.Attr);
  S_Solid2(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::S_EntSolid3(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSld3& e = EntSld3[i];
  ResendScope s(*this, kEntSolid3, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendSolidColour(*this, s, e.att, e.Color, a3, a4);
  SendFlags(*this, s, e.att.Attr);
  S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}

void TJGdata::S_EntSolid4(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSld4& e = EntSld4[i];
  ResendScope s(*this, kEntSolid4, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendSolidColour(*this, s, e.att, e.Color, a3, a4);
  SendFlags(*this, s, e.att.Attr);
  S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}

void TJGdata::S_EntSolidC(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSldC& e = EntSldC[i];
  ResendScope s(*this, kEntSolidC, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendSolidColour(*this, s, e.att, e.Color, a3, a4);
  SendFlags(*this, s, e.att.Attr);
  S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::S_EntSolidD(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntSldC& e = EntSldE[i];
  ResendScope s(*this, kEntSolidD, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendSolidColour(*this, s, e.att, e.Color, a3, a4);
  SendWidth(*this, s, e.att.Wid, a5);
  SendFlags(*this, s, e.att.Attr);
  S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::S_EntSolidO(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSldD& e = EntSldO[i];
  ResendScope s(*this, kEntSolidO, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendSolidColour(*this, s, e.att, e.Color, a3, a4);
  SendFlags(*this, s, e.att.Attr);
  S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

void TJGdata::S_EntSolidG(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSldD& e = EntSldG[i];
  ResendScope s(*this, kEntSolidG, i);
  SendLayer(*this, s, e.att, a1, a2);
  SendSolidColour(*this, s, e.att, e.Color, a3, a4);
  SendFlags(*this, s, e.att.Attr);
  S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

namespace {

// The overrides of S_EntAll and S_EntAllp as each kind takes them. Lines go to
// sendLine, since the two loops treat them differently; block insertions are
// never sent back.
template <class SendLine>
struct Resend {
  TJGdata& g;
  int32_t a1, a2, a3, a4, a5, a6, a7, a8;
  SendLine sendLine;

  void OnLine(const TJwwEntLine& e, int32_t no) { sendLine(e, no); }
  void OnCircle(const TJwwEntCircle&, int32_t no) { g.S_EntCircle(no, a1, a2, a3, a4, a5); }
  void OnArc(const TJwwEntArc&, int32_t no) { g.S_EntArc(no, a1, a2, a3, a4, a5); }
  void OnText(const TJwwEntText&, int32_t no) { g.S_EntText(no, a1, a2, a6, a7); }
  void OnPoint(const TJwwEntPnt&, int32_t no) { g.S_EntTen(no, a1, a2, a3, a5); }
  void OnMark(const TJwwEntMark&, int32_t no) { g.S_EntMark(no, a1, a2, a3, a5); }
  void OnDim(const TJwwEntDim&, int32_t no) { g.S_EntDim(no, a1, a2, a3, a4, a5, a6, a7); }
  void OnBlock(const TJwwEntBlk&, int32_t no) {
    ResendScope s(g, kEntBlock, no);
    s.Note(ResendWhy::Block);
  }
  void OnSolid2(const TJwwEntSld2&, int32_t no) { g.S_EntSolid2(no, a1, a2, a3, a8, a5); }
  void OnSolid3(const TJwwEntSld3&, int32_t no) { g.S_EntSolid3(no, a1, a2, a3, a8); }
  void OnSolid4(const TJwwEntSld4&, int32_t no) { g.S_EntSolid4(no, a1, a2, a3, a8); }
  void OnSolidC(const TJwwEntSldC&, int32_t no) { g.S_EntSolidC(no, a1, a2, a3, a8); }
  void OnSolidD(const TJwwEntSldC&, int32_t no) { g.S_EntSolidD(no, a1, a2, a3, a8, a5); }
  void OnSolidO(const TJwwEntSldD&, int32_t no) { g.S_EntSolidO(no, a1, a2, a3, a8); }
  void OnSolidG(const TJwwEntSldD&, int32_t no) { g.S_EntSolidG(no, a1, a2, a3, a8); }
};

template <class SendLine>
Resend(TJGdata&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, SendLine)
    -> Resend<SendLine>;

// Room for two commands an entity (its own and about one state command) at
// once keeps the buffer from being moved as it grows; its length still grows
// in steps of 1000, and room never used is never touched.
void ReserveCommands(std::vector<Text>& mem, int32_t memN, int32_t entN) {
  const size_t want =
      static_cast<size_t>(std::max(memN, 0)) + 2 * static_cast<size_t>(std::max(entN, 0)) + 1000;
  if (want > mem.capacity()) mem.reserve(want);
}

}  // namespace

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                       int32_t a8) {
  Guarded([&] {
    const size_t first = resendNotes_.size();
    NoteSkippedRecords();
    ReserveCommands(t_Mem, t_MemN, EntN);
    if (Zusun) SendMem(u"bz");
    Resend send{
        *this, a1, a2, a3, a4,
        a5,    a6, a7, a8, [&](const TJwwEntLine&, int32_t no) { S_EntLine(no, a1, a2, a3, a4, a5); }};
    bool stopped = false;
    for (int32_t k = 0; k < EntN; ++k) {
      if (k % 100 == 0 && EscapePressed()) {
        StopJwwGaibu();
        stopped = true;
        break;
      }
      resending_.pos = k;
      VisitEntity(*this, EntNo[k], send);
    }
    resending_.pos = -1;
    FinishResendNotes(first, stopped);
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
  });
}

// Lines read inside polylines go out last, one "pl" ... "#" block per
// polyline number in ascending order, each with its segments in read order.
// The segments are grouped by number in one pass (a stable sort of their read
// positions), so the entities are not scanned again for each polyline
// number; the second pass still visits every number from 1 to the greatest,
// polling Esc once for each, numbers no line carries included.
void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                        int32_t a8) {
  Guarded([&] {
    const size_t first = resendNotes_.size();
    NoteSkippedRecords();
    ReserveCommands(t_Mem, t_MemN, EntN);
    if (Zusun) SendMem(u"bz");
    bool stopped = false;
    int32_t maxCrv = 0;
    int32_t cn = 0;
    struct Seg {
      int32_t crv;
      int32_t pos;
    };
    std::vector<Seg> segs;  // polyline segments in read order
    int32_t k = 0;
    Resend send{*this, a1, a2, a3, a4, a5, a6, a7, a8, [&](const TJwwEntLine& e, int32_t no) {
                  if (e.CrvNo <= 0) {
                    S_EntLine(no, k, cn, a1, a2, a3, a4, a5);
                  } else {
                    maxCrv = std::max(maxCrv, e.CrvNo);
                    segs.push_back({e.CrvNo, k});
                  }
                }};
    for (; k < EntN; ++k) {
      if (k % 100 == 0 && EscapePressed()) {
        stopped = true;
        break;
      }
      resending_.pos = k;
      VisitEntity(*this, EntNo[k], send);
    }

    if (!stopped && maxCrv > 0) {
      std::stable_sort(segs.begin(), segs.end(), [](const Seg& x, const Seg& y) { return x.crv < y.crv; });

      std::size_t s = 0;
      for (int32_t c = 1; c <= maxCrv; ++c) {
        if (EscapePressed()) {
          stopped = true;
          break;
        }
        cn = 0;
        for (; s < segs.size() && segs[s].crv == c; ++s) {
          const bool last = s + 1 == segs.size() || segs[s + 1].crv != c;
          const int32_t j = last ? EntN + 1 : segs[s + 1].pos - 1;
          resending_.pos = segs[s].pos;
          S_EntLine(EntNo[segs[s].pos].no, j, cn, a1, a2, a3, a4, a5);
        }
      }
    }
    resending_.pos = -1;

    if (stopped) StopJwwGaibu();
    FinishResendNotes(first, stopped);
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
  });
}

void TJGdata::NoteSkippedRecords() {
  resendNotes_.insert(resendNotes_.end(), skippedRecords_.begin(), skippedRecords_.end());
}

// The notes of one S_EntAll or S_EntAllp in the order of EntNo (polyline
// segments are sent after the rest), a stop first: it lost everything.
void TJGdata::FinishResendNotes(size_t first, bool stopped) {
  const auto from = resendNotes_.begin() + static_cast<std::ptrdiff_t>(first);
  const auto byPos = [](const TJwwResendNote& x, const TJwwResendNote& y) { return x.pos < y.pos; };
  // Mostly in order already; sorting would ask for a buffer.
  if (!std::is_sorted(from, resendNotes_.end(), byPos)) std::stable_sort(from, resendNotes_.end(), byPos);
  if (stopped) resendNotes_.insert(from, {-1, 0, 0, ResendWhy::Stopped});
}

}  // namespace kz28
