/*
 * Lays out the dialog as one table: a row gives a control's kind, panel, place, size and caption,
 * and for a control with a value the TForm1 field behind it. Constexpr builders fill in what
 * controls of one kind share. Row order matters beyond looks: ValuesToControls and its fellows
 * pair row i with handle i, so a new row shifts the handles after it.
 */
#include "kz28/app/win32/Controls.h"

namespace kz28 {

namespace {

// The position is the value kept in TForm1 and in the settings file: 0 is 無 and 1 is 有, so
// swapping the entries would change what saved settings mean.
const char16_t* const kShowZerosItems[] = {u"無", u"有"};
const char16_t* const kUnitItems[] = {u"mm", u"ｍ"};

using C = CtlKind;
constexpr CtlPanel M = CtlPanel::Main;
constexpr CtlPanel B = CtlPanel::Bottom;

// Lists share a height of 24 and have the input method off. Null items with a count of 0, as for
// ComboBox3, tell ValuesToControls to fill the list from the form.
constexpr ControlSpec Combo(const char* n, int x, int y, int w, const char16_t* const* items, int count,
                            int32_t TForm1::*field) {
  return {n, C::Combo, M, x, y, w, 24, nullptr, 0, true, items, count, field, nullptr, nullptr};
}
// Edit2 and Edit3, the prefix and suffix, leave the input method on so that Japanese can be typed;
// the other boxes turn it off.
constexpr ControlSpec Edit(const char* n, int x, int y, int w, int limit, bool imeOff, Text TForm1::*field) {
  return {n, C::Edit, M, x, y, w, 24, nullptr, limit, imeOff, nullptr, 0, nullptr, field, nullptr};
}
// The groups share the row at y 184: with a width of 145 they span x 8 to 153 and 160 to 305,
// which leaves 7 between them.
constexpr ControlSpec Radio(const char* n, int x, const char16_t* caption, const char16_t* const* items,
                            int32_t TForm1::*field) {
  return {n, C::RadioGroup, M, x, 184, 145, 41, caption, 0, false, items, 2, field, nullptr, nullptr};
}
// y is fixed at 232, below the radio groups, which end at 184 + 41 = 225.
constexpr ControlSpec Check(const char* n, int x, int w, const char16_t* caption, bool TForm1::*field) {
  return {n, C::Check, M, x, 232, w, 17, caption, 0, false, nullptr, 0, nullptr, nullptr, field};
}
// 0 by 0 is no real size: FitToText sizes a label to its caption once it is created.
constexpr ControlSpec Label(const char* n, int x, int y, const char16_t* caption) {
  return {n, C::Label, M, x, y, 0, 0, caption, 0, false, nullptr, 0, nullptr, nullptr, nullptr};
}

}  // namespace

// Tab-stop controls first, in the dialog's tab order; then what takes no focus.
const ControlSpec kControls[] = {
    Combo("ComboBox1", 48, 4, 81, kTerminalItems, 12, &TForm1::ComboBox1),
    Combo("ComboBox2", 48, 28, 81, kTerminalItems, 12, &TForm1::ComboBox2),
    Combo("ComboBox3", 136, 28, 169, nullptr, 0, &TForm1::ComboBox3),
    Edit("Edit1", 72, 112, 57, 16, true, &TForm1::Edit1),
    Edit("Edit2", 200, 56, 105, 32, false, &TForm1::Edit2),
    Edit("Edit3", 200, 80, 105, 32, false, &TForm1::Edit3),
    Edit("Edit4", 200, 252, 57, 16, true, &TForm1::Edit4),
    Combo("ComboBox4", 200, 136, 105, kPrecisionItems, 9, &TForm1::ComboBox4),
    Edit("Edit7", 48, 64, 33, 8, true, &TForm1::Edit7),
    Edit("Edit8", 48, 88, 33, 8, true, &TForm1::Edit8),
    Check("CheckBox1", 8, 145, u"３桁毎カンマ付加", &TForm1::CheckBox1),
    Check("CheckBox2", 152, 105, u"単位の付加", &TForm1::CheckBox2),
    Combo("ComboBox5", 200, 160, 105, kRoundingItems, 3, &TForm1::ComboBox5),
    Radio("RadioGroup1", 8, u"小数点以下の０表示", kShowZerosItems, &TForm1::RadioGroup1),
    Radio("RadioGroup2", 160, u"寸法値の単位", kUnitItems, &TForm1::RadioGroup2),
    Check("CheckBox3", 256, 129, u"寸法値を全角化", &TForm1::CheckBox3),
    Check("CheckBox4", 384, 105, u"寸法図形化", &TForm1::CheckBox4),
    Edit("Edit5", 200, 276, 57, 16, true, &TForm1::Edit5),
    Edit("Edit6", 200, 300, 57, 16, true, &TForm1::Edit6),
    Edit("Edit9", 200, 324, 57, 16, true, &TForm1::Edit9),
    {"Button1", C::Button, B, 4, 4, 85, 35, u"ＯＫ (&Y)", 0, false, nullptr, 0, nullptr, nullptr, nullptr},
    {"Button2", C::Button, B, 100, 4, 130, 35, u"キャンセル (&N)", 0, false, nullptr, 0, nullptr, nullptr,
     nullptr},
    {"Memo1", C::Memo, M, 312, 0, 190, 225, nullptr, 0, false, nullptr, 0, nullptr, nullptr, nullptr},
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
    Label("Label3", 8, 256, u"寸法値と水平線との距離"),
    Label("Label4", 264, 256, u"図寸mm"),
    Label("Label5", 8, 280, u"計測点と寸法補助線の距離"),
    Label("Label8", 264, 280, u"図寸mm"),
    Label("Label9", 8, 304, u"寸法補助線のはみ出し距離"),
    Label("Label10", 264, 304, u"図寸mm"),
    Label("Label14", 8, 328, u"逆矢印の寸法はみだし距離"),
    Label("Label22", 264, 328, u"図寸mm"),
    // Along the bottom edge of the main panel, inside its bevel.
    {"LabelM", C::StatusLabel, M, 1, 348, 504, 16, u"", 0, false, nullptr, 0, nullptr, &TForm1::LabelM,
     nullptr},
};

// Taken from the table itself, so loops over the rows stay right when one is added.
const int kControlCount = sizeof(kControls) / sizeof(kControls[0]);

}  // namespace kz28
