// The SVG written in pieces as the shapes come, never held whole.
#include "kz28/scene/SvgWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

#include "kz28/platform/Platform.h"
#include "kz28/scene/SceneFrame.h"
#include "kz28/scene/internal/RenderStyle.h"

namespace kz28 {

using namespace detail;

namespace {

// The shortest of a number's fixed four decimals; a number past any drawing
// keeps its magnitude, not its digits.
void AppendNum(std::string& out, double v) {
  // Infinity and NaN have no form as an SVG number, so 0 stands in and the attribute stays
  // readable.
  if (!std::isfinite(v)) {
    out += '0';
    return;
  }
  char buf[64];
  // Fixed notation of a value such as 1e300 needs over 300 digits and would not fit the buffer, so
  // large values go out with ten significant digits and an exponent where needed.
  if (std::fabs(v) >= 1e12) {
    out.append(buf, std::to_chars(buf, std::end(buf), v, std::chars_format::general, 10).ptr);
    return;
  }
  // 12.5 becomes 12.5000 and is cut back to 12.5. The loop stops at the point, so the zeros of
  // 100.0000 before it survive and only the bare point is left to drop.
  char* end = std::to_chars(buf, std::end(buf), v, std::chars_format::fixed, 4).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  // A small negative such as -0.00001 rounds to -0.0000 and is trimmed to -0, which is written as
  // plain 0.
  if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') {
    out += '0';
    return;
  }
  out.append(buf, end);
}

std::string Num(double v) {
  std::string s;
  AppendNum(s, v);
  return s;
}

// Maps drawing coordinates into the picture: shifted to the margin, y down.
struct Fit {
  // For a box from (0, 0) to (100, 50) with margin 8, the point (0, 0) lands at (8, 58) and (100,
  // 50) at (108, 8).
  double minX = 0, maxY = 0, margin = 0;
  double X(double x) const { return x - minX + margin; }
  double Y(double y) const { return maxY - y + margin; }
};

// Appends the elements to the piece it is given, so that a picture can go
// out in pieces.
class SvgOut {
 public:
  // Both the fit and the string are held by reference or pointer and must outlive this object.
  SvgOut(const Fit& fit, std::string& out) : fit_(fit), out_(&out) {}

  void Raw(std::string_view s) { *out_ += s; }

  void Attr(const char* name, std::string_view value) {
    std::string& out = *out_;
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
  }

  void NumAttr(const char* name, double v) {
    std::string& out = *out_;
    out += ' ';
    out += name;
    out += "=\"";
    AppendNum(out, v);
    out += '"';
  }

  void Shape(const RenderShape& s) {
    switch (s.kind) {
      case ShapeKind::Lines:
      case ShapeKind::Area:
        Path(s);
        break;
      case ShapeKind::Circle:
        Circle(s);
        break;
      case ShapeKind::Label:
        Label(s);
        break;
    }
  }

 private:
  void Open(const char* tag, const RenderShape& s) {
    *out_ += '<';
    *out_ += tag;
    Attr("class", s.role);
    if (s.attr != 0) Attr("data-attr", std::to_string(s.attr));
  }

  void Paint(const RenderShape& s) {
    const std::string colour = ColourHex(s.rgb);
    // Lines stay unfilled even when fill is set, since SVG would otherwise close and fill an open
    // run.
    const bool filled = s.fill && s.kind != ShapeKind::Lines;
    Attr("fill", filled ? colour : "none");
    // With even-odd filling a ring inside another cuts a hole whichever way round the two are
    // drawn.
    if (filled && s.kind == ShapeKind::Area) Attr("fill-rule", "evenodd");
    Attr("stroke", colour);
    NumAttr("stroke-width", s.width);
    if (!s.dash.empty()) {
      std::string& out = *out_;
      out += " stroke-dasharray=\"";
      for (size_t i = 0; i < s.dash.size(); ++i) {
        if (i > 0) out += ' ';
        AppendNum(out, s.dash[i]);
      }
      out += '"';
    }
  }

  void Path(const RenderShape& s) {
    Open("path", s);
    std::string& out = *out_;
    out += " d=\"";
    // Spans all runs, so that a space separates the commands of one run from the next but none
    // comes before the first.
    bool first = true;
    for (const auto& run : s.runs) {
      for (size_t i = 0; i < run.size(); ++i) {
        if (!first) out += ' ';
        first = false;
        out += i == 0 ? "M " : "L ";
        AppendNum(out, fit_.X(run[i].x));
        out += ' ';
        AppendNum(out, fit_.Y(run[i].y));
      }
      // An empty run has written no M, so there is nothing for a Z to close.
      if (s.kind == ShapeKind::Area && !run.empty()) out += " Z";
    }
    out += '"';
    Paint(s);
    out += "/>\n";
  }

  void Circle(const RenderShape& s) {
    Open("circle", s);
    NumAttr("cx", fit_.X(s.centre.x));
    NumAttr("cy", fit_.Y(s.centre.y));
    NumAttr("r", s.radius);
    Paint(s);
    *out_ += "/>\n";
  }

