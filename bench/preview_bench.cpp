// The dialog's preview on every change of a control, without the window:
// the checks, the construction into a scratch buffer, the answer's bytes
// read back, the scene, and the scene placed in a pane of 324 x 390 pixels.
// The painting itself is timed inside kz28.exe (its debugger output).
#include <benchmark/benchmark.h>

#include <string>

#include "kz28/app/Preview.h"
#include "kz28/platform/Platform.h"
#include "kz28/scene/SceneFrame.h"
#include "kz28/scene/ScenePaint.h"

namespace kz28 {
namespace {

class NoView : public TFormView {
 public:
  explicit NoView(Text folder) : folder_(std::move(folder)) {}
  Text ExecutableFolder() override { return folder_; }
  void ShowMessage(const Text&) override {}
  void FocusControl(const char*) override {}
  void LabelChanged() override {}
  void MoveWindow(int32_t, int32_t) override {}
  void GetWindowPos(int32_t& l, int32_t& t) override { l = t = 0; }
  void CloseForm() override {}

 private:
  Text folder_;
};

struct NoPainter : ScenePainter {
  size_t n = 0;
  void Draw(const PlacedShape& s) override { n += s.runs.size() + 1; }
};

// The example's host file and settings, read as the dialog reads them.
struct Shown {
  explicit Shown(const char* example)
      : view(Utf8ToText(std::string(KZ28_SOURCE_DIR "/examples/") + example + "/")), form(view) {
    form.FormShow();
  }
  NoView view;
  TForm1 form;
};

// Dimension entity, a marker at both ends turned outside, eight decimals
// with zeros, full width, a 20-character prefix and suffix.
void Longest(TForm1& f) {
  f.CheckBox4 = true;
  f.ComboBox1 = 7;
  f.ComboBox2 = 11;
  f.ComboBox4 = 8;
  f.RadioGroup1 = 1;
  f.CheckBox1 = f.CheckBox2 = f.CheckBox3 = true;
  f.Edit2 = f.Edit3 = u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ";
}

void BM_PreviewScene(benchmark::State& state, const char* example, bool longest) {
  Shown s(example);
  if (longest) Longest(s.form);
  for (auto _ : state) {
    DialogPreview p = PreviewAnswer(s.form);
    const SceneFrame frame = FrameScene(p.scene);
    NoPainter painter;
    PaintScene(frame, FitView(frame, 0, 0, 324, 390), PointMarkFloor{3, 11}, painter);
    benchmark::DoNotOptimize(painter.n);
  }
  state.counters["shapes"] = static_cast<double>(PreviewAnswer(s.form).scene.shapes.size());
}

BENCHMARK_CAPTURE(BM_PreviewScene, horizontal, "horizontal", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PreviewScene, oblique, "oblique", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PreviewScene, short, "short", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PreviewScene, longest, "short", true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kz28

BENCHMARK_MAIN();
