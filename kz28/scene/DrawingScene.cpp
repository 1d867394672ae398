// The entity walk: each kind of entity turned into shapes as it comes.
#include "kz28/scene/DrawingScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "kz28/scene/internal/MarkerShapes.h"
#include "kz28/scene/internal/RenderStyle.h"

namespace kz28 {

using namespace detail;

namespace {

// Radians per degree: angles in the file are multiplied by this before sin and cos, and an atan2
// result is divided by it to get degrees back.
constexpr double kDeg = std::numbers::pi / 180.0;

// True only if no value is NaN or infinite. EllipseRun asks this before it turns a span into a
// step count, since converting such a value to int is undefined.
bool Finite(std::initializer_list<double> vs) {
  return std::all_of(vs.begin(), vs.end(), [](double v) { return std::isfinite(v); });
}

// Turns one entity at a time into shapes: Entity hands itself to VisitEntity, which calls the On
// method of the entity's kind, and that sends its shapes through Add to the current sink. Apart
// from the sink, the only state carried between entities is how far the polylines have been drawn.
class SceneBuilder {
 public:
  explicit SceneBuilder(const TJGdata& jg) : jg_(jg) {}

  // The smaller of the stated count and the table's real length, so that an index below it is
  // valid in EntNo.
  int32_t Count() const { return std::min<int32_t>(jg_.EntN, static_cast<int32_t>(jg_.EntNo.size())); }

  // The entities are drawn in order from the first on, after a restart.
  void Restart() { polylineDoneUpTo_ = 0; }
  // Needs 0 <= i < Count(). One entity may give several shapes (a dimension, a marker) or none (a
  // block, an empty text, a later line of a polyline).
  void Entity(int32_t i, ShapeSink& sink) {
    sink_ = &sink;
    VisitEntity(jg_, jg_.EntNo[static_cast<size_t>(i)], *this);
  }

  double Scale(int32_t lgrp) const {
    // A group outside 0 to 15 takes the nearest one's scale, and a scale that is zero, negative or
    // not finite counts as 1, so sizes multiplied by it never vanish or flip because of it.
    const double s = jg_.LGrpScale[static_cast<size_t>(std::clamp(lgrp, 0, 15))];
    return std::isfinite(s) && s > 0 ? s : 1.0;
  }

  // The drawing of each kind, as VisitEntity calls it; block insertions draw
  // nothing (their contents are the host's).
  void OnLine(const TJwwEntLine& p, int32_t no) { Line(p, no); }
  void OnCircle(const TJwwEntCircle& p, int32_t) { Circle(p); }
  void OnArc(const TJwwEntArc& p, int32_t) { Arc(p); }
  void OnText(const TJwwEntText& p, int32_t) { Label(p, "text"); }
  void OnPoint(const TJwwEntPnt& p, int32_t) { Point(p); }
  void OnMark(const TJwwEntMark& p, int32_t) { Mark(p); }
  void OnDim(const TJwwEntDim& p, int32_t) { Dim(p); }
  void OnBlock(const TJwwEntBlk&, int32_t) {}
  void OnSolid2(const TJwwEntSld2& p, int32_t) { Solid2(p); }
  void OnSolid3(const TJwwEntSld3& p, int32_t) { Solid3(p); }
  void OnSolid4(const TJwwEntSld4& p, int32_t) { Solid4(p); }
  void OnSolidC(const TJwwEntSldC& p, int32_t) { SolidArc(p, "sector"); }
  void OnSolidD(const TJwwEntSldC& p, int32_t) { SolidArc(p, "segment"); }
  void OnSolidO(const TJwwEntSldD& p, int32_t) { SolidRing(p); }
  void OnSolidG(const TJwwEntSldD& p, int32_t) { SolidRing(p); }

 private:
  int32_t Rgb(int32_t col) { return jg_.GetColorDisp(col); }

