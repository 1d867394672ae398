// A random selection sent back: every held entity is either in the answer or
// in the send-back record. Read back, the answer holds one entity for every
// held one not noted as left out, in the order it was sent; one of which
// nothing was noted comes back as it was held, field by field (kind,
// coordinates to the host's 15 digits, attributes, texts); the record names
// only entities that are held.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "kz28/common/MyFunc.h"
#include "kz28/exchange/JwwGaibu.h"

using namespace kz28;

namespace {

bool Held(const TJGdata& jg, const TJwwEntNo& r) {
  bool held = false;
  struct Any {
    bool& held;
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit) \
  void visit(const record&, int32_t) {                             \
    held = true;                                                   \
  }
#include "kz28/exchange/EntityKinds.def"
  } any{held};
  VisitEntity(jg, r, any);
  return held;
}

// Straight solids may change their number of corners when a corner's 15
// digits meet another's: the host's own precision, not a rule of the writer.
bool KindKeptAsWritten(int32_t yn) {
  return yn != kEntSolid2 && yn != kEntSolid3 && yn != kEntSolid4;
}

// Field by field: what was held against what the answer gives back. A
// number comes back as its 15 digits read; a width only where the host
// sent widths; a numbered text style's sizes and colour are the host's
// table, which an answer does not carry.
struct Compare {
  const TJGdata& held;
  const TJGdata& back;
  std::string diff;

  void Num(const char* what, double h, double b) {
    if (b != StrToFloatDef0(FloatToText(h))) Note(what, FloatToText(h), FloatToText(b));
  }
  void Int(const char* what, int32_t h, int32_t b) {
    if (h != b) Note(what, IntToText(h), IntToText(b));
  }
  void Str(const char* what, const Text& h, const Text& b) {
    if (h != b) Note(what, h, b);
  }
  void Note(const char* what, const Text& h, const Text& b) {
    if (diff.empty()) diff = std::string(what) + ": held " + TextToUtf8(h) + ", back " + TextToUtf8(b);
  }
  void Layer(const TJwwEntAttr& h, const TJwwEntAttr& b) {
    Int("layer group", h.LGrp, b.LGrp);
    Int("layer", h.Lay, b.Lay);
    Int("flags", h.Attr, b.Attr);
  }
  void Attr(const TJwwEntAttr& h, const TJwwEntAttr& b, bool lineType = true) {
    Layer(h, b);
    Int("colour", h.Col, b.Col);
    if (lineType) Int("line type", h.Ltp, b.Ltp);
    if (held.WidF) Int("width", h.Wid, b.Wid);
  }
  void Solid(const TJwwEntAttr& h, int32_t hc, const TJwwEntAttr& b, int32_t bc) {
    Layer(h, b);
    Int("colour", h.Col, b.Col);
    if (h.Col == 10) Int("solid colour", hc, bc);
  }
  void Line(const TJwwEntLine& h, const TJwwEntLine& b) {
    Num("x1", h.x1, b.x1), Num("y1", h.y1, b.y1), Num("x2", h.x2, b.x2), Num("y2", h.y2, b.y2);
  }
  void TextOf(const TJwwEntText& h, const TJwwEntText& b) {
    Int("text kind", h.no, b.no);
    Int("Mbs", h.cc, b.cc);
    Int("text style", h.cn, b.cn);
    if (h.cn == 0) {
      Num("width", h.mw, b.mw), Num("height", h.mh, b.mh), Num("spacing", h.md, b.md);
      Int("text colour", h.att.Col, b.att.Col);
    }
    Num("x1", h.x1, b.x1), Num("y1", h.y1, b.y1), Num("x2", h.x2, b.x2), Num("y2", h.y2, b.y2);
    // An empty font names none: it goes back as no font record, and the host
    // keeps the one it has, whatever that is.
    if (!h.fo.empty()) Str("font", h.fo, b.fo);
    Str("text", h.st, b.st);
  }
  void Round(double hcx, double hcy, double hcr, double hhe, double hka, double hsa, double hda, double bcx,
             double bcy, double bcr, double bhe, double bka, double bsa, double bda) {
    Num("cx", hcx, bcx), Num("cy", hcy, bcy), Num("radius", hcr, bcr), Num("flatness", hhe, bhe);
    Num("tilt", hka, bka), Num("start angle", hsa, bsa), Num("end angle", hda, bda);
  }

