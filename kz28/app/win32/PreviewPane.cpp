// The pane's window procedure: painting, the wheel, the drag and the
// double click.
#include "kz28/app/win32/PreviewPane.h"

#include <algorithm>

#include "kz28/app/win32/DialogLayout.h"
#include "kz28/app/win32/GdiPainter.h"
#include "kz28/app/win32/PaneCaption.h"
#include "kz28/app/win32/Wide.h"
#include "kz28/scene/SceneFrame.h"

namespace kz28 {

namespace {

constexpr wchar_t kClassName[] = L"kz28Preview";
// The indicated points stay readable however large the drawing (96-dpi px).
constexpr int kPointRingPx = 3;
constexpr int kPointNumberPx = 11;
constexpr int kMessageMargin = 12;
// One notch of the wheel.
constexpr double kZoomStep = 1.25;

// Coordinates are signed: left of the pane or on a monitor left of the primary one, 0xFFFB must
// read as -5, not 65531.
POINT PointOf(LPARAM lp) {
  return {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
}

}  // namespace

// The pane starts as a hidden 1 by 1 child; SetLook gives it its font and real place, and the
// owner shows it.
bool PreviewPane::Create(HWND parent, HINSTANCE inst) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // Without this style Windows sends no WM_LBUTTONDBLCLK, and the double click would arrive as a
  // second plain press.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = Proc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassExW(&wc);  // a second pane would find it registered
  hwnd_ =
      CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD, 0, 0, 1, 1, parent, nullptr, inst, this);
  return hwnd_ != nullptr;
}

// The font is borrowed: FormWindow deletes and remakes it on a DPI change, then must call this
// before the pane paints again.
void PreviewPane::SetLook(HFONT font, int dpi) {
  font_ = font;
  // Needs the old dpi_, so it comes before the assignment: going from 96 to 144 rescales by 1.5.
  view_.Rescale(static_cast<double>(dpi) / dpi_);
  dpi_ = dpi;
  const LayoutRect r = PaneRect(dpi);
  SetWindowPos(hwnd_, nullptr, r.x, r.y, r.w, r.h, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// A message takes the place of the picture, so the frame is then left empty. view_ is not reset
// here, and UpdateWindow paints before the call returns.
void PreviewPane::Show(DialogPreview&& preview) {
  preview_ = std::move(preview);
  frame_ = preview_.message.empty() ? FrameScene(preview_.scene) : SceneFrame{};
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
}

// The object pointer arrives with WM_NCCREATE and is cleared at WM_NCDESTROY; messages outside
// that span get default handling.
LRESULT CALLBACK PreviewPane::Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<PreviewPane*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<PreviewPane*>(GetWindowLongPtrW(w, GWLP_USERDATA));
  if (self && msg == WM_PAINT) {
    self->Paint();
    return 0;
  }
  if (self && self->Mouse(msg, wp, lp)) return 0;
  if (msg == WM_ERASEBKGND) return 1;  // the paint covers every pixel
  if (msg == WM_NCDESTROY) SetWindowLongPtrW(w, GWLP_USERDATA, 0);
  return DefWindowProcW(w, msg, wp, lp);
}

// Called from the form's PreTranslate, since Windows sends the wheel to the focused control. The
// message carries screen coordinates, which WindowFromPoint expects.
bool PreviewPane::Wheel(const MSG& msg) {
  if (msg.message != WM_MOUSEWHEEL || !hwnd_ || !IsWindowVisible(hwnd_)) return false;
  // Not over an open drop-down list or a message box in front of the pane.
  if (WindowFromPoint(PointOf(msg.lParam)) != hwnd_) return false;
  return Mouse(msg.message, msg.wParam, msg.lParam);
}

// The picture's area above the caption, using the caption height of the last Paint. It must match
// the rectangle Paint hands to PaintContent, or zoom and pan would work on a different area from
// the one drawn.
ViewRect PreviewPane::Client() const {
  RECT r;
  GetClientRect(hwnd_, &r);
  return {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.right - r.left),
          static_cast<double>(std::max<LONG>(0, r.bottom - r.top - captionPx_))};
}

