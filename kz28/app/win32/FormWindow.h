// The main window: holds the controls, drives TForm1 and is its view.
#pragma once

#include "kz28/app/Unit1.h"
#include "kz28/app/win32/ControlHandles.h"
#include "kz28/app/win32/PreviewPane.h"
#include "kz28/app/win32/Win.h"

namespace kz28 {

class FormWindow final : public TFormView {
 public:
  FormWindow();
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  bool Create(HINSTANCE inst);  // hidden, controls at their initial values
  // FormShow, then the window appears. False when there is no request of the
  // host to answer: the user was told, and nothing gets written.
  bool Show(int showCmd);
  int ExitCode() const { return exitCode_; }
  HWND Handle() const { return hwnd_; }
  // Keys the window takes before any control: true when msg was used.
  bool PreTranslate(const MSG& msg);

  Text ExecutableFolder() override;
  void ShowMessage(const Text& msg) override;
  void FocusControl(const char* name) override;
  void LabelChanged() override;
  void MoveWindow(int32_t left, int32_t top) override;
  void GetWindowPos(int32_t& left, int32_t& top) override;
  void CloseForm() override;

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  void OnCommand(int id, int code);
  void Paint();
  LRESULT ColourOf(HWND ctl, HDC dc);
  // A file of the run that could not be read or written.
  void ShowFileFailure(const Text& msg);
  // Fonts and every control's place for dpi_.
  void ApplyDpi();
  // The window's size for the pane's state, at the stored position, kept on
  // the work area when the pane makes it wider.
  void PlaceWindow();
  void SetPaneShown(bool shown);
  // The preview of the current values, painted at once.
  void Redraw();

  TForm1 form_;
  HINSTANCE inst_ = nullptr;
  HWND hwnd_ = nullptr;
  ControlHandles ctl_;
  HWND memo_ = nullptr;
  HWND labelM_ = nullptr;
  HWND lastFocus_ = nullptr;
  PreviewPane pane_;
  bool paneShown_ = false;
  bool loading_ = false;                      // values going into the controls: no redraw per control
  int dpi_ = 96;                              // the window's monitor
  int systemDpi_ = 96;                        // the unit of the stored position is this screen's 96-dpi pixel
  int32_t storedLeft_ = 50, storedTop_ = 50;  // 96-dpi units
  HFONT font_ = nullptr;
  HFONT gothic_ = nullptr;
  HBRUSH back_ = nullptr;
  HBRUSH memoBack_ = nullptr;
  bool closed_ = false;  // FormClose has run
  int exitCode_ = 0;
#ifdef KZ28_REDRAW_TIMES
  std::vector<Text> redrawTimes_;  // milliseconds, one redraw a line
#endif
};

}  // namespace kz28
