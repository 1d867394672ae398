// The window procedure and TForm1's view on it.
#include "kz28/app/win32/FormWindow.h"

#include <cstdio>
#include <new>

#include "kz28/app/DialogTexts.h"
#include "kz28/app/FileMessages.h"
#include "kz28/app/win32/DialogLayout.h"
#include "kz28/app/win32/Dpi.h"
#include "kz28/app/win32/MessageBoxCentred.h"
#include "kz28/app/win32/OutOfMemory.h"
#include "kz28/app/win32/Wide.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/ExitCodes.h"

namespace kz28 {

namespace {

constexpr wchar_t kClassName[] = L"kz28Form";
constexpr COLORREF kBack = RGB(192, 220, 192);
constexpr COLORREF kMemoBack = RGB(187, 235, 244);
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
constexpr UINT kDestroyLater = WM_APP + 1;

// A negative height asks for the characters' height rather than the line cell's.
HFONT MakeFont(int px, BYTE charset, const wchar_t* face) {
  return CreateFontW(-px, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

}  // namespace

FormWindow::FormWindow() : form_(*this) {}

// The window goes first: its controls use the fonts and brushes, and WM_DESTROY may still run
// CloseForm, which needs form_.
FormWindow::~FormWindow() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(gothic_), static_cast<HGDIOBJ>(back_),
                    static_cast<HGDIOBJ>(memoBack_)})
    if (o) DeleteObject(o);
}

bool FormWindow::Create(HINSTANCE inst) {
  inst_ = inst;
  // systemDpi_ stays fixed and converts the stored position; dpi_ follows the window's monitor and
  // scales the layout.
  systemDpi_ = SystemDpi();
  dpi_ = systemDpi_;
  back_ = CreateSolidBrush(kBack);
  memoBack_ = CreateSolidBrush(kMemoBack);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = Proc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hbrBackground = back_;
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc)) return false;

  // The last argument arrives in WM_NCCREATE, where Proc sets hwnd_, so messages sent during
  // creation already reach OnMessage.
  hwnd_ = CreateWindowExW(kExStyle, kClassName, W(kAppTitle), kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100,
                          nullptr, nullptr, inst, this);
  if (!hwnd_) return false;
  dpi_ = WindowDpi(hwnd_);
  // A fixed dialog: no sizing or maximising from the system menu either.
  HMENU sys = GetSystemMenu(hwnd_, FALSE);
  DeleteMenu(sys, SC_SIZE, MF_BYCOMMAND);
  DeleteMenu(sys, SC_MAXIMIZE, MF_BYCOMMAND);

  ctl_ = CreateControls(hwnd_, inst);
  memo_ = ctl_.Of("Memo1");
  labelM_ = ctl_.Of("LabelM");
  if (!pane_.Create(hwnd_, inst)) return false;
  ApplyDpi();
  // Filling the edit boxes sends EN_CHANGE; without the flag OnCommand would read half-filled
  // controls back into form_.
  loading_ = true;
  ValuesToControls(form_, ctl_);
  loading_ = false;
  PlaceWindow();
  return true;
}

bool FormWindow::Show(int showCmd) {
  loading_ = true;
  form_.FormShow();
  if (!form_.HostRequest) {
    ShowFileFailure(NoRequestMessage(form_));
    exitCode_ = detail::kExitNoInput;
    return false;
  }
  ValuesToControls(form_, ctl_);
  loading_ = false;
  SetPaneShown(form_.CheckBox5);
  ShowWindow(hwnd_, showCmd);
  UpdateWindow(hwnd_);
  lastFocus_ = FocusTarget(ctl_, kControlsInTabOrder[0].name);
  SetFocus(lastFocus_);
  return true;
}

