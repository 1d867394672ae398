/*
 * Turns one send-back note into a Japanese sentence: a place, a full-width colon and a reason.
 * NoteMessage chooses the place from the note's why and yn, then takes the wording from
 * ReasonText, which searches a constant table. Nothing is kept between calls, so notes can be
 * worded in any order.
 */
#include "Refusal.h"

#include <cstddef>
#include <iterator>

namespace waku {

namespace {

using kz28::ResendWhy;
using kz28::Text;

// The kinds by their number (TJwwEntNo::yn), 1 … 15.
const char16_t* const kKinds[] = {u"図形",       u"線",         u"円",         u"円弧",
                                  u"文字",       u"点",         u"点マーカー", u"寸法",
                                  u"ブロック",   u"ソリッド",   u"ソリッド",   u"ソリッド",
                                  u"円ソリッド", u"円ソリッド", u"輪ソリッド", u"輪ソリッド"};

// text points at a string literal, so a row owns nothing and the table can be constexpr.
struct Reason {
  ResendWhy why;
  const char16_t* text;
};

constexpr Reason kReasons[] = {
    {ResendWhy::LineShort, u"長さが 1e-10 未満で送り返せません"},
    {ResendWhy::RadiusMissing, u"半径が 1e-10 以下で送り返せません"},
    {ResendWhy::FlatnessZero, u"扁平率が 0 で送り返せません"},
    {ResendWhy::TextBlank, u"空白だけの文字で送り返せません"},
    {ResendWhy::DirectionZero, u"文字の向きが (0, 0) で送り返せません"},
    {ResendWhy::DimLineShort, u"寸法の長さが 0 で送り返せません"},
    {ResendWhy::SolidCorners, u"頂点が重なっていて送り返せません"},
    {ResendWhy::SolidCode, u"円ソリッドのコードが不正で送り返せません"},
    {ResendWhy::RingInner, u"内径が外径の内側になく送り返せません"},
    {ResendWhy::NotFinite, u"数値が有限でなく送り返せません"},
    {ResendWhy::Block, u"ブロックは送り返せません"},
    {ResendWhy::UnknownRecord, u"読めないレコードです"},
    {ResendWhy::DimLineAlone, u"寸法値のない寸法線です"},
    {ResendWhy::Stopped, u"Esc で中断しました"},
    {ResendWhy::DimValueFilled, u"空の寸法値が実測値に変わります"},
    {ResendWhy::FlagsDropped, u"属性（z1～z5）の一部が失われます"},
    {ResendWhy::MarkCode, u"点マーカーのコードが -3 に変わります"},
    {ResendWhy::Magnification, u"点マーカーの倍率 0 が 1 に変わります"},
    {ResendWhy::SolidThreeCorners, u"4点ソリッドが3点に変わります"},
    {ResendWhy::TextStyle, u"文字種が変わります"},
    {ResendWhy::Width, u"線幅が 0 に変わります"},
    {ResendWhy::SolidColour, u"ソリッドの色が 0 に変わります"},
    {ResendWhy::Font, u"フォントが現在のものに変わります"},
    {ResendWhy::Layer, u"レイヤグループかレイヤが 0～F の外です"},
    {ResendWhy::TextBreak, u"文字の改行が空白に変わります"},
    {ResendWhy::LastLineUnended, u"最後の行に改行がなく、途中で切れているおそれがあります"},
    {ResendWhy::ControlDropped, u"タブなどの制御文字が失われます"},
    {ResendWhy::Unreadable, u"読めない文字が「?」に変わります"},
    {ResendWhy::FontCut, u"33 文字を超えるフォント名が切れます"},
    {ResendWhy::NumberTooLarge, u"大きすぎる数値が 0 に変わります"},
};

const char16_t* ReasonText(ResendWhy why) {
  // The first match wins: a second row for the same why would never be shown.
  for (const Reason& r : kReasons)
    if (r.why == why) return r.text;
  // A why that has no row still gives a complete sentence.
  return u"元のまま送り返せません";
}

}  // namespace

Text NoteMessage(const kz28::TJwwResendNote& note) {
  Text where;
  // Tested before yn, because a stop with yn 0 would otherwise be worded as a line of the file.
  if (note.why == ResendWhy::Stopped) {
    where = u"送り返し";
  } else if (note.yn == 0) {
    where = u"JWC_TEMP.TXT の " + kz28::IntToText(note.no) + u" 行目";
  } else {
    // A yn outside 1 to 15 takes entry 0, the general word, instead of indexing past the table.
    // pos counts from 0, so pos 0 with yn 3 gives 選択の 1 番目の円弧.
    const bool known = note.yn > 0 && static_cast<std::size_t>(note.yn) < std::size(kKinds);
    where = u"選択の " + kz28::IntToText(note.pos + 1) + u" 番目の" + (known ? kKinds[note.yn] : kKinds[0]);
  }
  return where + u"：" + ReasonText(note.why);
}

}  // namespace waku
