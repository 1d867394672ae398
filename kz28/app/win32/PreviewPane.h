// The preview pane: a child window that paints the last preview it was
// given, the drawing on white or the message that stands for it. The wheel
// zooms about the pointer, a drag pans and a double click fits again; the
// view is kept for the next preview.
#pragma once

#include "kz28/app/Preview.h"
#include "kz28/app/win32/Win.h"
#include "kz28/scene/HeldView.h"
#include "kz28/scene/SceneFrame.h"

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
  // A wheel turned anywhere over the pane, whichever control has the focus:
  // true when it zoomed the pane.
  bool Wheel(const MSG& msg);

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
  void Paint();
  void PaintContent(HDC dc, const RECT& r);
  bool Mouse(UINT msg, WPARAM wp, LPARAM lp);
  // The part of the pane the picture takes, above the caption.
  ViewRect Client() const;
  bool HasPicture() const { return preview_.message.empty() && !frame_.drawn.empty(); }

  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
  int dpi_ = 96;
  DialogPreview preview_;
  SceneFrame frame_;  // of preview_.scene
  HeldView view_;
  int captionPx_ = 0;  // as last painted
  int wheel_ = 0;  // of a notch, not yet zoomed
  bool dragging_ = false;
  POINT dragAt_{};
};

}  // namespace kz28
