// The dialog's view on a console: messages and focus go to stderr, the
// window position is kept in memory, closing is recorded for the driver.
#pragma once

#include "kz28/app/Unit1.h"

namespace kz28 {

class ConsoleView : public TFormView {
 public:
  ConsoleView(Text folder, bool verbose) : folder_(std::move(folder)), verbose_(verbose) {}
  void Attach(const TForm1* form) { form_ = form; }
  bool CloseRequested() const { return closeRequested_; }

  Text ExecutableFolder() override { return folder_; }
  void ShowMessage(const Text& msg) override;
  void FocusControl(const char* name) override;
  void LabelChanged() override;
  void MoveWindow(int32_t left, int32_t top) override;
  void GetWindowPos(int32_t& left, int32_t& top) override;
  void CloseForm() override { closeRequested_ = true; }

 private:
  Text folder_;
  bool verbose_;
  const TForm1* form_ = nullptr;
  bool closeRequested_ = false;
  int32_t left_ = 0;
  int32_t top_ = 0;
};

}  // namespace kz28
