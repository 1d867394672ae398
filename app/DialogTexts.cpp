// Fixed texts of the dialog, shared by the window and the console front end.
#include "kz28/app/Unit1.h"

namespace kz28 {

const char16_t* const kAppTitle = u"kz28－寸法値が離れた斜め寸法線の作図";

// Items 1 and 11 look alike on purpose: they differ only in the marker code.
const char16_t* const kTerminalItems[12] = {u"線矢印", u"△", u"□",  u"Ｏ", u"○",  u"■",
                                            u"▲",      u"●", u"～", u"＞", u"／", u"△"};

const char16_t* const kPrecisionItems[9] = {u"1",       u"0.1",      u"0.01",      u"0.001",     u"0.0001",
                                            u"0.00001", u"0.000001", u"0.0000001", u"0.00000001"};

const char16_t* const kRoundingItems[3] = {u"切り捨て", u"切り上げ", u"四捨五入"};

// Lines that start with a blank start with U+3000.
const char16_t* const kHelpLines[25] = {
    u"◇斜め寸法線の設定は",
    u"　水平・垂直寸法線等",
    u"　の設定とは別に呼出",
    u"　・登録しており、",
    u"　それらの設定を",
    u"　共有利用していません",
    u"　",
    u"◇寸法値が離れた",
    u"　斜め寸法線を作図します",
    u"　寸法値への引出線が",
    u"　作図されます",
    u"◇寸法値の前後には",
    u"　寸法値と水平線との距離",
    u"　と同じ長さの余白を",
    u"　取るものとします",
    u"　",
    u"◆ブロック図形内のもの",
    u"　は処理出来ませんので",
    u"　御注意下さい。",
    u"　ブロック編集内で行う",
    u"　場合には、本ソフトを",
    u"　Jw_cadのインストール・",
    u"　フォルダに配置して",
    u"　実行を行う必要がある",
    u"　場合があります。",
};

}  // namespace kz28
