// The console view: what the dialog would show goes to stderr.
#include "kz28/app/cli/ConsoleView.h"

#include "kz28/app/DialogTexts.h"
#include "kz28/platform/internal/Console.h"

namespace kz28 {

// Writes what the dialog would show to stderr as UTF-8 and keeps the window position in two
// members, so GetWindowPos returns what MoveWindow last stored, unscaled.
void ConsoleView::ShowMessage(const Text& msg) {
  detail::WriteStderrBytes(TextToUtf8(msg) + "\n");
}

void ConsoleView::FocusControl(const char* name) {
  detail::WriteStderrBytes(FillIn(kCliFocus, {name}));
}

void ConsoleView::LabelChanged() {
  // Needs the verbose flag and an earlier Attach; until then form_ is null and nothing is printed.
  if (verbose_ && form_ != nullptr) detail::WriteStderrBytes(TextToUtf8(form_->LabelM) + "\n");
}

void ConsoleView::MoveWindow(int32_t left, int32_t top) {
  left_ = left;
  top_ = top;
}

void ConsoleView::GetWindowPos(int32_t& left, int32_t& top) {
  left = left_;
  top = top_;
}

}  // namespace kz28
