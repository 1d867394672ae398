// The records of the exchange with Jw_cad: text styles, indicated points, the
// arrival order, attributes, the fifteen entity kinds and polyline segments.
// Coordinates and lengths are in drawing millimetres, angles in degrees.
#pragma once

#include <cstdint>

#include "kz28/common/MyFunc.h"

namespace kz28 {

// The kinds of entity, as TJwwEntNo::yn holds them: kEntLine = 1 …
// kEntSolidG = 15, each naming one entity array of TJGdata. EntityKinds.def
// lists them with their records, arrays and counts.
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit) inline constexpr int32_t kind = value;
#include "kz28/exchange/EntityKinds.def"

// How many kinds there are; the kinds are 1 … kEntKindCount.
inline constexpr int32_t kEntKindCount = 0
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit) +1
#include "kz28/exchange/EntityKinds.def"
    ;

namespace jww_detail {
// The list's values run 1, 2, 3, … in its order, so that a kind is its row.
constexpr bool KindsAreNumberedInOrder() {
  int32_t next = 1;
  bool ok = true;
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit) ok = ok && kind == next++;
#include "kz28/exchange/EntityKinds.def"
  return ok;
}
static_assert(KindsAreNumberedInOrder(), "EntityKinds.def: the kinds must be 1, 2, 3, … in order");
}  // namespace jww_detail

// One of the host's ten text styles: character width, height and spacing in
// paper millimetres, and the colour number.
struct TJwwTextStyle {
  double W = 3.0;
  double H = 3.0;
  double D = 0.0;
  int32_t C = 2;
};

// An indicated point: given or not, its position, and the marker of its
// record (0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch").
struct TJwwIndPoint {
  bool flg = false;
  double x = 0.0;
  double y = 0.0;
  int32_t sta = 0;
};

// One entry of the arrival order: the kind (kEntLine … kEntSolidG) and the
// 0-based index in that kind's array.
struct TJwwEntNo {
  int32_t yn = 0;
  int32_t no = 0;
};

// What every entity carries: indicated-point number, layer group, layer,
// colour number, line-type number, line width and attribute bits (1 … 16).
struct TJwwEntAttr {
  int32_t IPNo = 0;
  int32_t LGrp = 0;
  int32_t Lay = 0;
  int32_t Col = 0;
  int32_t Ltp = 0;
  int32_t Wid = 0;
  int32_t Attr = 0;
};

// A line; CrvNo is its polyline's number, 0 outside one.
struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// A circle: centre and radius.
struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
};

// An arc: centre, radius, start and end angles, flatness and tilt.
struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0, sa = 0.0, ea = 0.0, he = 0.0, ka = 0.0;
};

// A text: kind 0..9 ("ch" … "c2"), Mbs number, style number, the style's
// width, height and spacing, start point, direction, font and the text.
struct TJwwEntText {
  TJwwEntAttr att;
  int32_t no = 0;
  int32_t cc = 0;
  int32_t cn = 0;
  double mw = 0.0, mh = 0.0, md = 0.0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  Text fo;
  Text st;
};

// A point.
struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
};

// A point marker: position, magnification, angle and marker code.
struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;
  int32_t cod = 0;
};

// A dimension: its line and its value text.
struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;
  TJwwEntText txt;
};

// A block insertion: position and block name.
struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  Text nam;
};

// Straight solids of two, three and four points; Color is the packed red,
// green and blue that goes with colour number 10.
struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
};

// A circular solid ("sc" or "se"): centre, radius, flatness, tilt, start
// angle, end angle and the record's code.
struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  int32_t fl = 0;
};

// A ring solid ("so" or "sg"): as TJwwEntSldC, then the inner radius.
struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0, ri = 0.0;
};

// One segment of the polyline buffer.
struct TJwwPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

}  // namespace kz28