  void Label(const RenderShape& s) {
    // Formatted once and used twice: the rotation must turn about exactly the written baseline
    // start, or the text would shift.
    const std::string x = Num(fit_.X(s.centre.x)), y = Num(fit_.Y(s.centre.y));
    Open("text", s);
    Attr("x", x);
    Attr("y", y);
    // Counter-clockwise in the drawing is clockwise once y points down.
    if (s.angle != 0) Attr("transform", "rotate(" + Num(-s.angle) + ' ' + x + ' ' + y + ')');
    NumAttr("font-size", s.size);
    Attr("font-family", s.family);
    // Zero leaves out both attributes, and the font's own advance applies.
    if (s.length > 0) {
      NumAttr("textLength", s.length);
      Attr("lengthAdjust", "spacingAndGlyphs");
    }
    // Text gets a fill and no stroke, so it does not go through Paint.
    Attr("fill", ColourHex(s.rgb));
    Attr("xml:space", "preserve");
    *out_ += '>';
    *out_ += XmlEscape(s.text);
    *out_ += "</text>\n";
  }

  const Fit& fit_;
  std::string* out_;
};

// Writes each shape that the frame placed.
class PlacedShapes : public ShapeSink {
 public:
  explicit PlacedShapes(SvgOut& svg) : svg_(svg) {}
  void Shape(const RenderShape& s) override {
    double a, b, c, d;
    // This is the same test FrameBox::Add makes, so the shapes written are those the frame was
    // grown from. The four corners themselves are not needed here.
    if (ShapeBounds(s, a, b, c, d)) svg_.Shape(s);
  }

 private:
  SvgOut& svg_;
};

class FrameShapes : public ShapeSink {
 public:
  FrameBox box;
  void Shape(const RenderShape& s) override { box.Add(s); }
};

// Walks the source once from start to end and leaves it there, so it has to be restarted before
// its shapes are written.
SceneFrame FrameOf(ShapeSource& shapes) {
  FrameShapes frame;
  shapes.Restart();
  while (shapes.Next(frame)) {
  }
  return frame.box.Frame(shapes.PaperScale());
}

}  // namespace

// Works on UTF-16 units and converts to UTF-8 at the end, once broken surrogates have been
// replaced.
std::string XmlEscape(const Text& s) {
  static constexpr std::pair<char16_t, std::u16string_view> kEntities[] = {
      {u'&', u"&amp;"}, {u'<', u"&lt;"}, {u'>', u"&gt;"}, {u'"', u"&quot;"}, {u'\'', u"&apos;"}};
  Text out;
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    // A high half followed by a low half is copied as one pair, and i++ steps over the second unit
    // so that it is not then taken for a lone one.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      out.append(s, i++, 2);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out += u'\uFFFD';  // a lone surrogate
    } else if (c < 0x20 && c != u'\t') {
      // XML 1.0 cannot hold control characters.
    } else if (c == 0xFFFE || c == 0xFFFF) {
      out += u'\uFFFD';  // not characters
    } else {
      const auto e =
          std::find_if(std::begin(kEntities), std::end(kEntities), [c](auto& m) { return m.first == c; });
      if (e != std::end(kEntities)) {
        out += e->second;
      } else {
        out += c;
      }
    }
  }
  return TextToUtf8(out);
}

// The whole source is walked here, because the size and viewBox at the head of the picture depend
// on every shape. A source must therefore give the same shapes on the second walk.
SvgPieces::SvgPieces(ShapeSource& shapes) : shapes_(shapes), frame_(FrameOf(shapes)) {}

// Appends to piece and does not clear it. The call that writes the closing tag still returns 1; 0
// comes only from calls after it, which add nothing.
int SvgPieces::Next(std::string& piece) {
  if (state_ == State::Done) return 0;
  const Fit fit{frame_.minX, frame_.maxY, frame_.margin};
  SvgOut svg(fit, piece);
  // Counted from the piece's length on entry, so a caller that keeps appending to one string still
  // gets new content each time. The limit is checked between entities, so a piece can run past it
  // by the last entity's shapes.
  const size_t until = piece.size() + kBytes;
  if (state_ == State::Head) {
    const double paper =
        std::isfinite(shapes_.PaperScale()) && shapes_.PaperScale() > 0 ? shapes_.PaperScale() : 1.0;
    const double w = frame_.Width(), h = frame_.Height();
    svg.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg");
    svg.Attr("xmlns", "http://www.w3.org/2000/svg");
    // The printed size is in paper millimetres while the viewBox stays in drawing millimetres, so
    // coordinates need no scaling: a frame 410 wide at 1:50 prints 8.2 mm wide.
    svg.Attr("width", Num(w / paper) + "mm");
    svg.Attr("height", Num(h / paper) + "mm");
    svg.Attr("viewBox", "0 0 " + Num(w) + ' ' + Num(h));
    svg.Raw(">\n<rect");
    svg.Attr("class", "paper");
    svg.NumAttr("width", w);
    svg.NumAttr("height", h);
    svg.Attr("fill", "#ffffff");
    svg.Raw("/>\n");
    // Growing the frame left the source at its end; without this the picture would have no shapes.
    shapes_.Restart();
    state_ = State::Shapes;
  }
  PlacedShapes placed(svg);
  while (piece.size() < until) {
    if (!shapes_.Next(placed)) {
      svg.Raw("</svg>\n");
      state_ = State::Done;
      break;
    }
  }
  return 1;
}

std::string SceneToSvg(const RenderScene& scene) {
  SceneShapes shapes(scene);
  SvgPieces svg(shapes);
  std::string out;
  // The same string is passed each time, so the pieces join up into the whole picture.
  while (svg.Next(out)) {
  }
  return out;
}

}  // namespace kz28
