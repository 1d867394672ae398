// The preview runs what OK runs without touching a file or the dialog's
// exchange data: its answer is the one OK writes afterwards, whatever was
// previewed before, and a refusal is the message OK would show.
#include "kz28/app/Preview.h"

#include <gtest/gtest.h>

#include "kz28/app/AppTestSupport.h"
#include "kz28/scene/SvgWriter.h"

namespace kz28 {
namespace {

using test::CrLf;
using test::FakeView;
using test::HostLines;
using test::ScopedTempDir;

// A dialog shown over a host file. The order of the members matters: the view is built from the
// folder and the form from the view, so dir must come first and form last, which also destroys the
// form before what it refers to.
struct Shown {
  explicit Shown(const std::string& host) : view(dir.Dir()), form(view) {
    // The host's file has to be there before FormShow, which reads it into the form's exchange
    // data.
    dir.Write("JWC_TEMP.TXT", host);
    view.form = &form;
    form.FormShow();
    // With no settings file the text style stays at -1, no selection; item 0 takes the host's
    // current style.
    form.ComboBox3 = 0;
  }
  ScopedTempDir dir;
  FakeView view;
  TForm1 form;
};

std::string Horizontal() {
  return CrLf(HostLines("0 0", "100 0", "100 20", "120 40"));
}

// Gives the first shape with the role, or null. The pointer leads into the scene, so it holds as
// long as the scene does.
const RenderShape* WithRole(const RenderScene& s, const char* role) {
  for (const RenderShape& shape : s.shapes)
    if (shape.role == role) return &shape;
  return nullptr;
}

TEST(PreviewAnswer, IsTheAnswerOkWritesEvenAfterOtherPreviews) {
  Shown s(Horizontal());
  // Other values first: each run must leave the buffer and cache as they were.
  for (auto edit : {+[](TForm1& f) { f.CheckBox4 = true; }, +[](TForm1& f) { f.ComboBox1 = 7; },
                    +[](TForm1& f) { f.Edit7 = Text(1, u'0'); }}) {
    edit(s.form);
    PreviewAnswer(s.form);
  }
  s.form.CheckBox4 = false, s.form.ComboBox1 = 0, s.form.Edit7 = u"3";
  const DialogPreview p = PreviewAnswer(s.form);
  ASSERT_TRUE(p.message.empty());
  EXPECT_EQ(s.dir.Read("JWC_TEMP.TXT"), Horizontal()) << "the preview wrote the exchange file";
  EXPECT_FALSE(s.dir.Exists("mr64.dat"));
  EXPECT_TRUE(s.view.messages.empty());
  EXPECT_TRUE(s.view.labels.empty()) << "the preview showed progress";

  s.form.Button1Click();
  s.form.FormClose();
  EXPECT_EQ(p.answer, s.dir.Read("JWC_TEMP.TXT"));
  const RenderShape* value = WithRole(p.scene, "text");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->text, u"100");
  int points = 0;
  for (const RenderShape& shape : p.scene.shapes) points += shape.role == "ipoint";
  EXPECT_EQ(points, 4);
}

// A length whose double and construction fall a little short of what was
// drawn: the pane, the text and the dimension entity all read 2.3 cut.
TEST(PreviewAnswer, ReadsTheValueTheAnswerWrites) {
  const std::string host = CrLf(HostLines("0 0", "2.3 0", "2.3 5", "4 8"));
  for (const bool entity : {false, true}) {
    Shown s(host);
    s.form.ComboBox4 = 1, s.form.ComboBox5 = 0, s.form.CheckBox4 = entity;
    const DialogPreview p = PreviewAnswer(s.form);
    ASSERT_TRUE(p.message.empty());
    const RenderShape* value = WithRole(p.scene, entity ? "dim-value" : "text");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text, u"2.3");
    s.form.Button1Click();
    s.form.FormClose();
    const std::string answer = s.dir.Read("JWC_TEMP.TXT");
    EXPECT_EQ(p.answer, answer);
    EXPECT_NE(answer.find("\"2.3\r\n"), std::string::npos) << answer;
  }
}

TEST(PreviewAnswer, ShowsTheTextTheHostWillGetInItsCodePage) {
  Shown s(Horizontal());  // no code page of ours holds 가
  s.form.Edit2 = u"가";
  const DialogPreview p = PreviewAnswer(s.form);
  const RenderShape* value = WithRole(p.scene, "text");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->text, u"?100");

  Shown u("\xEF\xBB\xBF" + Horizontal());  // answered in UTF-8: 가 travels
  u.form.Edit2 = u"가";
  // The temporary preview lives to the end of the whole expression, so the pointer into its scene
  // is still good here.
  EXPECT_EQ(WithRole(PreviewAnswer(u.form).scene, "text")->text, u"가100");
}

TEST(PreviewAnswer, ARefusalIsOkMessageWithNothingDrawnOrWritten) {
  const struct {
    const char* what;
    std::string host;
    void (*edit)(TForm1&);
    const char* focus;
    bool refused;
    const char16_t* message;
  } cases[] = {
      {"arrow length", Horizontal(), [](TForm1& f) { f.Edit7 = u"1000.5"; }, "Edit7", false,
       u"矢印の長さを入力して下さい"},
      {"first failing check wins", Horizontal(), [](TForm1& f) { f.Edit9 = u"-1", f.ComboBox4 = -1; },
       "ComboBox4", false, u"寸法値の精度を指定して下さい"},
      {"zero length", CrLf(HostLines("5 5", "5 5", "5 20", "10 10")), [](TForm1&) {}, nullptr, true,
       u"寸法が「0」になりますので作図出来ません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Shown s(c.host);
    c.edit(s.form);
    const DialogPreview p = PreviewAnswer(s.form);
    EXPECT_EQ(p.message, c.message);
    // The pointers are compared as strings, with null as empty, because two equal literals may lie
    // at different addresses.
    EXPECT_EQ(p.focus == nullptr ? std::string() : p.focus, c.focus == nullptr ? std::string() : c.focus);
    EXPECT_EQ(p.refused, c.refused);
    EXPECT_TRUE(p.scene.shapes.empty());
    EXPECT_TRUE(s.view.messages.empty()) << "no box while typing";
    EXPECT_TRUE(s.view.focus.empty());
    EXPECT_EQ(s.dir.Read("JWC_TEMP.TXT"), c.host);
  }
}

}  // namespace
}  // namespace kz28