// Alt+F4 closes the window whichever control has the focus; some drop-down
// lists (Wine's) swallow every system key. The wheel goes to the focus, so
// the pane takes it here when the pointer is over the pane.
bool FormWindow::PreTranslate(const MSG& msg) {
  if (pane_.Wheel(msg)) return true;
  if (msg.message != WM_SYSKEYDOWN || msg.wParam != VK_F4 || !hwnd_) return false;
  if (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)) return false;
  SendMessageW(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

Text FormWindow::ExecutableFolder() {
  return ::kz28::ExecutableFolder();
}

// What TForm1 shows: a check that failed or the refused zero length.
void FormWindow::ShowMessage(const Text& msg) {
  MessageBoxCentred(hwnd_, W(msg), W(kAppTitle), MessageKind::Check);
}

void FormWindow::ShowFileFailure(const Text& msg) {
  MessageBoxCentred(hwnd_, W(msg), W(kAppTitle), MessageKind::Error);
}

void FormWindow::FocusControl(const char* name) {
  HWND w = FocusTarget(ctl_, name);
  if (!w) return;
  SetFocus(w);
  // Remembered so that WM_ACTIVATE returns to this control when the window becomes active again.
  lastFocus_ = w;
  wchar_t cls[16] = {};
  GetClassNameW(w, cls, 16);
  if (lstrcmpiW(cls, WC_EDITW) == 0) SendMessageW(w, EM_SETSEL, 0, -1);  // ready to retype
}

void FormWindow::LabelChanged() {
  SetWindowTextW(labelM_, W(form_.LabelM));
  // Paints the label at once, without waiting for the message loop to get its turn.
  UpdateWindow(labelM_);
}

// The position is kept as given, before any shift for the pane, so hiding the pane puts the window
// back there.
void FormWindow::MoveWindow(int32_t left, int32_t top) {
  storedLeft_ = left;
  storedTop_ = top;
  PlaceWindow();
}

// Works from the client size out to the frame, then adds the position. A stored left of 50 on a
// 144-dpi system is pixel 75. Only with the pane shown is the window pulled back onto the work
// area.
void FormWindow::PlaceWindow() {
  const LayoutRect client = ClientRect(dpi_, paneShown_);
  RECT r{0, 0, client.w, client.h};
  AdjustWindowRectForDpi(r, kStyle, kExStyle, dpi_);
  LayoutRect w{ToDpi(storedLeft_, systemDpi_), ToDpi(storedTop_, systemDpi_), r.right - r.left,
               r.bottom - r.top};
  if (paneShown_) w = KeepOnWorkArea(w, WorkAreaNear(w));
  SetWindowPos(hwnd_, nullptr, w.x, w.y, w.w, w.h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::SetPaneShown(bool shown) {
  // Set first, because PlaceWindow takes the width from it and Redraw returns early while it is
  // false.
  paneShown_ = shown;
  ShowWindow(pane_.Handle(), shown ? SW_SHOW : SW_HIDE);
  PlaceWindow();
  InvalidateRect(hwnd_, nullptr, TRUE);
  if (shown) Redraw();
}

void FormWindow::Redraw() {
  if (!paneShown_ || closed_) return;
#ifdef KZ28_REDRAW_TIMES
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
#endif
  pane_.Show(PreviewAnswer(form_));
#ifdef KZ28_REDRAW_TIMES
  // From the change to the painted pane, kept for redraw-times.txt.
  QueryPerformanceCounter(&t1);
  char ms[32];
  std::snprintf(ms, sizeof ms, "%.3f",
                1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart));
  redrawTimes_.push_back(Utf8ToText(ms));
#endif
}

// Controls do not own the font they are given, so the old pair is deleted here. The layout and
// pane calls below must follow, since they hand out the new handles.
void FormWindow::ApplyDpi() {
  for (HFONT* f : {&font_, &gothic_})
    if (*f) DeleteObject(*f);
  font_ = MakeFont(ToDpi(kFontPx, dpi_), DEFAULT_CHARSET, L"Tahoma");
  gothic_ = MakeFont(ToDpi(kGothicPx, dpi_), SHIFTJIS_CHARSET, L"ＭＳ ゴシック");
  LayoutControls(ctl_, DialogLook{font_, gothic_}, dpi_);
  pane_.SetLook(font_, dpi_);
}

// The inverse of PlaceWindow's conversion, so it divides by systemDpi_ and not dpi_. A minimised
// window's own rectangle is not its place on the screen, hence the normal position.
void FormWindow::GetWindowPos(int32_t& left, int32_t& top) {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  RECT r{};
  if (IsIconic(hwnd_) && GetWindowPlacement(hwnd_, &wp))
    r = wp.rcNormalPosition;  // where it comes back to
  else
    GetWindowRect(hwnd_, &r);
  // Stored as it always was: pixels of a 96-dpi screen.
  left = FromDpi(r.left, systemDpi_);
  top = FromDpi(r.top, systemDpi_);
}

// Every way out (the buttons, the close box, Alt+F4, the system menu) ends
// here; FormClose runs once while the window is still up for the progress.
void FormWindow::CloseForm() {
  if (closed_) return;
  closed_ = true;
#ifdef KZ28_REDRAW_TIMES
  WriteTextFile(::kz28::ExecutableFolder() + u"redraw-times.txt", redrawTimes_, true);
#endif
  form_.FormClose();
  if (const Text told = NotWrittenMessage(form_); !told.empty()) {
    if (form_.TempWriteError.kind != FileErrorKind::None)
      exitCode_ = detail::WriteFailureExitCode(form_.TempWriteError);
    ShowFileFailure(told);
  }
  PostMessageW(hwnd_, kDestroyLater, 0, 0);
}

LRESULT CALLBACK FormWindow::Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = w;
    SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // Null for messages that come before WM_NCCREATE or after WM_NCDESTROY; those get the default
  // handling.
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(w, GWLP_USERDATA));
  try {
    return self ? self->OnMessage(msg, wp, lp) : DefWindowProcW(w, msg, wp, lp);
  } catch (const std::bad_alloc&) {  // must not unwind through the system's frames
    EndForLackOfMemory(w);
  }
}

