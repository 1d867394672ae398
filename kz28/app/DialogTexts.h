// Every text a user reads from the dialog or from kz28-cli: the window
// title, the item lists, the help text, the check messages and the console's
// usage and errors. "{}" in a text stands for a word that FillIn puts in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "kz28/common/MyFunc.h"

namespace kz28 {

inline constexpr const char16_t* kAppTitle = u"kz28－寸法値が離れた斜め寸法線の作図";

// --- item lists --------------------------------------------------------------

// Items 1 and 11 look alike on purpose: they differ only in the marker code.
inline constexpr const char16_t* kTerminalItems[] = {u"線矢印", u"△", u"□",  u"Ｏ", u"○",  u"■",
                                                     u"▲",      u"●", u"～", u"＞", u"／", u"△"};
inline constexpr const char16_t* kPrecisionItems[] = {
    u"1", u"0.1", u"0.01", u"0.001", u"0.0001", u"0.00001", u"0.000001", u"0.0000001", u"0.00000001"};
inline constexpr const char16_t* kRoundingItems[] = {u"切り捨て", u"切り上げ", u"四捨五入"};
inline constexpr const char16_t* kShowZerosItems[] = {u"無", u"有"};
inline constexpr const char16_t* kUnitItems[] = {u"mm", u"ｍ"};

// The text-style list: the host's current style first, then styles 1 to 10.
inline constexpr const char16_t* kCurrentStyleItem = u"現在の文字種({})";
inline constexpr const char16_t* kFreeStyle = u"Free";
inline constexpr const char16_t* kStyleNumber = u"No{}";
inline constexpr const char16_t* kStyleItem = u"{}: W{} H{} D{}";

// The help text beside the controls. Lines that start with a blank start
// with U+3000.
inline constexpr const char16_t* kHelpLines[] = {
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

// The labels of the distances in paper mm, which the caption names too.
inline constexpr const char16_t* kValueGapLabel = u"寸法値と水平線との距離";
inline constexpr const char16_t* kExtGapLabel = u"計測点と寸法補助線の距離";
inline constexpr const char16_t* kExtOvershootLabel = u"寸法補助線のはみ出し距離";
inline constexpr const char16_t* kReverseOvershootLabel = u"逆矢印の寸法はみだし距離";

// --- the preview ------------------------------------------------------------

inline constexpr const char16_t* kPreviewCaption = u"プレビュー (&P)";

// The lines under the picture: what OK will draw, in the user's words.
// The scale is written as the host's status bar writes it.
inline constexpr const char16_t* kCaptionMeasure = u"S=1/{}　長さ {} mm";
inline constexpr const char16_t* kCaptionStart = u"始点：{}";
inline constexpr const char16_t* kCaptionEnd = u"終点：{}";
// A terminal by what it draws: the arrow's two lines, or the host's point
// marker by its code (the list shows some of them alike).
inline constexpr const char16_t* kCaptionArrow = u"線矢印（長さ {}・角度 {}°）";
inline constexpr const char16_t* kCaptionMarker = u"{}（点マーカ コード {}・倍率 {}）";
// A box whose text is no number: the construction takes 0 for it.
inline constexpr const char16_t* kCaptionReadAsZero = u"{}：「{}」を 0 として作図します";
inline constexpr const char16_t* kCaptionEmptyAsZero = u"{}：空欄を 0 として作図します";
inline constexpr const char16_t* kCaptionDatUnreadable =
    u"設定ファイル {} を読み込めないため、初期値を使います（{}）";
inline constexpr const char16_t* kCaptionDatDamaged =
    u"設定ファイル {} の {} 行目が読めません：読めない設定は初期値か 0 になります";

// --- what the OK button's checks say -----------------------------------------

inline constexpr const char16_t* kAskStartTerminal = u"始点側の端点・矢印を指定して下さい";
inline constexpr const char16_t* kAskEndTerminal = u"終点側の端点・矢印を指定して下さい";
inline constexpr const char16_t* kAskMarkerScale = u"端点（点マーカ）の倍率を指定して下さい";
inline constexpr const char16_t* kAskArrowLength = u"矢印の長さを入力して下さい";
inline constexpr const char16_t* kAskArrowAngle = u"矢印の角度を入力して下さい";
inline constexpr const char16_t* kAskTextStyle = u"寸法値の文字種類を指定して下さい";
inline constexpr const char16_t* kAskPrecision = u"寸法値の精度を指定して下さい";
inline constexpr const char16_t* kAskRounding = u"寸法値の丸め方法を指定して下さい";
inline constexpr const char16_t* kAskShowZeros = u"寸法値の小数点以下０表示を無しか有りか指定して下さい";
inline constexpr const char16_t* kAskUnit = u"寸法値の単位をmmかｍか指定して下さい";
// The blank before "を" in these three is U+3000.
inline constexpr const char16_t* kAskExtGap = u"計測点と寸法補助線の距離　を入力して下さい";
inline constexpr const char16_t* kAskExtOvershoot = u"寸法補助線のはみ出し距離　を入力して下さい";
inline constexpr const char16_t* kAskReverseOvershoot = u"逆矢印の寸法はみだし距離　を入力して下さい";

// --- files ---------------------------------------------------------------------

// Without the host's request there is nothing to draw: started by hand, or
// the folder holds only the last run's answer.
inline constexpr const char16_t* kRequestMissing = u"{} がありません。";
inline constexpr const char16_t* kRequestUnreadable = u"{} を読み込めませんでした（{}）。";
inline constexpr const char16_t* kRequestWithoutPoints = u"{} に指示点がありません。";
// A NUL cut the file: the file, the NUL's byte offset in decimal and in hex
// (as a hex viewer shows it), the bytes left unread.
inline constexpr const char16_t* kRequestCut =
    u"{} はオフセット {}（16進 {}）の NUL 文字で途切れていて、残り {} バイトを読み込めませんでした。";
inline constexpr const char16_t* kHowToStart =
    u"kz28 は Jw_cad から起動して下さい：その他 → 外部変形 → kz28.bat";
inline constexpr const char16_t* kCouldNotWrite = u"{} に書き込めませんでした（{}）";
// When the system gives no words of its own.
inline constexpr const char16_t* kReasonNotFound = u"ありません";
inline constexpr const char16_t* kReasonNotRegularFile = u"通常のファイルではありません";
inline constexpr const char16_t* kReasonTooLarge = u"大きすぎます";
inline constexpr const char16_t* kReasonAccessDenied = u"アクセスが拒否されました";
inline constexpr const char16_t* kReasonNoSpace = u"空き容量が足りません";
inline constexpr const char16_t* kReasonOutOfMemory = u"メモリが足りません";
inline constexpr const char16_t* kReasonOther = u"入出力エラー";

// --- when the run cannot go on ------------------------------------------------

inline constexpr const char16_t* kOutOfMemory = u"メモリが足りないため処理を続けられません";

// --- kz28-cli, in UTF-8 --------------------------------------------------------

inline constexpr const char* kCliUsage =
    "usage: kz28-cli [--dir DIR] [--set NAME=VALUE]... [--ok | --cancel | --close | --show | --preview "
    "FILE]\n"
    "                [--verbose]\n"
    "  --dir DIR         folder of JWC_TEMP.TXT and mr64.dat (default: the folder of kz28-cli)\n"
    "  --set NAME=VALUE  ComboBox1..ComboBox5, RadioGroup1, RadioGroup2: item index (-1 = none)\n"
    "                    Edit1..Edit9: text (UTF-8); CheckBox1..CheckBox5: 0 or 1\n"
    "  --ok              press OK (default); --cancel: press Cancel; --close: close the window\n"
    "  --show            print every control as NAME=VALUE and close the window\n"
    "  --preview FILE    write the SVG of what OK would draw (the dialog's preview) to FILE\n"
    "                    and print the preview's caption; no other file is written\n"
    "  --verbose         echo the progress texts to stderr\n"
    "  --help, --version print this text or the version and exit\n"
    "exit: 0 done, 2 a check failed, 3 zero length refused, 64 usage, 66 no exchange file,\n"
    "      70 out of memory, 73 the answer's file could not be created, 74 it could not be written\n";

inline constexpr const char* kCliError = "kz28-cli: {}\n";  // before the usage, or alone
inline constexpr const char* kCliFocus = "focus: {}\n";     // after a check's message
inline constexpr const char* kCliSetNeedsEquals = "--set needs NAME=VALUE: {}";
inline constexpr const char* kCliUnknownControl = "unknown control: {}";
inline constexpr const char* kCliMalformedValue = "malformed value for {}: {}";
inline constexpr const char* kCliActionsExclusive =
    "--ok, --cancel, --close, --show and --preview exclude each other";
inline constexpr const char* kCliUnusableFile = "{}: unusable file name";
inline constexpr const char* kCliNeedsValue = "{} needs a value";
inline constexpr const char* kCliUnusableFolder = "unusable folder name";
inline constexpr const char* kCliUnknownArgument = "unknown argument: {}";
inline constexpr const char* kCliNoSuchFolder = "no such folder: {}";
inline constexpr const char* kCliInternalError = "internal error: {}";
inline constexpr const char* kCliStdoutFailed = "cannot write standard output: {}";
inline constexpr const char* kCliWarning = "kz28-cli: warning: {}\n";

// The text with each "{}" replaced by the next word, in order; a "{}" without
// a word stays as it is.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> words);
Text FillIn(std::u16string_view text, std::initializer_list<std::u16string_view> words);

}  // namespace kz28
