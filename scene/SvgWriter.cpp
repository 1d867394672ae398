/*
 * Writes a scene as one SVG string. SceneToSvg takes the box, margin and list of placeable shapes
 * from FrameScene, writes the header and a white sheet, then passes the shapes one by one to
 * SvgOut, which appends an element for each to its string. Coordinates go through Fit, which moves
 * the box to the margin and turns y over, and then through Num, so that numbers have one compact
 * form. Label text passes through XmlEscape before it reaches the output.
 */
#include "kz28/scene/SvgWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

#include "kz28/platform/Platform.h"
#include "kz28/scene/RenderStyle.h"
#include "kz28/scene/SceneFrame.h"

namespace kz28 {
namespace {

// Formats a number with at most four decimals and always a point, since to_chars ignores the
// locale. A value that is not finite becomes 0, as SVG has no notation for it.
std::string Num(double v) {
  if (!std::isfinite(v)) return "0";
  char buf[64];
  if (std::fabs(v) >= 1e12) {  // beyond any drawing: keep the magnitude, not the digits
    return std::string(buf, std::to_chars(buf, std::end(buf), v, std::chars_format::general, 10).ptr);
  }
  std::string s(buf, std::to_chars(buf, std::end(buf), v, std::chars_format::fixed, 4).ptr);
  // Four decimals are always written, so trimming stops at the point at the latest: 1.5000 gives
  // 1.5, and 2.0000 gives "2.", which then loses its point.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.00001 rounds to -0.0000 and is trimmed to -0.
  return s == "-0" ? "0" : s;
}

// Maps drawing coordinates into the picture: shifted to the margin, y down.
struct Fit {
  double minX = 0, maxY = 0, margin = 0;
  double X(double x) const { return x - minX + margin; }
  // With maxY 100 and margin 13, y = 100 lands at 13 and y = 0 at 113.
  double Y(double y) const { return maxY - y + margin; }
};

class SvgOut {
 public:
  explicit SvgOut(const Fit& fit) : fit_(fit) {}
  std::string out;

  void Attr(const char* name, const std::string& value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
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
    out += '<';
    out += tag;
    Attr("class", s.role);
    if (s.attr != 0) Attr("data-attr", std::to_string(s.attr));
  }

  void Paint(const RenderShape& s) {
    const std::string colour = ColourHex(s.rgb);
    // Lines are never filled, and "none" has to be written out because SVG fills a path black by
    // default.
    const bool filled = s.fill && s.kind != ShapeKind::Lines;
    Attr("fill", filled ? colour : "none");
    // With even-odd filling a run inside another cuts a hole, whichever way either of them winds.
    if (filled && s.kind == ShapeKind::Area) Attr("fill-rule", "evenodd");
    Attr("stroke", colour);
    Attr("stroke-width", Num(s.width));
    if (!s.dash.empty()) {
      std::string d;
      for (double v : s.dash) {
        if (!d.empty()) d += ' ';
        d += Num(v);
      }
      Attr("stroke-dasharray", d);
    }
  }

  // All runs go into one path element, so the fill rule sees outlines and holes together. Each run
  // starts with its own M, and only areas are closed with Z.
  void Path(const RenderShape& s) {
    std::string d;
    for (const auto& run : s.runs) {
      for (size_t i = 0; i < run.size(); ++i) {
        if (!d.empty()) d += ' ';
        d += i == 0 ? "M " : "L ";
        d += Num(fit_.X(run[i].x));
        d += ' ';
        d += Num(fit_.Y(run[i].y));
      }
      if (s.kind == ShapeKind::Area && !run.empty()) d += " Z";
    }
    Open("path", s);
    Attr("d", d);
    Paint(s);
    out += "/>\n";
  }

  void Circle(const RenderShape& s) {
    Open("circle", s);
    Attr("cx", Num(fit_.X(s.centre.x)));
    Attr("cy", Num(fit_.Y(s.centre.y)));
    Attr("r", Num(s.radius));
    Paint(s);
    out += "/>\n";
  }

  void Label(const RenderShape& s) {
    // The same strings serve as position and as centre of rotation, so the text turns about its
    // own anchor point.
    const std::string x = Num(fit_.X(s.centre.x)), y = Num(fit_.Y(s.centre.y));
    Open("text", s);
    Attr("x", x);
    Attr("y", y);
    // Counter-clockwise in the drawing is clockwise once y points down.
    if (s.angle != 0) Attr("transform", "rotate(" + Num(-s.angle) + ' ' + x + ' ' + y + ')');
    Attr("font-size", Num(s.size));
    Attr("font-family", s.family);
    // A known length makes the viewer stretch or squeeze glyphs and gaps to fit it, whatever font
    // it really uses.
    if (s.length > 0) {
      Attr("textLength", Num(s.length));
      Attr("lengthAdjust", "spacingAndGlyphs");
    }
    Attr("fill", ColourHex(s.rgb));
    // Without this, runs of blanks in the text would collapse into one.
    Attr("xml:space", "preserve");
    out += '>';
    out += XmlEscape(s.text);
    out += "</text>\n";
  }

  // Held by reference, so the Fit must outlive this writer.
  const Fit& fit_;
};

}  // namespace

std::string XmlEscape(const Text& s) {
  static constexpr std::pair<char16_t, std::u16string_view> kEntities[] = {
      {u'&', u"&amp;"}, {u'<', u"&lt;"}, {u'>', u"&gt;"}, {u'"', u"&quot;"}, {u'\'', u"&apos;"}};
  Text out;
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Copies both halves; i++ passes the index of the high one, and together with the loop's
      // step skips the low one.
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

std::string SceneToSvg(const RenderScene& scene) {
  const SceneFrame frame = FrameScene(scene);
  const double paper = std::isfinite(scene.paperScale) && scene.paperScale > 0 ? scene.paperScale : 1.0;
  Fit fit{frame.minX, frame.maxY, frame.margin};
  const double w = frame.Width(), h = frame.Height();

  SvgOut svg(fit);
  svg.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg";
  svg.Attr("xmlns", "http://www.w3.org/2000/svg");
  // The size in millimetres is divided by the paper scale while the viewBox keeps drawing units:
  // at scale 100 a frame 42000 wide becomes 420mm.
  svg.Attr("width", Num(w / paper) + "mm");
  svg.Attr("height", Num(h / paper) + "mm");
  svg.Attr("viewBox", "0 0 " + Num(w) + ' ' + Num(h));
  svg.out += ">\n<rect";
  svg.Attr("class", "paper");
  svg.Attr("width", Num(w));
  svg.Attr("height", Num(h));
  svg.Attr("fill", "#ffffff");
  svg.out += "/>\n";
  // Shapes follow the white sheet in scene order, so later ones cover earlier ones.
  for (const RenderShape* s : frame.drawn) svg.Shape(*s);
  svg.out += "</svg>\n";
  return svg.out;
}

}  // namespace kz28