  // The common start of most shapes: colour, pen width, dashes and attribute. Geometry, and any
  // kind or fill that differs from the defaults, is left to the caller.
  RenderShape Stroke(const TJwwEntAttr& att, const char* role, bool dashed) {
    RenderShape s;
    s.role = role;
    s.rgb = Rgb(att.Col);
    const double k = Scale(att.LGrp);
    s.width = kPenWidth * k;
    if (dashed) {
      for (double d : DashPattern(att.Ltp)) s.dash.push_back(d * k);
    }
    s.attr = att.Attr;
    return s;
  }

  // A stroke without dashes, made into a filled area. With colour number 10 only the low 24 bits
  // of the solid's own value are kept, so -1 becomes 16777215; any other number goes through the
  // colour table and the value is ignored.
  RenderShape Fill(const TJwwEntAttr& att, int32_t colour, const char* role) {
    RenderShape s = Stroke(att, role, false);
    s.kind = ShapeKind::Area;
    s.fill = true;
    // Colour 10 carries its red, green and blue in the solid itself.
    s.rgb = att.Col == 10 ? (colour & 0xFFFFFF) : Rgb(att.Col);
    return s;
  }

  void Add(const RenderShape& s) { sink_->Shape(s); }

  void Line(const TJwwEntLine& l, int32_t index) {
    if (l.CrvNo == 0) {
      RenderShape s = Stroke(l.att, "line", true);
      s.runs.push_back({{l.x1, l.y1}, {l.x2, l.y2}});
      Add(s);
      return;
    }
    if (index < polylineDoneUpTo_) return;  // drawn with the first line of its group
    RenderShape s = Stroke(l.att, "polyline", true);
    int32_t i = index;
    for (; i < jg_.EntLineN && static_cast<size_t>(i) < jg_.EntLine.size(); ++i) {
      const TJwwEntLine& seg = jg_.EntLine[static_cast<size_t>(i)];
      // A group ends at the first different number, so the same number used again further on
      // starts a new polyline.
      if (seg.CrvNo != l.CrvNo) break;
      // A segment that starts where the last one ended extends the run; any other opens a new run
      // in the same shape. (0,0)-(10,0), (10,0)-(10,5), (20,0)-(30,0) gives one run of three
      // points and one of two.
      const bool joins = !s.runs.empty() && Same(s.runs.back().back(), {seg.x1, seg.y1});
      if (!joins) s.runs.push_back({{seg.x1, seg.y1}});
      s.runs.back().push_back({seg.x2, seg.y2});
    }
    polylineDoneUpTo_ = i;
    Add(s);
  }

  // The tolerance grows with the coordinate: 1e-9 near zero, about 1e-4 at 100000, where rounding
  // in the file's numbers is larger too.
  static bool Same(RenderPoint a, RenderPoint b) {
    return std::fabs(a.x - b.x) <= 1e-9 * (1 + std::fabs(a.x)) &&
           std::fabs(a.y - b.y) <= 1e-9 * (1 + std::fabs(a.y));
  }

  void Circle(const TJwwEntCircle& c) {
    RenderShape s = Stroke(c.att, "circle", true);
    s.kind = ShapeKind::Circle;
    s.centre = {c.cx, c.cy};
    s.radius = std::fabs(c.cr);
    Add(s);
  }

  // Points of an ellipse of radius r, flatness h and tilt ka, from angle a
  // over span degrees counter-clockwise (angles of the unflattened circle).
  static std::vector<RenderPoint> EllipseRun(double cx, double cy, double r, double h, double ka, double a,
                                             double span) {
    std::vector<RenderPoint> pts;
    if (!Finite({cx, cy, r, h, ka, a, span})) return pts;
    // Steps of at most 3 degrees, and at least four of them: a span of 90 gives 30 steps and 31
    // points, a span of 5 gives 4 steps. Both ends are included, so a whole turn comes back to its
    // first point.
    const int steps = std::clamp(static_cast<int>(std::ceil(std::fabs(span) / 3.0)), 4, 240);
    const double ck = std::cos(ka * kDeg), sk = std::sin(ka * kDeg);
    for (int i = 0; i <= steps; ++i) {
      const double t = (a + span * i / steps) * kDeg;
      // The flattening comes before the tilt, so it acts across the tilted axis. With r 10, h 0.5
      // and ka 90, the circle's 90 degrees gives ex 0, ey 5 and lands 5 to the left of the centre.
      const double ex = r * std::cos(t), ey = h * r * std::sin(t);
      pts.push_back({cx + ex * ck - ey * sk, cy + ex * sk + ey * ck});
    }
    return pts;
  }

