// The preview pane: a child window that paints the last preview it was
// given, the drawing fitted on white or the message that stands for it.
#pragma once

#include "kz28/app/Preview.h"
#include "kz28/app/win32/Win.h"

namespace kz28 {

class PreviewPane {
 public:
  PreviewPane() = default;
  PreviewPane(const PreviewPane&) = delete;
  PreviewPane& operator=(const PreviewPane&) = delete;

  bool Create(HWND parent, HINSTANCE inst);
  HWND Handle() const { return hwnd_; }
  void SetLook(HFONT font, int dpi);
  // Keeps the preview and paints it at once.
  void Show(DialogPreview&& preview);

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
  void Paint();
  void PaintContent(HDC dc, const RECT& r);

  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
  int dpi_ = 96;
  DialogPreview preview_;
};

}  // namespace kz28
