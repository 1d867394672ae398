// Sending held entities back to the host, each with its own attributes or
// with some of them replaced by the caller. What the rules of the entity
// commands leave out or change is noted in the send-back record.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/EntityRules.h"
#include "kz28/exchange/internal/MemoryGuard.h"
#include "kz28/exchange/internal/ResendRecord.h"

namespace kz28 {

namespace {

using detail::ResendRecord;
using detail::ResendScope;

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
  if (detail::FontOrCurrent(fo, g.CurFont) != fo) s.Note(ResendWhy::Font);
  g.S_Font(fo);
}

// Colour number 10 stands for the solid's own packed colour.
void SendSolidColour(TJGdata& g, ResendScope& s, const TJwwEntAttr& att, int32_t color, int32_t a3,
                     int32_t a4) {
  if (a3 == -1) {
    if (att.Col == 10) {
      if (detail::SolidColourOrZero(color) != color) s.Note(ResendWhy::SolidColour);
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
  if (a5 == -1 && g.WidF && detail::WidthOrCurrent(own, g.CurWid) != own) s.Note(ResendWhy::Width);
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
  if (((attr | alsoHeld) & ~detail::AttrBits(attr)) != 0) s.Note(ResendWhy::FlagsDropped);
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
    ResendRecord record(*this);
    const size_t first = record.Open();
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
      record.At(k);
      VisitEntity(*this, EntNo[k], send);
    }
    record.At(-1);
    record.Finish(first, stopped);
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
    ResendRecord record(*this);
    const size_t first = record.Open();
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
      record.At(k);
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
          record.At(segs[s].pos);
          S_EntLine(EntNo[segs[s].pos].no, j, cn, a1, a2, a3, a4, a5);
        }
      }
    }
    record.At(-1);

    if (stopped) StopJwwGaibu();
    record.Finish(first, stopped);
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
  });
}

}  // namespace kz28
