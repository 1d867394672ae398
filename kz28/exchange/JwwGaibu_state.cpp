// State and attribute commands, each sent only when it changes what the host
// already has (the attribute cache).
#include <cmath>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/CommandBuffer.h"
#include "kz28/exchange/internal/CommandText.h"
#include "kz28/exchange/internal/EntityRules.h"
#include "kz28/exchange/internal/MemoryGuard.h"
#include "kz28/exchange/internal/ResendRecord.h"

namespace kz28 {

namespace {

using detail::CommandBuffer;
using detail::ResendRecord;

// A state command goes out only when it changes what the cache holds (or the
// cache is marked stale); then the cache holds the new value.
template <class V>
bool Update(bool& stale, V& cache, const V& v) {
  if (!stale && v == cache) return false;
  cache = v;
  stale = false;
  return true;
}

}  // namespace

void TJGdata::S_Init() {
  Guarded([&] {
    w_FlgLGrp = true;
    w_LGrp = 0;
    w_FlgLay = true;
    w_Lay = 0;
    w_FlgCol = true;
    w_Col = 1;
    w_FlgLtp = true;
    w_Ltp = 1;
    w_FlgWid = true;
    w_Wid = 0;
    w_FlgMjs = true;
    w_Mjs = 1;
    w_MjsW = 2.0;
    w_MjsH = 2.0;
    w_MjsD = 0.0;
    w_MjsC = 1;
    w_FlgMbs = true;
    w_Mbs = 0;
    w_FlgFont = true;
    w_FlgPCol = true;
    w_PtCol = 1;
    w_FlgSCol = true;
    w_SlCol = 0;
    CommandBuffer(*this).FlagsTaken();
    w_Font = detail::kHostDefaultFont;  // the one allocation, after every other field
    ResendRecord(*this).Clear();
  });
}

void TJGdata::S_Comment(const Text& s) {
  Guarded([&] {
    detail::CommandText c(u"h#");
    c.Join(s);
    CommandBuffer(*this).Append(c.Take());
  });
}

void TJGdata::S_Area() {
  Guarded([&] {
    detail::CommandText c(u"hn");
    c.Num(AreaX1).Num(AreaY1).Num(AreaX2).Num(AreaY2);
    if (c.Finite()) CommandBuffer(*this).Append(c.Take());
  });
}

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!Update(w_FlgLGrp, w_LGrp, lgrp)) return;
  detail::CommandText c(u"lg");
  c.JoinHex(lgrp);
  CommandBuffer(*this).Push(c);
  // A layer belongs to its group: after a group change it is sent again.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int32_t lay) {
  if (!Update(w_FlgLay, w_Lay, lay)) return;
  detail::CommandText c(u"ly");
  c.JoinHex(lay);
  CommandBuffer(*this).Push(c);
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColorItems(col);
  if (!Update(w_FlgCol, w_Col, col)) return;
  detail::CommandText c(u"lc");
  c.JoinInt(col);
  CommandBuffer(*this).Push(c);
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = GetLtypeItems(ltp);
  if (!Update(w_FlgLtp, w_Ltp, ltp)) return;
  detail::CommandText c(u"lt");
  c.JoinInt(ltp);
  CommandBuffer(*this).Push(c);
}

void TJGdata::S_Wid(int32_t wid) {
  // Widths only for a host that announced them with a width record.
  if (!WidF) return;
  wid = detail::WidthOrCurrent(wid, CurWid);
  if (!Update(w_FlgWid, w_Wid, wid)) return;
  detail::CommandText c(u"lw");
  c.JoinInt(wid);
  CommandBuffer(*this).Push(c);
}

void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mjs < 0 || mjs > 10) ResendRecord(*this).Note(ResendWhy::TextStyle);
  detail::ResolveTextStyle(*this, mjs, mw, mh, md, col, mode);
  // Exact comparison on purpose: any change of a free style goes out.
  const bool freeChanged = mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !freeChanged) return;
  if (mjs != 0) {
    detail::CommandText c(u"cn");
    c.JoinInt(mjs);
    CommandBuffer(*this).Push(c);
  } else {
    detail::CommandText c(u"cn0");
    c.Num(mw).Num(mh).Num(md).Int(col);
    if (!c.Finite()) {  // the host must never see nan or inf
      ResendRecord(*this).Note(ResendWhy::TextStyle);
      return;
    }
    CommandBuffer(*this).Push(c);
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  mbs = detail::MbsOrZero(mbs);
  if (!Update(w_FlgMbs, w_Mbs, mbs)) return;
  detail::CommandText c(u"cc");
  c.JoinInt(mbs);
  CommandBuffer(*this).Push(c);
}

void TJGdata::S_Font(const Text& fnt) {
  Guarded([&] {
    const Text& f = detail::FontOrCurrent(fnt, CurFont);
    // A bare "cn\"$" names no font; the host keeps the one it has.
    if (f.empty()) return;
    if (!Update(w_FlgFont, w_Font, f)) return;
    detail::CommandText c(u"cn\"$");
    CommandBuffer(*this).Append(c.Join(w_Font).Take());
  });
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColorItems(col);
  if (!Update(w_FlgPCol, w_PtCol, col)) return;
  detail::CommandText c(u"pn");
  c.JoinInt(col);
  CommandBuffer(*this).Push(c);
}

void TJGdata::S_SCol(int32_t col) {
  col = detail::SolidColourOrZero(col);
  // Line colour 10 carries the solid colour, so both parts must match.
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol) return;
  detail::CommandText c(u"lc10");
  c.Int(col);
  CommandBuffer(*this).Push(c);
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  const int32_t v = detail::SolidColourOfRGB(r, g, b);
  if (!Update(w_FlgSCol, w_SlCol, v)) return;
  detail::CommandText c(u"lc10");
  c.Int(v);
  CommandBuffer(*this).Push(c);
}

void TJGdata::S_Attr(int32_t att) {
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  const int32_t bits = detail::AttrBits(int32_t{at1} | int32_t{at2} << 1 | int32_t{at3} << 2 |
                                        int32_t{at4} << 3 | int32_t{at5} << 4);
  static constexpr const char16_t* kCodes[5] = {u"z1", u"z2", u"z3", u"z4", u"z5"};
  if (bits == 0) return;
  CommandBuffer buffer(*this);
  buffer.FlagsStart();
  Guarded([&] {
    for (int k = 0; k < 5; ++k) {
      if ((bits & (1 << k)) != 0) buffer.Append(Text(kCodes[k]));
    }
  });
}

}  // namespace kz28
