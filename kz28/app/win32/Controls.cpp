// The controls that hold no value, one constant row each.
#include "kz28/app/win32/Controls.h"

#include "kz28/app/DialogTexts.h"

namespace kz28 {

namespace {

using C = WindowControlKind;
constexpr ControlPanel M = ControlPanel::Main;
constexpr ControlPanel B = ControlPanel::Bottom;

// Width and height are 0 because LayoutControls measures the caption and sizes the label
// afterwards.
constexpr WindowControl Label(const char* n, int x, int y, const char16_t* caption) {
  return {n, C::Label, M, x, y, 0, 0, caption};
}

// The order of rows is the order of creation, so Button1 comes before Button2 for Tab. Positions
// count from the row's panel: y 4 in the bottom panel is 365 + 4 = 369 in the client area. Memo1
// has no caption because its text is built by HelpText. Button1, Label15 and LabelM are looked up
// by name in the window code, so renaming them here changes behaviour there.
constexpr WindowControl kRows[] = {
    {"Button1", C::Button, B, 4, 4, 85, 35, u"ＯＫ (&Y)"},
    {"Button2", C::Button, B, 100, 4, 130, 35, u"キャンセル (&N)"},
    {"Memo1", C::Memo, M, 312, 0, 190, 225, nullptr},
    Label("Label6", 8, 8, u"始点"),
    Label("Label7", 8, 32, u"終点"),
    Label("Label15", 8, 52, u"（線矢印）"),
    Label("Label17", 8, 69, u"長さ"),
    Label("Label18", 84, 69, u"図寸mm"),
    Label("Label16", 8, 92, u"角度"),
    Label("Label19", 84, 90, u"°"),
    Label("Label1", 8, 116, u"端点倍率"),
    Label("Label20", 135, 116, u"（点マーカ　線矢印を除く）"),
    Label("Label2", 136, 8, u"寸法値の文字種"),
    Label("Label11", 136, 60, u"接頭文字"),
    Label("Label12", 136, 84, u"接尾文字"),
    Label("Label13", 8, 140, u"寸法値の精度"),
    Label("Label21", 8, 164, u"寸法値の丸め"),
    Label("Label3", 8, 256, kValueGapLabel),
    Label("Label4", 264, 256, u"図寸mm"),
    Label("Label5", 8, 280, kExtGapLabel),
    Label("Label8", 264, 280, u"図寸mm"),
    Label("Label9", 8, 304, kExtOvershootLabel),
    Label("Label10", 264, 304, u"図寸mm"),
    Label("Label14", 8, 328, kReverseOvershootLabel),
    Label("Label22", 264, 328, u"図寸mm"),
    // Along the bottom edge of the main panel, inside its bevel.
    {"LabelM", C::StatusLabel, M, 1, 348, 504, 16, u""},
};

}  // namespace

// The extern declaration in the header gives this constant external linkage; the span only points
// at kRows, which lives as long as the program.
constexpr std::span<const WindowControl> kWindowControls = kRows;

}  // namespace kz28