  // Counter-clockwise span from a to b; equal angles mean the whole ellipse.
  static double Span(double a, double b) {
    // fmod keeps the sign of b - a, hence the added turn: 350 to 10 gives -340, then 20. 0 to 360
    // leaves 0, which is returned as 360.
    double span = std::fmod(b - a, 360.0);
    if (span < 0) span += 360.0;
    return span <= 1e-9 ? 360.0 : span;
  }

  void Arc(const TJwwEntArc& a) {
    RenderShape s = Stroke(a.att, "arc", true);
    s.runs.push_back(EllipseRun(a.cx, a.cy, a.cr, a.he, a.ka, a.sa, Span(a.sa, a.ea)));
    Add(s);
  }

  void Label(const TJwwEntText& t, const char* role) {
    const double k = Scale(t.att.LGrp);
    // The negated test also turns away a height that is NaN, and the empty check must come before
    // the last character is taken below.
    if (t.st.empty() || !(std::fabs(t.mh) > 0)) return;
    RenderShape s;
    s.kind = ShapeKind::Label;
    s.role = role;
    s.rgb = Rgb(t.att.Col);
    s.attr = t.att.Attr;
    s.text = t.st;
    s.centre = {t.x1, t.y1};
    // x2, y2 serve as a direction, so their length does not matter: (1,1) and (5,5) both give 45
    // degrees.
    s.angle = std::atan2(t.y2, t.x2) / kDeg;
    s.size = std::fabs(t.mh) * k;
    // The host's advance counts a spacing after every character; the ink
    // stops before the last one.
    const double lastGap = IsHalfWidth(t.st.substr(t.st.size() - 1)) ? t.md / 2 : t.md;
    // The gap taken off is half of md after a half-width character and all of it otherwise: with
    // md 2, 1 or 2 units.
    const double ink = TextWidthUnits(t.st, t.mw, t.md) - lastGap;
    s.length = ink > 0 ? ink * k : 0.0;
    s.family = FontFamily(t.fo);
    Add(s);
  }

  void Point(const TJwwEntPnt& p) {
    RenderShape s = Stroke(p.att, "point", false);
    s.kind = ShapeKind::Circle;
    s.fill = true;
    s.centre = {p.px, p.py};
    s.radius = kPointRadius * Scale(p.att.LGrp);
    Add(s);
  }

  void Mark(const TJwwEntMark& m) {
    // Magnification and layer group scale multiply: 1.5 in a group at 2 gives 3. A negative
    // magnification turns the marker half round about its point.
    const double k = m.bai * Scale(m.att.LGrp);
    const double c = std::cos(m.ang * kDeg), sn = std::sin(m.ang * kDeg);
    // Scales and turns about the marker's own origin, then moves that origin to the point: with k
    // 3 and 90 degrees at (100,50), (-7.5,1.25) lands on (96.25,27.5).
    auto place = [&](RenderPoint p) {
      return RenderPoint{m.px + k * (p.x * c - p.y * sn), m.py + k * (p.x * sn + p.y * c)};
    };
    const std::string role = "mark m" + std::to_string(m.cod);
    for (const MarkerPiece& piece : MarkerPieces(m.cod)) {
      RenderShape s = Stroke(m.att, role.c_str(), false);
      std::vector<RenderPoint> pts;
      for (const RenderPoint& p : piece.pts) pts.push_back(place(p));
      switch (piece.kind) {
        case MarkerPieceKind::Stroke:
          s.kind = ShapeKind::Lines;
          break;
        case MarkerPieceKind::Outline:
          s.kind = ShapeKind::Area;
          break;
        case MarkerPieceKind::Solid:
          s.kind = ShapeKind::Area, s.fill = true;
          break;
        case MarkerPieceKind::Ring:
          s.kind = ShapeKind::Circle;
          break;
        case MarkerPieceKind::Disc:
          s.kind = ShapeKind::Circle, s.fill = true;
          break;
      }
      // A round piece holds its centre as its first point, so it needs at least one. Its radius
      // takes the size of k without the sign: 0.625 at k -3 gives 1.875.
      if (s.kind == ShapeKind::Circle) {
        s.centre = pts.front();
        s.radius = piece.radius * std::fabs(k);
      } else {
        s.runs.push_back(std::move(pts));
      }
      Add(s);
    }
  }

