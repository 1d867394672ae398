// The control table against the form it describes: each row its own name
// and field, the item counts, and the settings lines it fills.
#include "kz28/app/ControlTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kz28/app/AppTestSupport.h"
#include "kz28/platform/Platform.h"

namespace kz28 {
namespace {

// The settings file is lines 1-2 (window position), the controls' lines and
// 23-31 (the host's state): a row with a wrong line would overwrite another
// value or leave a gap.
TEST(ControlTable, SettingsLinesFillTheFileOnce) {
  std::multiset<int> lines = {1, 2};
  for (int k = 23; k <= 31; ++k) lines.insert(k);
  for (const ControlInfo& c : kControlsInTabOrder) lines.insert(c.datLine);
  int expected = 1;
  for (int line : lines) EXPECT_EQ(line, expected++);
}

// A row copied without changing its field would share it with another row.
TEST(ControlTable, RowsHaveTheirOwnNamesAndFields) {
  test::FakeView view(Text(u"unused/"));
  TForm1 form(view);
  std::set<std::string> names;
  int32_t n = 100;
  for (const ControlInfo& c : kControlsInTabOrder) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    EXPECT_EQ(FindControl(c.name), &c);
    if (c.index) form.*c.index = n++;
    if (c.text) form.*c.text = Utf8ToText(c.name);
    if (c.checked) form.*c.checked = false;
  }
  n = 100;
  for (const ControlInfo& c : kControlsInTabOrder) {
    if (c.index) {
      EXPECT_EQ(form.*c.index, n++) << c.name;
    }
    if (c.text) {
      EXPECT_EQ(form.*c.text, Utf8ToText(c.name));
    }
    if (c.checked) {
      form.*c.checked = true;
      int on = 0;
      for (const ControlInfo& d : kControlsInTabOrder) on += d.checked && form.*d.checked;
      EXPECT_EQ(on, 1) << c.name;
      form.*c.checked = false;
    }
  }
  EXPECT_EQ(FindControl("LabelM"), nullptr);
  EXPECT_EQ(FindControl(""), nullptr);
}

TEST(ControlTable, ItemCountsComeFromTheListsAndTheForm) {
  test::FakeView view(Text(u"unused/"));
  TForm1 form(view);
  form.ComboBox3Items = {u"a", u"b", u"c", u"d"};
  const std::pair<const char*, int32_t> cases[] = {
      {"ComboBox1", 12}, {"ComboBox2", 12},  {"ComboBox3", 4},   {"ComboBox4", 9},
      {"ComboBox5", 3},  {"RadioGroup1", 2}, {"RadioGroup2", 2}, {"Edit1", 0},
  };
  for (const auto& [name, count] : cases) EXPECT_EQ(ItemCount(form, *FindControl(name)), count) << name;
}

}  // namespace
}  // namespace kz28
