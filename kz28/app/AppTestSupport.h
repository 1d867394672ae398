// Test fixtures of the app folder: a view that records what the dialog shows,
// and the throw-away folder that stands for the executable's folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kz28/app/Unit1.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

namespace kz28::test {

class FakeView : public TFormView {
 public:
  explicit FakeView(Text folder) : folder(std::move(folder)) {}
  Text ExecutableFolder() override { return folder; }
  void ShowMessage(const Text& msg) override { messages.push_back(msg); }
  void FocusControl(const char* name) override { focus.push_back(name); }
  void LabelChanged() override { labels.push_back(form != nullptr ? form->LabelM : Text()); }
  void MoveWindow(int32_t l, int32_t t) override { left = l, top = t; }
  void GetWindowPos(int32_t& l, int32_t& t) override { l = left, t = top; }
  void CloseForm() override { ++closes; }

  Text folder;
  const TForm1* form = nullptr;
  std::vector<Text> messages;
  std::vector<std::string> focus;
  std::vector<Text> labels;
  int32_t left = -99999, top = -99999;
  int closes = 0;
};

// Lines joined with CR LF after each, as the host writes them.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// A host file of scale 1 with style 3 current; style 2 is 3 wide without
// spacing, so the value "100" is 4.5 wide as in examples/horizontal.
inline std::vector<std::string> HostLines(const char* p1, const char* p2, const char* p3, const char* p4) {
  return {"hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
          "hcw 3 3 2.5 4 5 6 7 8 9 10",
          "hch 3 3 2.5 4 5 6 7 8 9 10",
          "hcd 0.5 0 0 0 0 0 0 0 0 0",
          "hcc 1 1 2 2 2 2 2 2 2 2",
          "lg0",
          "ly0",
          "lc2",
          "lt1",
          "cn3",
          std::string("hp1 ") + p1,
          std::string("hp2 ") + p2,
          std::string("hp3 ") + p3,
          std::string("hp4 ") + p4};
}

}  // namespace kz28::test