// True means the message was used. Cases that break have changed the view and repaint at once;
// those that return leave the picture as it is.
bool PreviewPane::Mouse(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEWHEEL: {
      // A fine wheel's small turns add up to whole notches.
      wheel_ += static_cast<short>(HIWORD(wp));
      double factor = 1;
      // With WHEEL_DELTA at 120, three turns of 40 make one step of 1.25; a turn of 300 gives
      // 1.5625 and leaves 60 for the next message.
      for (; wheel_ >= WHEEL_DELTA; wheel_ -= WHEEL_DELTA) factor *= kZoomStep;
      for (; wheel_ <= -WHEEL_DELTA; wheel_ += WHEEL_DELTA) factor /= kZoomStep;
      if (factor == 1 || !HasPicture()) return true;
      POINT at = PointOf(lp);
      // Unlike the button and move messages, the wheel reports screen coordinates.
      ScreenToClient(hwnd_, &at);
      view_.Zoom(frame_, Client(), factor, {static_cast<double>(at.x), static_cast<double>(at.y)});
      break;
    }
    case WM_LBUTTONDOWN:
      dragging_ = HasPicture();
      dragAt_ = PointOf(lp);
      // Capture keeps the moves and the button release coming when the pointer leaves the pane.
      if (dragging_) SetCapture(hwnd_);
      return true;
    case WM_MOUSEMOVE: {
      if (!dragging_) return false;
      const POINT from = dragAt_;
      // Updated even when nothing is panned, so the picture does not jump by the skipped distance
      // once it is back.
      dragAt_ = PointOf(lp);
      // Nothing to move while a refused value's message stands there.
      if ((dragAt_.x == from.x && dragAt_.y == from.y) || !HasPicture()) return true;
      view_.Pan(frame_, Client(), dragAt_.x - from.x, dragAt_.y - from.y);
      break;
    }
    case WM_LBUTTONUP:
      // Releasing sends WM_CAPTURECHANGED, which clears dragging_; the same case ends the drag if
      // another window takes the capture.
      if (dragging_) ReleaseCapture();
      return true;
    case WM_CAPTURECHANGED:
      dragging_ = false;
      return true;
    case WM_LBUTTONDBLCLK:
      view_.Fit();
      break;
    default:
      return false;
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
  return true;
}

// Drawn off screen and copied in one go, so typing does not flicker.
void PreviewPane::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT r;
  GetClientRect(hwnd_, &r);
  HDC mem = CreateCompatibleDC(dc);
  // Made from the window's dc, because a new memory dc holds a monochrome bitmap and would yield
  // another one.
  HBITMAP bmp = CreateCompatibleBitmap(dc, std::max<LONG>(1, r.right), std::max<LONG>(1, r.bottom));
  HGDIOBJ oldBmp = SelectObject(mem, bmp);
  FillRect(mem, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT picture = r;
  // The caption comes first because its height decides how much is left for the picture, here and
  // in Client.
  captionPx_ = PaintCaption(mem, r, preview_.caption, font_, dpi_);
  picture.bottom -= captionPx_;
  PaintContent(mem, picture);
  BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
  SelectObject(mem, oldBmp);
  DeleteObject(bmp);
  DeleteDC(mem);
  EndPaint(hwnd_, &ps);
}

void PreviewPane::PaintContent(HDC dc, const RECT& r) {
  if (!preview_.message.empty()) {
    // The check's own words where the drawing would be, centred.
    HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const int m = ToDpi(kMessageMargin, dpi_);
    RECT box{r.left + m, r.top + m, r.right - m, r.bottom - m};
    RECT need = box;
    const UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    DrawTextW(dc, W(preview_.message), -1, &need, format | DT_CALCRECT);
    const int h = need.bottom - need.top;
    // Centred, but never above the margin: in a pane 200 high with margin 12, text 40 high starts
    // at 80, while text 190 high starts at 12 instead of 5.
    box.top = std::max(box.top, (r.top + r.bottom - h) / 2);
    DrawTextW(dc, W(preview_.message), -1, &box, format);
    SelectObject(dc, old);
    return;
  }
  if (!HasPicture()) return;
  const SceneView view =
      view_.For(frame_, {static_cast<double>(r.left), static_cast<double>(r.top),
                         static_cast<double>(r.right - r.left), static_cast<double>(r.bottom - r.top)});
  GdiPainter painter(dc, std::max(1, ToDpi(1, dpi_)));
  const PointMarkFloor floor{static_cast<double>(ToDpi(kPointRingPx, dpi_)),
                             static_cast<double>(ToDpi(kPointNumberPx, dpi_))};
  PaintScene(frame_, view, floor, painter);
}

}  // namespace kz28
