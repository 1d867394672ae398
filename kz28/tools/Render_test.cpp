// jwc-tool render: a command file with one entity of every kind, drawn and
// checked element by element (positions after the y flip, colours, shapes,
// dash patterns, sizes, escaping), plus its usage and file errors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "kz28/scene/SvgWriter.h"
#include "kz28/tools/JwcTool.h"

namespace kz28 {
namespace {

namespace fs = std::filesystem;

struct Element {
  std::string tag;
  std::map<std::string, std::string> attrs;
  std::string content;  // of a text element, as written (escaped)
  const std::string& operator[](const std::string& name) const {
    static const std::string none;
    auto it = attrs.find(name);
    return it == attrs.end() ? none : it->second;
  }
  double Num(const std::string& name) const { return std::stod((*this)[name]); }
};

// The start tags of an SVG with their attributes; enough XML for our writer.
std::vector<Element> Elements(const std::string& svg) {
  std::vector<Element> out;
  size_t p = 0;
  while ((p = svg.find('<', p)) != std::string::npos) {
    ++p;
    if (svg[p] == '?' || svg[p] == '/') continue;
    Element e;
    while (p < svg.size() && svg[p] != ' ' && svg[p] != '>' && svg[p] != '/') e.tag += svg[p++];
    for (;;) {
      while (svg[p] == ' ' || svg[p] == '\n') ++p;
      if (svg[p] == '>' || svg[p] == '/') break;
      const size_t eq = svg.find('=', p);
      const std::string name = svg.substr(p, eq - p);
      const size_t end = svg.find('"', eq + 2);
      e.attrs[name] = svg.substr(eq + 2, end - eq - 2);
      p = end + 1;
    }
    if (e.tag == "text") {
      const size_t start = svg.find('>', p) + 1;
      e.content = svg.substr(start, svg.find("</text>", start) - start);
    }
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<Element> WithClass(const std::vector<Element>& els, const std::string& cls) {
  std::vector<Element> out;
  for (const Element& e : els) {
    if (e["class"] == cls) out.push_back(e);
  }
  return out;
}

struct XY {
  double x, y;
};

std::vector<XY> PathPoints(const std::string& d) {
  std::vector<XY> pts;
  std::istringstream in(d);
  std::string tok;
  std::vector<double> nums;
  while (in >> tok) {
    if (tok == "M" || tok == "L" || tok == "Z") continue;
    nums.push_back(std::stod(tok));
  }
  for (size_t i = 0; i + 1 < nums.size(); i += 2) pts.push_back({nums[i], nums[i + 1]});
  return pts;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("kz28-render-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  int Run(std::vector<std::string> args) const {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return RunRender(static_cast<int>(argv.size()), argv.data());
  }

  // Renders FILE to out.svg with the extra arguments and returns the SVG.
  std::string Render(const std::string& file, std::vector<std::string> extra = {}) const {
    std::vector<std::string> args = {Path(file), "-o", Path("out.svg")};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(Run(args), 0);
    std::string svg = Read(Path("out.svg"));
    if (svg.rfind("\xEF\xBB\xBF", 0) == 0) svg.erase(0, 3);
    return svg;
  }

  fs::path dir_;
};

// A tool's answer with one entity of every kind, in UTF-8 with a BOM.
const char kEverything[] =
    "\xEF\xBB\xBF"
    "lg0\r\nly0\r\nlc2\r\nlt1\r\n"
    "0 0 100 0\r\n"
    "lc3\r\nlt2\r\n"
    "0 10 100 10\r\n"
    "lt1\r\nlc102\r\n"
    "pl\r\n0 20 10 20\r\n10 20 10 30\r\n#\r\n"
    "ci 50 50 5\r\n"
    "ci 50 50 5 0 90 0.5 30\r\n"
    "pn6\r\n"
    "pt 70 70\r\n"
    "pt 80 80 2 90 6\r\n"
    "pt 90 80 1 0 2\r\n"
    "pt 95 80 1 0 7\r\n"
    "pt 98 80 1 45 10\r\n"
    "lc5\r\ncn3\r\nz3\r\n"
    "ch 0 -20 10 0 \"a<b & \"c\" 'd'\r\n"
    "cn\"$ＭＳ 明朝\r\n"
    "cn0 4 5 0 6\r\n"
    "cs 0 -30 0 10 \"縦書き\r\n"
    "cn3\r\n"
    "msg\r\n0 -40 100 -40\r\ncs 40 -35 10 0 \"100\r\n"
    "lc10 255\r\n"
    "sl 0 -60 10 -60 10 -50 0 -50\r\n"
    "lc2\r\n"
    "sl 20 -60 30 -60 25 -50\r\n"
    "xyz 1 2 3 4 5\r\n"
    "hq\r\n";

// What the host wrote before the tool ran: scale 2 in layer group 0, style 3
// as W 4, H 6, D 1 in colour 4, and the four indicated points.
const char kHostInput[] =
    "hs 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
    "hcw 2 2.5 4 4 5 6 7 8 9 10\r\n"
    "hch 2 2.5 6 4 5 6 7 8 9 10\r\n"
    "hcd 0 0 1 0.5 0.5 0.5 0.5 0.5 0.5 0.5\r\n"
    "hcc 1 1 4 2 2 2 2 2 2 2\r\n"
    "lg0\r\nly0\r\nlc2\r\nlt1\r\ncn3\r\n"
    "hp1 0 0\r\nhp2 100 0\r\nhp3 100 10\r\nhp4 40 -35\r\n";

// Drawing coordinates of the picture, found from the first line (0,0)-(100,0):
// x shifts, y flips.
struct Flip {
  double ox, oy;
  explicit Flip(const Element& firstLine) {
    const std::vector<XY> p = PathPoints(firstLine["d"]);
    ox = p[0].x, oy = p[0].y;
  }
  XY operator()(double x, double y) const { return {x + ox, oy - y}; }
};

#define EXPECT_AT(actual, flip, X, Y)             \
  do {                                            \
    const XY want_ = (flip)(X, Y);                \
    EXPECT_NEAR((actual).x, want_.x, 1e-3) << #X; \
    EXPECT_NEAR((actual).y, want_.y, 1e-3) << #Y; \
  } while (0)

TEST_F(RenderTest, LinesPolylinesAndCurvesInTheirColoursAndLineTypes) {
  Write("cmd.txt", kEverything);
  const std::vector<Element> els = Elements(Render("cmd.txt"));
  ASSERT_EQ(els[0].tag, "svg");
  EXPECT_EQ(els[1]["class"], "paper");

  const std::vector<Element> lines = WithClass(els, "line");
  ASSERT_EQ(lines.size(), 2u);
  const Flip at(lines[0]);
  const std::vector<XY> a = PathPoints(lines[0]["d"]), b = PathPoints(lines[1]["d"]);
  EXPECT_AT(a[1], at, 100, 0);
  EXPECT_AT(b[0], at, 0, 10);  // above the first line: a smaller y in the picture
  EXPECT_LT(b[0].y, a[0].y);
  EXPECT_EQ(lines[0]["stroke"], "#000000");  // colour 2 on white
  EXPECT_EQ(lines[0]["stroke-dasharray"], "");
  EXPECT_EQ(lines[1]["stroke"], "#00c000");  // colour 3
  EXPECT_EQ(lines[1]["stroke-dasharray"], "2.5 1");
  // The drawing fits inside the picture with a margin: x from 0 to 100 and
  // y from -60 (the solids) up to 80 (the markers).
  double vx, vy, vw, vh;
  std::istringstream(els[0]["viewBox"]) >> vx >> vy >> vw >> vh;
  EXPECT_GT(a[0].x, 1);
  EXPECT_LT(a[1].x, vw - 1);
  EXPECT_GT(at(0, 81.25).y, 1);
  EXPECT_LT(at(0, -60).y, vh - 1);
  EXPECT_EQ(els[0]["width"], els[0]["viewBox"].substr(4, els[0]["viewBox"].find(' ', 4) - 4) + "mm");

  // One path for the whole polyline group, chained.
  const std::vector<Element> poly = WithClass(els, "polyline");
  ASSERT_EQ(poly.size(), 1u);
  EXPECT_EQ(poly[0]["stroke"], "#ff0000");  // colour 102
  const std::vector<XY> pp = PathPoints(poly[0]["d"]);
  ASSERT_EQ(pp.size(), 3u);
  EXPECT_AT(pp[0], at, 0, 20);
  EXPECT_AT(pp[1], at, 10, 20);
  EXPECT_AT(pp[2], at, 10, 30);
  EXPECT_EQ(poly[0]["d"].find('Z'), std::string::npos);

  const std::vector<Element> circ = WithClass(els, "circle");
  ASSERT_EQ(circ.size(), 1u);
  EXPECT_AT((XY{circ[0].Num("cx"), circ[0].Num("cy")}), at, 50, 50);
  EXPECT_EQ(circ[0]["r"], "5");
  EXPECT_EQ(circ[0]["fill"], "none");

  // Arc from 0 to 90 degrees of an ellipse flattened to 0.5, tilted 30.
  const std::vector<XY> arc = PathPoints(WithClass(els, "arc")[0]["d"]);
  ASSERT_GE(arc.size(), 5u);
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  EXPECT_AT(arc.front(), at, 50 + 5 * c, 50 + 5 * s);
  EXPECT_AT(arc.back(), at, 50 - 2.5 * s, 50 + 2.5 * c);
}

TEST_F(RenderTest, PointsAndMarkersByCodeAtTheirMagnificationAndAngle) {
  Write("cmd.txt", kEverything);
  const std::vector<Element> els = Elements(Render("cmd.txt"));
  const Flip at(WithClass(els, "line")[0]);

  const Element pt = WithClass(els, "point")[0];
  EXPECT_EQ(pt.tag, "circle");
  EXPECT_EQ(pt["fill"], "#0000ff");  // point colour 6
  EXPECT_AT((XY{pt.Num("cx"), pt.Num("cy")}), at, 70, 70);

  // Filled triangle, magnification 2, angle 90: tip on the point, body 15
  // below it (behind the direction it points), 5 wide.
  const std::vector<Element> tri = WithClass(els, "mark m6");
  ASSERT_EQ(tri.size(), 1u);
  EXPECT_EQ(tri[0]["fill"], "#0000ff");
  const std::vector<XY> t = PathPoints(tri[0]["d"]);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_AT(t[0], at, 80, 80);
  EXPECT_AT(t[1], at, 77.5, 65);
  EXPECT_AT(t[2], at, 82.5, 65);
  EXPECT_NE(tri[0]["d"].find('Z'), std::string::npos);

  const Element sq = WithClass(els, "mark m2")[0];  // open square around the point
  EXPECT_EQ(sq["fill"], "none");
  const std::vector<XY> q = PathPoints(sq["d"]);
  ASSERT_EQ(q.size(), 4u);
  EXPECT_AT(q[0], at, 90 - 0.625, 80 - 0.625);
  EXPECT_AT(q[2], at, 90 + 0.625, 80 + 0.625);

  const Element disc = WithClass(els, "mark m7")[0];  // filled circle
  EXPECT_EQ(disc.tag, "circle");
  EXPECT_EQ(disc["fill"], "#0000ff");
  EXPECT_AT((XY{disc.Num("cx"), disc.Num("cy")}), at, 95, 80);

  // Slash at 45 degrees turns with its angle: vertical across the point.
  const std::vector<XY> sl = PathPoints(WithClass(els, "mark m10")[0]["d"]);
  ASSERT_EQ(sl.size(), 2u);
  EXPECT_AT(sl[0], at, 98, 80 - 1.25);
  EXPECT_AT(sl[1], at, 98, 80 + 1.25);
  EXPECT_EQ(WithClass(els, "mark m10")[0]["fill"], "none");
}

TEST_F(RenderTest, TextsAtTheirStyleSizeDirectionAndEscaped) {
  Write("cmd.txt", kEverything);
  const std::string svg = Render("cmd.txt");
  const std::vector<Element> els = Elements(svg);
  const Flip at(WithClass(els, "line")[0]);

  const std::vector<Element> texts = WithClass(els, "text");
  ASSERT_EQ(texts.size(), 2u);
  // Markup characters of the text become entities; nothing else changes.
  EXPECT_EQ(texts[0].content, "a&lt;b &amp; &quot;c&quot; &apos;d&apos;");
  EXPECT_EQ(svg.find("a<b"), std::string::npos);
  EXPECT_AT((XY{texts[0].Num("x"), texts[0].Num("y")}), at, 0, -20);
  EXPECT_EQ(texts[0]["transform"], "");       // along x
  EXPECT_EQ(texts[0]["font-size"], "3");      // style 3 without the host's styles
  EXPECT_EQ(texts[0]["textLength"], "19.5");  // 13 half-width characters of 3 mm
  EXPECT_EQ(texts[0]["fill"], "#000000");     // style 3's colour 2
  EXPECT_EQ(texts[0]["data-attr"], "4");
  EXPECT_EQ(texts[0]["font-family"].rfind("IPAGothic", 0), 0u);

  // Free style W 4 H 5 in colour 6, reading upwards, in a mincho font.
  const Element& up = texts[1];
  EXPECT_EQ(up.content, "縦書き");
  EXPECT_EQ(up["font-size"], "5");
  EXPECT_EQ(up["textLength"], "12");
  EXPECT_EQ(up["fill"], "#0000ff");
  EXPECT_EQ(up["transform"], "rotate(-90 " + up["x"] + " " + up["y"] + ")");
  EXPECT_EQ(up["font-family"].rfind("IPAMincho", 0), 0u);

  // The dimension: its line and its value.
  const std::vector<XY> dl = PathPoints(WithClass(els, "dim-line")[0]["d"]);
  EXPECT_AT(dl[0], at, 0, -40);
  EXPECT_AT(dl[1], at, 100, -40);
  const Element value = WithClass(els, "dim-value")[0];
  EXPECT_EQ(value.content, "100");
  EXPECT_AT((XY{value.Num("x"), value.Num("y")}), at, 40, -35);
}

TEST_F(RenderTest, SolidsFilledInTheirColourAndUnknownCommandsSkipped) {
  Write("cmd.txt", kEverything);
  const std::vector<Element> els = Elements(Render("cmd.txt"));
  const std::vector<Element> solids = WithClass(els, "solid");
  ASSERT_EQ(solids.size(), 2u);
  EXPECT_EQ(solids[0]["fill"], "#ff0000");  // colour 10 with red 255
  EXPECT_EQ(PathPoints(solids[0]["d"]).size(), 4u);
  EXPECT_EQ(solids[1]["fill"], "#000000");
  EXPECT_EQ(PathPoints(solids[1]["d"]).size(), 3u);
  // Every entity above and nothing for the unknown command or "hq".
  EXPECT_EQ(els.size(), 2u + 2 + 1 + 1 + 1 + 1 + 4 + 2 + 2 + 2);
}

TEST_F(RenderTest, HostStylesScalesAndIndicatedPointsFromTheInputFile) {
  Write("cmd.txt", kEverything);
  Write("host.txt", kHostInput);
  const std::vector<Element> els = Elements(Render("cmd.txt", {"--points", Path("host.txt")}));
  const Flip at(WithClass(els, "line")[0]);

  // Style 3 of the host, layer group 0 at scale 2.
  const Element text = WithClass(els, "text")[0];
  EXPECT_EQ(text["font-size"], "12");
  EXPECT_EQ(text["textLength"], "64");  // (13 * (2 + 0.5) - 0.5) * 2
  EXPECT_EQ(text["fill"], "#c0c000");   // colour 4 of style 3 is (192, 192, 0)
  EXPECT_EQ(WithClass(els, "line")[1]["stroke-dasharray"], "5 2");
  const std::vector<XY> t = PathPoints(WithClass(els, "mark m6")[0]["d"]);
  EXPECT_AT(t[1], at, 75, 50);  // magnification 2 at scale 2

  const std::vector<Element> pts = WithClass(els, "ipoint");
  const std::vector<Element> labels = WithClass(els, "ipoint-label");
  ASSERT_EQ(pts.size(), 4u);
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_AT((XY{pts[2].Num("cx"), pts[2].Num("cy")}), at, 100, 10);
  EXPECT_AT((XY{pts[3].Num("cx"), pts[3].Num("cy")}), at, 40, -35);
  EXPECT_EQ(labels[3].content, "4");

  // --scale overrides every layer group.
  const std::vector<Element> scaled =
      Elements(Render("cmd.txt", {"--points", Path("host.txt"), "--scale", "10"}));
  EXPECT_EQ(WithClass(scaled, "text")[0]["font-size"], "60");
}

// What the guide tells of the stand-in's texts: the size follows the scale of
// the text's own layer group (one group's scale set by input), the direction
// is taken as given, and the drawn length leaves out the spacing after the
// last character, half of it after a half-width one.
TEST_F(RenderTest, TextsTakeTheirGroupsScaleTheirDirectionAsGivenAndNoLastSpacing) {
  std::vector<std::string> in = {"--scale", "2",   "--scale", "1=10", "--style",
                                 "4",       "0,0", "0,0",     "0,0",  "0,0"};
  std::vector<char*> argv;
  for (std::string& a : in) argv.push_back(a.data());
  std::string host;
  ASSERT_EQ(InputBytes(static_cast<int>(argv.size()), argv.data(), host), 0);
  Write("host.txt", host);
  // Style 4: 4 by 4 mm, spacing 0.5, colour 2; the answer in UTF-8.
  Write("cmd.txt",
        "\xEF\xBB\xBF"
        "lg0\r\nlc5\r\ncn4\r\n"
        "ch 0 0 1 0 \"AB\r\n"
        "ch 0 0 -1 0 \"AB\r\n"
        "lg1\r\n"
        "ch 0 0 1 0 \"文字\r\n");
  const std::vector<Element> texts =
      WithClass(Elements(Render("cmd.txt", {"--points", Path("host.txt")})), "text");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]["font-size"], "8");
  EXPECT_EQ(texts[0]["textLength"], "8.5");  // (2 × (2 + 0.25) - 0.25) × 2
  EXPECT_EQ(texts[0]["fill"], "#000000");    // style 4's colour 2, not lc5
  EXPECT_EQ(texts[1]["transform"], "rotate(-180 " + texts[1]["x"] + " " + texts[1]["y"] + ")");
  EXPECT_EQ(texts[2]["font-size"], "40");   // layer group 1 at 1:10
  EXPECT_EQ(texts[2]["textLength"], "85");  // (2 × (4 + 0.5) - 0.5) × 10
}

TEST_F(RenderTest, UsageAndFileErrorsWriteNothing) {
  Write("cmd.txt", "0 0 1 1\r\n");
  const struct {
    std::vector<std::string> args;
    int rc;
  } cases[] = {
      {{}, 64},
      {{"cmd.txt", "cmd.txt"}, 64},
      {{"cmd.txt", "--scale", "0"}, 64},
      {{"cmd.txt", "--scale", "big"}, 64},
      {{"cmd.txt", "--bogus"}, 64},
      {{"cmd.txt", "-o"}, 64},
      {{"missing.txt"}, 66},
      {{"cmd.txt", "--points", "missing.txt"}, 66},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(a.find(".txt") != std::string::npos ? Path(a) : a);
    args.push_back("-o");
    args.push_back(Path("out.svg"));
    if (c.args.size() == 2 && c.args[1] == "-o") args.resize(2);
    EXPECT_EQ(Run(args), c.rc) << ::testing::PrintToString(c.args);
    EXPECT_FALSE(fs::exists(Path("out.svg"))) << ::testing::PrintToString(c.args);
  }
  EXPECT_EQ(Run({Path("cmd.txt"), "-o", Path("no/such/folder/out.svg")}), 73);
}

TEST_F(RenderTest, EmptyAndAbsurdFilesStillGiveAPicture) {
  // The answer to a run with nothing to draw, and numbers beyond any drawing.
  Write("empty.txt", "hq\r\n");
  const std::vector<Element> empty = Elements(Render("empty.txt"));
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty[1]["class"], "paper");

  Write("wild.txt",
        "1e400 0 0 0\r\nci 0 0 1e308 0 360 1 0\r\nci 0 0 5 nan 1e300 -1 0\r\npt 0 0 1e300 45 9\r\n"
        "cs 0 0 0 0 \"x\r\nsl 0 0 0 0 0 0 0 0\r\n0 0 10 10\r\n");
  const std::string svg = Render("wild.txt");
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

// What XML cannot hold: a lone surrogate stays one U+FFFD even where a
// dropped control character brought it next to another half.
TEST(XmlEscape, UnpairedSurrogatesNonCharactersAndControls) {
  const struct {
    Text in;
    std::string out;
  } cases[] = {
      {u"\U00020BB7", "\xF0\xA0\xAE\xB7"},
      {Text(1, char16_t(0xD842)) + u"x", "\xEF\xBF\xBDx"},
      {Text(1, char16_t(0xDFB7)), "\xEF\xBF\xBD"},
      {Text{char16_t(0xD842), u'\x01', char16_t(0xDFB7)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {u"\uFFFE\uFFFF\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {u"a\tb\r\nc", "a\tbc"},
      {u"<寸>", "&lt;\xE5\xAF\xB8&gt;"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlEscape(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace kz28
