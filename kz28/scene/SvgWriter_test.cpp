// The picture written a piece at a time is byte for byte the one written from
// the held scene, which the preview and its tests see: the walk of the shapes
// starts over cleanly for the second pass, and no piece is the whole picture.
#include "kz28/scene/SvgWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kz28/scene/AnswerScene.h"
#include "kz28/scene/DrawingScene.h"

namespace kz28 {
namespace {

// Every kind of entity, polylines among them (drawn with the first line of
// their group), often enough for several pieces.
std::string ManyEntities(int times) {
  const std::string kinds =
      "lc2\r\nlt2\r\n0 0 100 0\r\n"
      "pl\r\n0 20 10 20\r\n10 20 10 30\r\n30 30 40 40\r\n#\r\n"
      "lc3\r\nci 50 50 5\r\nci 50 50 5 0 90 0.5 30\r\n"
      "pt 70 70\r\npt 80 80 2 90 6\r\npt 90 80 1 0 8\r\npt 95 80 1 0 7\r\n"
      "z3\r\nch 0 -20 10 0 \"a<b & c\r\n"
      "msg\r\n0 -40 100 -40\r\ncs 40 -35 10 0 \"100\r\n"
      "lc10 255\r\nsl 0 -60 10 -60 10 -50 0 -50\r\nsl 20 -60 30 -60 25 -50\r\n"
      "sc 0 0 5 1 0 0 90 0\r\nse 0 0 5 0.5 10 0 0 0\r\nsg 0 0 5 1 0 10 350 2\r\nso 0 0 5 1 0 0 0 2\r\n";
  std::string all = "hs 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nhp1 0 0\r\nhp3 100 10\r\n";
  for (int i = 0; i < times; ++i) all += kinds;
  return all;
}

std::vector<std::string> Pieces(ShapeSource& shapes) {
  SvgPieces svg(shapes);
  std::vector<std::string> pieces;
  std::string piece;
  while (svg.Next(piece)) {
    pieces.push_back(piece);
    piece.clear();
  }
  EXPECT_EQ(svg.Next(piece), 0) << "a complete picture has no more pieces";
  EXPECT_TRUE(piece.empty());
  return pieces;
}

std::string Joined(const std::vector<std::string>& pieces) {
  std::string all;
  for (const std::string& p : pieces) all += p;
  return all;
}

TEST(SvgPieces, AreThePictureOfTheHeldSceneInPiecesOfBoundedSize) {
  TJGdata jg;
  jg.OpenTempBytes(ManyEntities(250));
  const std::string held = SceneToSvg(SceneOfAnswer(jg, jg));
  ASSERT_GT(held.size(), 3 * SvgPieces::kBytes);
  EXPECT_EQ(held.compare(held.size() - 7, 7, "</svg>\n"), 0);

  const std::unique_ptr<ShapeSource> shapes = ShapesOfAnswer(jg, jg);
  const std::vector<std::string> pieces = Pieces(*shapes);
  EXPECT_EQ(Joined(pieces), held);
  ASSERT_GE(pieces.size(), 3u);
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    EXPECT_GE(pieces[i].size(), SvgPieces::kBytes) << i;
    EXPECT_LT(pieces[i].size(), SvgPieces::kBytes + 16384)
        << i;  // a piece ends after the shape that fills it
  }

  // Without indicated points, and a source walked again from the start.
  const std::unique_ptr<ShapeSource> drawing = ShapesOfDrawing(jg);
  const std::string once = Joined(Pieces(*drawing));
  EXPECT_EQ(once, SceneToSvg(SceneOfDrawing(jg)));
  EXPECT_EQ(Joined(Pieces(*drawing)), once);
}

TEST(SvgPieces, NothingToDrawIsStillOneCompletePicture) {
  TJGdata jg;
  jg.OpenTempBytes("hq\r\n");
  const std::unique_ptr<ShapeSource> shapes = ShapesOfDrawing(jg);
  const std::vector<std::string> pieces = Pieces(*shapes);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0], SceneToSvg(SceneOfDrawing(jg)));
  EXPECT_NE(pieces[0].find("class=\"paper\""), std::string::npos);
}

// Drawing millimetres land in the picture shifted by the frame and its
// margin, y turned down, and the picture prints at the paper scale.
TEST(SceneToSvg, PlacesTheDrawingInThePictureUpsideDownAndPrintsItAtThePaperScale) {
  RenderShape line;
  line.runs.push_back({{0, 0}, {100, 50}});
  RenderShape circle;
  circle.kind = ShapeKind::Circle;
  circle.centre = {10, 20};
  circle.radius = 5;
  RenderShape label;
  label.kind = ShapeKind::Label;
  label.text = u"A";
  label.angle = 90;
  label.size = 2;
  label.length = 10;
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    RenderShape shape;
    double paper;
    std::vector<std::string> has;
  } cases[] = {
      // 100 x 50 and a margin of 8 all round.
      {line, 1, {"width=\"116mm\" height=\"66mm\" viewBox=\"0 0 116 66\"", " d=\"M 8 58 L 108 8\""}},
      {line, kNaN, {"width=\"116mm\" height=\"66mm\" viewBox=\"0 0 116 66\"", " d=\"M 8 58 L 108 8\""}},
      // At 1:50 the margin is 155 drawing millimetres and the print a fiftieth.
      {line, 50, {"width=\"8.2mm\" height=\"7.2mm\" viewBox=\"0 0 410 360\"", " d=\"M 155 205 L 255 155\""}},
      // A box from (5, 15) to (15, 25) and a margin of 3.5.
      {circle, 1, {"viewBox=\"0 0 17 17\"", " cx=\"8.5\" cy=\"8.5\" r=\"5\""}},
      // Upright from the origin, its box from (-2, 0) to (0, 10); counter-clockwise
      // in the drawing is clockwise in the picture.
      {label, 1, {"viewBox=\"0 0 9 17\"", " x=\"5.5\" y=\"13.5\" transform=\"rotate(-90 5.5 13.5)\""}},
  };
  for (const auto& c : cases) {
    RenderScene scene;
    scene.shapes.push_back(c.shape);
    scene.paperScale = c.paper;
    const std::string svg = SceneToSvg(scene);
    for (const std::string& want : c.has) EXPECT_NE(svg.find(want), std::string::npos) << want << "\n" << svg;
  }
}

}  // namespace
}  // namespace kz28
