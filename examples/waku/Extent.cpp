#include "Extent.h"

#include <cmath>

#include <kz28/common/MyFunc.h>

namespace waku {

void Box::Add(double x, double y) {
  if (empty) {
    x1 = x2 = x, y1 = y2 = y, empty = false;
    return;
  }
  x1 = std::fmin(x1, x), x2 = std::fmax(x2, x);
  y1 = std::fmin(y1, y), y2 = std::fmax(y2, y);
}

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// [start:arc]
// An arc "ci x y r sa ea h ka" (and a circular solid, with sa and da): the
// ellipse of radius r along its axis, r × h across it, the axis turned ka
// degrees from the drawing's x axis. The curve runs counter-clockwise from
// sa to ea, both measured from that axis as angles of the circle before it
// was flattened; it wraps past 0 (sa 300, ea 30 is 90 degrees) and equal
// angles are the whole ellipse.
void AddArc(Box& b, double cx, double cy, double r, double h, double ka, double sa, double ea) {
  double span = std::fmod(ea - sa, 360.0);
  if (span < 0) span += 360.0;
  if (span == 0) span = 360.0;
  const double ck = std::cos(ka * kDeg), sk = std::sin(ka * kDeg);
  auto add = [&](double t) {  // t in degrees
    const double u = r * std::cos(t * kDeg), v = h * r * std::sin(t * kDeg);
    b.Add(cx + u * ck - v * sk, cy + u * sk + v * ck);
  };
  add(sa);
  add(sa + span);
  // The curve's x is extreme where tan t = -h·sin ka / cos ka, its y where
  // tan t = h·cos ka / sin ka, each twice a turn: those on the arc count.
  for (const double t0 : {std::atan2(-h * sk, ck), std::atan2(h * ck, sk)}) {
    for (double t = t0 / kDeg; t < t0 / kDeg + 360; t += 180) {
      double from = std::fmod(t - sa, 360.0);
      if (from < 0) from += 360.0;
      if (from <= span) add(sa + from);
    }
  }
}
// [end:arc]

// [start:visitor]
// VisitEntity calls the member named for the entity's kind with its record.
struct Extent {
  const kz28::TJGdata& JG;
  Box box;

  void OnLine(const kz28::TJwwEntLine& e, int32_t) { box.Add(e.x1, e.y1), box.Add(e.x2, e.y2); }
  void OnCircle(const kz28::TJwwEntCircle& e, int32_t) { AddArc(box, e.cx, e.cy, e.cr, 1, 0, 0, 0); }
  void OnArc(const kz28::TJwwEntArc& e, int32_t) { AddArc(box, e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.ea); }
  void OnText(const kz28::TJwwEntText& e, int32_t) { AddText(e); }
  void OnPoint(const kz28::TJwwEntPnt& e, int32_t) { box.Add(e.px, e.py); }
  // A marker's size is paper millimetres × bai × the scale: only its position counts here.
  void OnMark(const kz28::TJwwEntMark& e, int32_t) { box.Add(e.px, e.py); }
  void OnDim(const kz28::TJwwEntDim& e, int32_t) { OnLine(e.lin, 0), AddText(e.txt); }
  void OnBlock(const kz28::TJwwEntBlk&, int32_t) {}  // its contents are the host's
  void OnSolid2(const kz28::TJwwEntSld2& e, int32_t) { box.Add(e.x1, e.y1), box.Add(e.x2, e.y2); }
  void OnSolid3(const kz28::TJwwEntSld3& e, int32_t) {
    box.Add(e.x1, e.y1), box.Add(e.x2, e.y2), box.Add(e.x3, e.y3);
  }
  void OnSolid4(const kz28::TJwwEntSld4& e, int32_t) {
    box.Add(e.x1, e.y1), box.Add(e.x2, e.y2), box.Add(e.x3, e.y3), box.Add(e.x4, e.y4);
  }
  // "sc" and "se" both hold a TJwwEntSldC; "se" (EntSldE) comes to OnSolidD.
  void OnSolidC(const kz28::TJwwEntSldC& e, int32_t) { OnSector(e); }
  void OnSolidD(const kz28::TJwwEntSldC& e, int32_t) { OnSector(e); }
  void OnSolidO(const kz28::TJwwEntSldD& e, int32_t) {
    AddArc(box, e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da);
  }
  void OnSolidG(const kz28::TJwwEntSldD& e, int32_t) {
    AddArc(box, e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da);
  }

  void OnSector(const kz28::TJwwEntSldC& e) {
    AddArc(box, e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da);
    box.Add(e.cx, e.cy);  // a pie reaches its centre
  }

  // A text's sizes are paper millimetres of its style: on the drawing they
  // are times the scale of the text's own layer group. (x1, y1) starts the
  // baseline, (x2, y2) points along it.
  void AddText(const kz28::TJwwEntText& e) {
    const double scale = JG.LGrpScale[e.att.LGrp & 15];
    const double len = std::hypot(e.x2, e.y2);
    if (!(len > 0)) return;
    const double ux = e.x2 / len, uy = e.y2 / len;
    const double w = kz28::TextWidthUnits(e.st, e.mw, e.md) * scale, h = e.mh * scale;
    box.Add(e.x1, e.y1), box.Add(e.x1 + w * ux, e.y1 + w * uy);
    box.Add(e.x1 - h * uy, e.y1 + h * ux), box.Add(e.x1 + w * ux - h * uy, e.y1 + w * uy + h * ux);
  }
};

// [end:visitor]

}  // namespace

// [start:walk]
Box SelectionExtent(const kz28::TJGdata& JG) {
  Extent v{JG, {}};
  // EntNo: every held entity in the order the host wrote it.
  for (int32_t k = 0; k < JG.EntN; ++k) kz28::VisitEntity(JG, JG.EntNo[k], v);
  return v.box;
}
// [end:walk]

}  // namespace waku