  // The value goes through Label with its own attributes, so a dimension with an empty text draws
  // its line alone.
  void Dim(const TJwwEntDim& d) {
    RenderShape s = Stroke(d.lin.att, "dim-line", true);
    s.runs.push_back({{d.lin.x1, d.lin.y1}, {d.lin.x2, d.lin.y2}});
    Add(s);
    Label(d.txt, "dim-value");
  }

  void Solid2(const TJwwEntSld2& p) {
    // Two points: a solid of no area, seen as a line in its colour.
    RenderShape s = Fill(p.att, p.Color, "solid");
    s.kind = ShapeKind::Lines;
    s.fill = false;
    s.runs.push_back({{p.x1, p.y1}, {p.x2, p.y2}});
    Add(s);
  }

  void Solid3(const TJwwEntSld3& p) {
    RenderShape s = Fill(p.att, p.Color, "solid");
    s.runs.push_back({{p.x1, p.y1}, {p.x2, p.y2}, {p.x3, p.y3}});
    Add(s);
  }

  void Solid4(const TJwwEntSld4& p) {
    RenderShape s = Fill(p.att, p.Color, "solid");
    s.runs.push_back({{p.x1, p.y1}, {p.x2, p.y2}, {p.x3, p.y3}, {p.x4, p.y4}});
    Add(s);
  }

  // "sc" a pie from the centre, "se" the part cut off by the chord.
  void SolidArc(const TJwwEntSldC& p, const char* role) {
    RenderShape s = Fill(p.att, p.Color, "solid");
    s.role += std::string(" ") + role;
    const double span = Span(p.sa, p.da);
    std::vector<RenderPoint> ring = EllipseRun(p.cx, p.cy, p.cr, p.he, p.ka, p.sa, span);
    // The centre after the arc makes the closing edges two radii; without it the chord closes the
    // outline. A whole ellipse gets no centre, which would add a spoke.
    if (span < 360.0 && std::string(role) == "sector") ring.push_back({p.cx, p.cy});
    s.runs.push_back(std::move(ring));
    Add(s);
  }

  void SolidRing(const TJwwEntSldD& p) {
    RenderShape s = Fill(p.att, p.Color, "solid ring");
    const double span = Span(p.sa, p.da);
    std::vector<RenderPoint> outer = EllipseRun(p.cx, p.cy, p.cr, p.he, p.ka, p.sa, span);
    std::vector<RenderPoint> inner = EllipseRun(p.cx, p.cy, p.ri, p.he, p.ka, p.sa, span);
    if (span < 360.0) {
      // Running the inner arc backwards makes one outline of the band: for radii 10 and 4 over 0
      // to 90 degrees it goes (10,0) to (0,10), then (0,4) to (4,0).
      outer.insert(outer.end(), inner.rbegin(), inner.rend());
      s.runs.push_back(std::move(outer));
    } else {
      s.runs.push_back(std::move(outer));  // the inner ring cuts the hole (even-odd)
      s.runs.push_back(std::move(inner));
    }
    Add(s);
  }