  void Same(const TJwwEntLine& h, const TJwwEntLine& b) { Attr(h.att, b.att), Line(h, b); }
  void Same(const TJwwEntCircle& h, const TJwwEntCircle& b) {
    Attr(h.att, b.att);
    Num("cx", h.cx, b.cx), Num("cy", h.cy, b.cy), Num("radius", h.cr, b.cr);
  }
  void Same(const TJwwEntArc& h, const TJwwEntArc& b) {
    Attr(h.att, b.att);
    Round(h.cx, h.cy, h.cr, h.he, h.ka, h.sa, h.ea, b.cx, b.cy, b.cr, b.he, b.ka, b.sa, b.ea);
  }
  void Same(const TJwwEntText& h, const TJwwEntText& b) { Layer(h.att, b.att), TextOf(h, b); }
  void Same(const TJwwEntPnt& h, const TJwwEntPnt& b) {
    Attr(h.att, b.att, false);
    Num("px", h.px, b.px), Num("py", h.py, b.py);
  }
  void Same(const TJwwEntMark& h, const TJwwEntMark& b) {
    Attr(h.att, b.att, false);
    Num("px", h.px, b.px), Num("py", h.py, b.py), Num("magnification", h.bai, b.bai);
    Num("angle", h.ang, b.ang), Int("marker code", h.cod, b.cod);
  }
  void Same(const TJwwEntDim& h, const TJwwEntDim& b) {
    Int("layer group", h.att.LGrp, b.att.LGrp);
    Int("layer", h.att.Lay, b.att.Lay);
    Int("line colour", h.lin.att.Col, b.lin.att.Col);
    Int("line type", h.lin.att.Ltp, b.lin.att.Ltp);
    if (held.WidF) Int("width", h.lin.att.Wid, b.lin.att.Wid);
    Line(h.lin, b.lin);
    TextOf(h.txt, b.txt);
  }
  void Same(const TJwwEntBlk&, const TJwwEntBlk&) { diff = "a block came back"; }
  void Same(const TJwwEntSld2& h, const TJwwEntSld2& b) {
    Solid(h.att, h.Color, b.att, b.Color);
    if (held.WidF) Int("width", h.att.Wid, b.att.Wid);
    Num("x1", h.x1, b.x1), Num("y1", h.y1, b.y1), Num("x2", h.x2, b.x2), Num("y2", h.y2, b.y2);
  }
  void Same(const TJwwEntSld3& h, const TJwwEntSld3& b) {
    Solid(h.att, h.Color, b.att, b.Color);
    Num("x1", h.x1, b.x1), Num("y1", h.y1, b.y1), Num("x2", h.x2, b.x2), Num("y2", h.y2, b.y2);
    Num("x3", h.x3, b.x3), Num("y3", h.y3, b.y3);
  }
  void Same(const TJwwEntSld4& h, const TJwwEntSld4& b) {
    Solid(h.att, h.Color, b.att, b.Color);
    Num("x1", h.x1, b.x1), Num("y1", h.y1, b.y1), Num("x2", h.x2, b.x2), Num("y2", h.y2, b.y2);
    Num("x3", h.x3, b.x3), Num("y3", h.y3, b.y3), Num("x4", h.x4, b.x4), Num("y4", h.y4, b.y4);
  }
  void Same(const TJwwEntSldC& h, const TJwwEntSldC& b) {
    Solid(h.att, h.Color, b.att, b.Color);
    Round(h.cx, h.cy, h.cr, h.he, h.ka, h.sa, h.da, b.cx, b.cy, b.cr, b.he, b.ka, b.sa, b.da);
    Int("code", h.fl, b.fl);
  }
  void Same(const TJwwEntSldD& h, const TJwwEntSldD& b) {
    Solid(h.att, h.Color, b.att, b.Color);
    Round(h.cx, h.cy, h.cr, h.he, h.ka, h.sa, h.da, b.cx, b.cy, b.cr, b.he, b.ka, b.sa, b.da);
    Num("inner radius", h.ri, b.ri);
  }
};

