/*
 * Tabulates the conditions the dialog's values must meet, pairing a predicate over the form with a
 * control name and the message for it. A list or radio index passes from 0 up, so -1 for no
 * selection fails. Numeric boxes go through Num: a value of 0 fails for Edit1, Edit7 and Edit8 but
 * passes for Edit5, Edit6 and Edit9.
 */
#include "kz28/app/ConfirmChecks.h"

namespace kz28 {

namespace {

// Gives the range checks one common conversion from text. Edit7 accepts 1000 itself, while Edit8
// refuses 180.
double Num(const Text& s) {
  return StrToFloatDef0(s);
}

}  // namespace

// The blank before "を" in the last three messages is U+3000.
const std::array<ConfirmCheck, 13> kConfirmChecks = {{
    {[](const TForm1& f) { return f.ComboBox1 >= 0; }, "ComboBox1", u"始点側の端点・矢印を指定して下さい"},
    {[](const TForm1& f) { return f.ComboBox2 >= 0; }, "ComboBox2", u"終点側の端点・矢印を指定して下さい"},
    {[](const TForm1& f) { return Num(f.Edit1) > 0; }, "Edit1", u"端点（点マーカ）の倍率を指定して下さい"},
    {[](const TForm1& f) { return Num(f.Edit7) > 0 && Num(f.Edit7) <= 1000; }, "Edit7",
     u"矢印の長さを入力して下さい"},
    {[](const TForm1& f) { return Num(f.Edit8) > 0 && Num(f.Edit8) < 180; }, "Edit8",
     u"矢印の角度を入力して下さい"},
    {[](const TForm1& f) { return f.ComboBox3 >= 0; }, "ComboBox3", u"寸法値の文字種類を指定して下さい"},
    {[](const TForm1& f) { return f.ComboBox4 >= 0; }, "ComboBox4", u"寸法値の精度を指定して下さい"},
    {[](const TForm1& f) { return f.ComboBox5 >= 0; }, "ComboBox5", u"寸法値の丸め方法を指定して下さい"},
    {[](const TForm1& f) { return f.RadioGroup1 >= 0; }, "RadioGroup1",
     u"寸法値の小数点以下０表示を無しか有りか指定して下さい"},
    {[](const TForm1& f) { return f.RadioGroup2 >= 0; }, "RadioGroup2",
     u"寸法値の単位をmmかｍか指定して下さい"},
    {[](const TForm1& f) { return Num(f.Edit5) >= 0; }, "Edit5",
     u"計測点と寸法補助線の距離　を入力して下さい"},
    {[](const TForm1& f) { return Num(f.Edit6) >= 0; }, "Edit6",
     u"寸法補助線のはみ出し距離　を入力して下さい"},
    {[](const TForm1& f) { return Num(f.Edit9) >= 0; }, "Edit9",
     u"逆矢印の寸法はみだし距離　を入力して下さい"},
}};

}  // namespace kz28
