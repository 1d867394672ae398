// The records of the exchange with Jw_cad: text styles, indicated points, the
// arrival order, attributes, the fifteen entity kinds and polyline segments.
// Coordinates and lengths are in drawing millimetres (paper millimetres times
// the layer group's scale); text and marker sizes are in paper millimetres.
// Angles are in degrees, counter-clockwise from the drawing's x axis; those of
// arcs and circular solids are measured from their tilt (TJwwEntArc).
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

namespace detail {
// The list's values run 1, 2, 3, … in its order, so that a kind is its row.
constexpr bool KindsAreNumberedInOrder() {
  int32_t next = 1;
  bool ok = true;
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit) ok = ok && kind == next++;
#include "kz28/exchange/EntityKinds.def"
  return ok;
}
static_assert(KindsAreNumberedInOrder(), "EntityKinds.def: the kinds must be 1, 2, 3, … in order");
}  // namespace detail

// Why a held entity did not go back to the host as it was held: the reasons
// of TJwwResendNote. The first group leaves the entity out of the answer, the
// second writes it changed (ResendLeftOut tells them apart).
enum class ResendWhy : int32_t {
  // left out
  LineShort = 1,  // a line's ends closer than 1e-10 in x and in y
  RadiusMissing,  // a circle's, arc's or circular solid's radius 1e-10 or less (or below 0)
  FlatnessZero,   // an arc's or circular solid's flatness within 1e-10 of 0
  TextBlank,      // a text empty or of blanks (and control characters) only
  DirectionZero,  // a text's or a dimension value's direction (0, 0)
  DimLineShort,   // a dimension's line of no length
  SolidCorners,   // a straight solid whose corners coincide (closer than 1e-10)
  SolidCode,      // a circular solid's code not one its record allows
  RingInner,      // a ring solid's inner radius missing or not inside the outer one
  NotFinite,      // a number that is not finite (inf, nan)
  Block,          // a block insertion: never sent back
  UnknownRecord,  // a record the reader took for no entity ("BL 0 0", "ci 1 2")
  DimLineAlone,   // a dimension's line ("msg" and a line) whose value ("cs") never came
  Stopped,        // Esc stopped the send-back and emptied the buffer
  // written changed
  DimValueFilled = 100,  // a blank dimension value: its measured length written instead
  FlagsDropped,          // attribute flags not written: z4 beside z5, a dimension line's own
  MarkCode,              // a marker code outside -7 … 11 written as -3
  Magnification,         // a marker magnification of 0 written as 1
  SolidThreeCorners,     // a four-point solid with two corners within 1e-10 written with three
  TextStyle,             // a text style outside 0 … 10 (or a free style not finite) not written as read
  Width,                 // a width outside 0 … 30000 written as 0 (-1: the current width)
  SolidColour,           // a solid's own colour outside 0 … 0xFFFFFF written as 0
  Font,                  // an empty font name (or "<>") written as the host's current font
  Layer,                 // a layer group or layer outside 0 … 15, which the host reads otherwise
  TextBreak,             // a CR, LF or NUL in a text (added from code) written as a blank
  // changed by the reader, before any writing
  LastLineUnended,  // the file's last record has no line break after it: it may be cut
  ControlDropped,   // a TAB or other control character in a record dropped
  Unreadable,       // bytes the file's encoding cannot hold in a text read as U+FFFD ("?" in CP932)
  FontCut,          // a font name longer than 33 units cut
  NumberTooLarge,   // a number whose 15 digits exceed the double range: the host reads 0
};

// One entry of the send-back record (TJGdata::ResendNotes): a held entity
// that S_EntAll, S_EntAllp or an S_Ent… call left out or wrote changed.
struct TJwwResendNote {
  // Position in EntNo (0 … EntN - 1) when S_EntAll or S_EntAllp sent it; -1
  // when an S_Ent… call sent it alone, and for a stopped send-back. A record
  // the reader skipped has the position of the entity read after it (EntN
  // when none followed).
  int32_t pos = -1;
  // Its kind, kEntLine … kEntSolidG; 0 for a record the reader skipped and
  // for a stopped send-back.
  int32_t yn = 0;
  // Its index in its kind's array; for a record the reader skipped, the
  // record's line in the file, from 1.
  int32_t no = 0;
  ResendWhy why = ResendWhy::LineShort;
};

// True for the reasons that leave the entity out of the answer.
inline bool ResendLeftOut(ResendWhy why) {
  return static_cast<int32_t>(why) < static_cast<int32_t>(ResendWhy::DimValueFilled);
}

// A short English phrase for a reason ("radius 1e-10 or less"), for messages.
const char* ResendWhyText(ResendWhy why);

// One of the host's ten text styles ("Mojisyu"): character width, height and
// spacing in paper millimetres, and the colour number. A half-width character
// takes half the width and half the spacing.
struct TJwwTextStyle {
  double W = 3.0;  // character width, paper mm
  double H = 3.0;  // character height, paper mm
  double D = 0.0;  // spacing after each character, paper mm
  int32_t C = 2;   // colour number
};

// An indicated point ("hpN x y"): given or not, its position in drawing
// millimetres, and the marker of its record (0 none, 1 "-", 2 "ln", 3 "ci",
// 4 "ch"). A point not given is (0, 0).
struct TJwwIndPoint {
  bool flg = false;  // the host sent this point
  double x = 0.0;
  double y = 0.0;
  int32_t sta = 0;  // 0 … 4
};