  const TJGdata& jg_;
  ShapeSink* sink_ = nullptr;
  // One past the last EntLine index already drawn as part of a polyline. Unless Restart clears it,
  // a second walk would leave those polylines out.
  int32_t polylineDoneUpTo_ = 0;
};

// Each indicated point as a small circle and its number below right of it:
// the value's baseline starts at point 4 and its text rises from there.
void IndicatedPoint(const TJwwIndPoint& p, int32_t k, double scale, ShapeSink& sink) {
  RenderShape ring;
  ring.kind = ShapeKind::Circle;
  ring.role = "ipoint";
  ring.rgb = kIndicatedRgb;
  ring.width = kPenWidth * scale;
  ring.centre = {p.x, p.y};
  ring.radius = kIndicatedRadius * scale;
  sink.Shape(ring);
  RenderShape label;
  label.kind = ShapeKind::Label;
  label.role = "ipoint-label";
  label.rgb = kIndicatedRgb;
  label.text = IntToText(k);
  // The drop includes the label's own height, so the text rising from its baseline stays below the
  // ring.
  label.centre = {p.x + 1.3 * kIndicatedRadius * scale,
                  p.y - (1.3 * kIndicatedRadius + kIndicatedLabel) * scale};
  label.size = kIndicatedLabel * scale;
  label.family = FontFamily(Text());
  sink.Shape(label);
}

// The entities one at a time, then the indicated points of an input file.
class DrawingSource : public ShapeSource {
 public:
  DrawingSource(const TJGdata& jg, const TJGdata* input, double scale)
      : builder_(jg), input_(input), scale_(scale), paper_(input ? scale : builder_.Scale(jg.CurLGrp)) {}

  void Restart() override {
    builder_.Restart();
    entity_ = 0, point_ = 1;
  }

  // True means that a step was taken, not that a shape was sent: a block still returns true.
  // Callers go on until false.
  bool Next(ShapeSink& sink) override {
    if (entity_ < builder_.Count()) {
      builder_.Entity(entity_++, sink);
      return true;
    }
    if (input_ == nullptr) return false;
    for (; point_ < static_cast<int32_t>(input_->IPoints.size()); ++point_) {
      const TJwwIndPoint& p = input_->IPoints[static_cast<size_t>(point_)];
      if (!p.flg) continue;
      // The return skips the loop's own increment, so the step to the next point happens here.
      // Unset points keep their numbers: with 1 and 3 set, the labels read 1 and 3.
      IndicatedPoint(p, point_++, scale_, sink);
      return true;
    }
    return false;
  }

  double PaperScale() const override { return paper_; }

 private:
  // Must stay declared before paper_, whose initialiser calls builder_.Scale; members are
  // initialised in the order of declaration.
  SceneBuilder builder_;
  const TJGdata* input_;
  double scale_;
  double paper_;
  int32_t entity_ = 0;
  // Starts at 1 because the index is also the number shown; element 0 of IPoints is not drawn.
  int32_t point_ = 1;
};

}  // namespace

std::unique_ptr<ShapeSource> ShapesOfDrawing(const TJGdata& jg) {
  // With no input the 1.0 is not used: the paper scale comes from the current layer group.
  return std::make_unique<DrawingSource>(jg, nullptr, 1.0);
}

std::unique_ptr<ShapeSource> ShapesOfDrawing(const TJGdata& jg, const TJGdata& input, double scale) {
  return std::make_unique<DrawingSource>(jg, &input, scale);
}

RenderScene SceneOfDrawing(const TJGdata& jg) {
  return CollectScene(*ShapesOfDrawing(jg));
}

void AddIndicatedPoints(RenderScene& scene, const TJGdata& input, double scale) {
  // A sink that appends to the caller's scene, so the points are made by the same code as in a
  // walk. What the scene already holds is left alone.
  struct Keep : ShapeSink {
    RenderScene& scene;
    explicit Keep(RenderScene& s) : scene(s) {}
    void Shape(const RenderShape& s) override { scene.shapes.push_back(s); }
  } keep(scene);
  for (int32_t k = 1; k < static_cast<int32_t>(input.IPoints.size()); ++k) {
    const TJwwIndPoint& p = input.IPoints[static_cast<size_t>(k)];
    if (p.flg) IndicatedPoint(p, k, scale, keep);
  }
}

}  // namespace kz28