LRESULT FormWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // A copy, because WM_NCDESTROY clears hwnd_ while DefWindowProcW still needs the handle.
  HWND self = hwnd_;
  switch (msg) {
    case WM_COMMAND:
      OnCommand(LOWORD(wp), HIWORD(wp));
      return 0;
    case DM_GETDEFID:
      // Names OK as the button for Enter; a window of an ordinary class has no default button of
      // its own.
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      // Editable boxes keep the system colours. A read-only edit like the memo asks through
      // WM_CTLCOLORSTATIC, so it is coloured by that case.
      if (msg == WM_CTLCOLOREDIT && reinterpret_cast<HWND>(lp) != memo_) break;
      return ColourOf(reinterpret_cast<HWND>(lp), reinterpret_cast<HDC>(wp));
    case WM_PAINT:
      Paint();
      return 0;
    case kWmDpiChanged: {
      // Another monitor: Windows suggests where the window goes and how
      // large it is; the layout follows the new DPI.
      dpi_ = HIWORD(wp);
      const RECT* r = reinterpret_cast<const RECT*>(lp);
      ApplyDpi();
      // Uses the suggested rectangle and not PlaceWindow, which would send the window back to its
      // stored position.
      SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      InvalidateRect(hwnd_, nullptr, TRUE);
      Redraw();
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        if (HWND f = GetFocus(); f && IsChild(hwnd_, f)) lastFocus_ = f;
      } else if (lastFocus_ && !HIWORD(wp)) {
        // Skipped while minimised (high word not 0). Returning here matters, as the default
        // handling would move the focus to the window itself.
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_CLOSE:
      CloseForm();
      return 0;
    case kDestroyLater:
      DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      CloseForm();  // no-op unless something destroyed us directly
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(self, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      break;
  }
  return DefWindowProcW(self, msg, wp, lp);
}

// From a changed control to the preview pane: the control's notification
// (EN_CHANGE, CBN_SELCHANGE, BN_CLICKED) reaches here; ControlsToValues copies
// every control into form_; Redraw asks PreviewAnswer (app/Preview.cpp) for
// the answer OK would write and its scene; PreviewPane::Show keeps them and
// invalidates the pane, whose WM_PAINT draws the scene with GdiPainter.
void FormWindow::OnCommand(int id, int code) {
  if (closed_) return;
  if (id == IDOK || id == IDCANCEL) {
    if (code != BN_CLICKED) return;
    ControlsToValues(form_, ctl_);
    if (id == IDOK)
      form_.Button1Click();
    else
      form_.Button2Click();
    return;
  }
  // Runs even while loading_ is set, so the tab stop follows each click on a radio button.
  if (code == BN_CLICKED) SyncRadioTabStops(ctl_);
  // Every change of a value redraws the preview: each key in an edit box, a
  // choice in a list, a check box, a radio button.
  if (loading_ || (code != EN_CHANGE && code != CBN_SELCHANGE && code != BN_CLICKED)) return;
  // The range covers the radio buttons' ids too and ends where the ids of kWindowControls begin.
  if (id < ControlId(0) || id >= ControlId(static_cast<int>(kControlsInTabOrder.size()))) return;
  ControlsToValues(form_, ctl_);
  if (form_.CheckBox5 != paneShown_) {
    SetPaneShown(form_.CheckBox5);
    // SetPaneShown has already redrawn a pane that it shows.
    return;
  }
  Redraw();
}

LRESULT FormWindow::ColourOf(HWND ctl, HDC dc) {
  const bool memo = ctl == memo_;
  SetBkColor(dc, memo ? kMemoBack : kBack);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // The brush fills the background and has to match the colour set behind the text; it stays owned
  // by this object.
  return reinterpret_cast<LRESULT>(memo ? memoBack_ : back_);
}

// The panels are only bevels on the window's own background.
void FormWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  auto bevel = [dc](const LayoutRect& l) {
    RECT r{l.x, l.y, l.Right(), l.Bottom()};
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  };
  bevel(MainPanelRect(dpi_));
  bevel(BottomPanelRect(dpi_));
  if (paneShown_) bevel(PaneColumnRect(dpi_));
  EndPaint(hwnd_, &ps);
}

}  // namespace kz28