// One entry of the arrival order: the kind (kEntLine … kEntSolidG) and the
// 0-based index in that kind's array.
struct TJwwEntNo {
  int32_t yn = 0;  // kEntLine (1) … kEntSolidG (15)
  int32_t no = 0;  // 0 … the kind's count - 1
};

// What every entity carries.
struct TJwwEntAttr {
  int32_t IPNo = 0;  // the indicated point it came with ("hhp"), 0 none
  int32_t LGrp = 0;  // layer group 0 … 15 ("lg")
  int32_t Lay = 0;   // layer 0 … 15 within it ("ly")
  int32_t Col = 0;   // colour number ("lc"): 1 … 9, 101 … 116; 10 a solid's own colour
  int32_t Ltp = 0;   // line-type number ("lt"): 1 … 9, 11 … 19, 31 and up
  int32_t Wid = 0;   // line width, the host's number 0 … 30000 ("lw")
  int32_t Attr = 0;  // flags "z1" … "z5" as bits 1, 2, 4, 8, 16, passed through
};

// A line ("x1 y1 x2 y2", no code) from (x1, y1) to (x2, y2).
struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;  // its polyline's number 1, 2, … ("pl" … "#"); 0 outside one
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// A circle ("ci cx cy cr"): centre and radius.
struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
};

// An arc ("ci cx cy cr sa ea he ka") of an ellipse: radius cr along its
// axis, cr × he across it, the axis turned ka degrees from the x axis. It
// runs counter-clockwise from the start angle sa to the end angle ea (an end,
// not a sweep), wrapping past 0 (300 to 30 is 90 degrees); equal angles are
// the whole ellipse. sa and ea are measured from the axis, as angles of the
// circle before it is flattened (ellipse parameters), in degrees.
struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
  double sa = 0.0, ea = 0.0;  // start and end angle, degrees
  double he = 0.0;            // flatness: the radius across ÷ cr; 1 a circle arc
  double ka = 0.0;            // tilt of the axis, degrees
};

// A text ("ch x1 y1 x2 y2 \"st"). Its kind is the record's code: "ch" 0 (a
// plain text), "cv" 1, "cs" 2 (a dimension's value after "msg"), "cr" 3,
// "co" 4, "cp" 5, "ct" 6, "ck" 7, "cz" 8, "c2" 9; kinds are passed through.
struct TJwwEntText {
  TJwwEntAttr att;                      // att.Col is the style's colour number
  int32_t no = 0;                       // kind 0 … 9
  int32_t cc = 0;                       // the Mbs number 0 … 8 ("cc"), passed through
  int32_t cn = 0;                       // text style 1 … 10, or 0 the free style
  double mw = 0.0, mh = 0.0, md = 0.0;  // the style's width, height, spacing: paper mm
  double x1 = 0.0, y1 = 0.0;            // start of the baseline
  double x2 = 0.0, y2 = 0.0;            // direction of writing; its length does not matter
  Text fo;                              // font name
  Text st;                              // the text
};

// A point ("pt px py"), in the point colour ("pn").
struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
};

// A point marker ("pt px py bai ang cod"). Its shape is drawn at a size in
// paper millimetres times bai times the scale of its layer group.
struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  double bai = 0.0;  // magnification ("bai"); sent as 1 when 0
  double ang = 0.0;  // angle, degrees
  int32_t cod = 0;   // marker code -7 … 11
};

// A dimension ("msg", its line, "cs" and the value): the line in drawing
// millimetres and the value as a text of kind 2.
struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;
  TJwwEntText txt;
};

// A block insertion ("BL px py nam"): position and block name. The block's
// contents are the host's; it is never sent back.
struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  Text nam;
};

// Straight solids ("sl") of two, three and four corners. A solid is filled in
// the colour of att.Col, or, when that is 10, in Color: red + green × 256 +
// blue × 65536, each 0 … 255 (the second value of "lc10").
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

// A circular solid ("sc cx cy cr he ka sa da fl" or "se …"): "sc" fills
// the sector from the centre, "se" (kEntSolidD, kept in EntSldE) the segment
// the chord cuts off. The ellipse, flatness, tilt and angles are read as an
// arc's (TJwwEntArc), da being the end angle. Color as for straight solids.
struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0;
  double he = 0.0;            // flatness
  double ka = 0.0;            // tilt, degrees
  double sa = 0.0, da = 0.0;  // start and end angle, degrees
  int32_t fl = 0;             // the record's code ("sc" 0, 5, 100 or -1; "se" 0 or 100), passed through
};

// A ring solid ("so cx cy cr he ka sa da ri" or "sg …"): the band between
// the outer radius cr and the inner radius ri, with the flatness, tilt and
// angles of TJwwEntSldC. Color as for straight solids.
struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0;
  double he = 0.0, ka = 0.0;  // flatness; tilt, degrees
  double sa = 0.0, da = 0.0;  // start and end angle, degrees
  double ri = 0.0;            // inner radius, below cr
};

// One segment of the polyline buffer, drawing millimetres.
struct TJwwPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

}  // namespace kz28