// The held entity against the one read back at r, of the same kind.
template <class Record>
struct Against {
  Compare& c;
  const Record& h;
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit) \
  void visit(const record& b, int32_t) {                           \
    if constexpr (std::is_same_v<record, Record>) c.Same(h, b);    \
  }
#include "kz28/exchange/EntityKinds.def"
};

struct HeldSide {
  Compare& c;
  const TJwwEntNo& backAt;
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit) \
  void visit(const record& h, int32_t) {                           \
    VisitEntity(c.back, backAt, Against<record>{c, h});            \
  }
#include "kz28/exchange/EntityKinds.def"
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TJGdata jg;
  FileError err;
  jg.OpenTempBytes(fuzz::Bytes(data, size), err);
  const bool keep = size % 2 == 1;
  jg.S_Init();
  keep ? jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1) : jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  fuzz::Check(!jg.MemoryFailed(), "memory held out");

  // What the record says of each position of EntNo.
  std::vector<char> leftOut(static_cast<size_t>(jg.EntN), 0), noted(static_cast<size_t>(jg.EntN), 0);
  for (const TJwwResendNote& n : jg.ResendNotes()) {
    fuzz::Check(n.why != ResendWhy::Stopped, "no Esc in a fuzz run");
    if (n.yn == 0) {
      fuzz::Check((n.why == ResendWhy::UnknownRecord || n.why == ResendWhy::DimLineAlone ||
                   n.why == ResendWhy::LastLineUnended) &&
                      n.pos >= 0 && n.pos <= jg.EntN && n.no > 0,
                  "a skipped record has its line and the position after it");
      continue;
    }
    fuzz::Check(n.pos >= 0 && n.pos < jg.EntN, "a note names a position of EntNo");
    const TJwwEntNo& r = jg.EntNo[static_cast<size_t>(n.pos)];
    fuzz::Check(r.yn == n.yn && r.no == n.no && Held(jg, r), "a note names the entity held there");
    noted[static_cast<size_t>(n.pos)] = 1;
    if (ResendLeftOut(n.why)) leftOut[static_cast<size_t>(n.pos)] = 1;
  }

  // The order the entities went out in: read order, polyline segments last
  // (by polyline number) for S_EntAllp.
  std::vector<int32_t> sent;
  std::vector<std::vector<int32_t>> polylines;
  for (int32_t k = 0; k < jg.EntN; ++k) {
    const TJwwEntNo& r = jg.EntNo[static_cast<size_t>(k)];
    if (!Held(jg, r)) continue;
    fuzz::Check(r.yn != kEntBlock || leftOut[static_cast<size_t>(k)], "a block is noted");
    const int32_t crv = r.yn == kEntLine ? jg.EntLine[static_cast<size_t>(r.no)].CrvNo : 0;
    if (keep && crv > 0) {
      if (polylines.size() < static_cast<size_t>(crv)) polylines.resize(static_cast<size_t>(crv));
      polylines[static_cast<size_t>(crv - 1)].push_back(k);
    } else {
      sent.push_back(k);
    }
  }
  for (const auto& p : polylines) sent.insert(sent.end(), p.begin(), p.end());
  std::vector<int32_t> answered;
  for (const int32_t k : sent)
    if (!leftOut[static_cast<size_t>(k)]) answered.push_back(k);

  TJGdata again;
  FileError againErr;
  again.OpenTempBytes(jg.SaveTempBytes(), againErr);
  fuzz::Check(againErr.unreadBytes == 0, "the answer holds no NUL");
  fuzz::Check(again.EntN == static_cast<int32_t>(answered.size()),
              "the answer holds every entity not noted as left out, and no other");
  for (size_t i = 0; i < answered.size(); ++i) {
    const int32_t k = answered[i];
    const int32_t yn = jg.EntNo[static_cast<size_t>(k)].yn;
    if (!noted[static_cast<size_t>(k)] && KindKeptAsWritten(yn)) {
      fuzz::Check(again.EntNo[i].yn == yn, "an entity not noted comes back of its kind");
      Compare c{jg, again, {}};
      VisitEntity(jg, jg.EntNo[static_cast<size_t>(k)], HeldSide{c, again.EntNo[i]});
      fuzz::Check(c.diff.empty(), "an entity not noted comes back as it was held", c.diff);
    }
  }
  return 0;
}
