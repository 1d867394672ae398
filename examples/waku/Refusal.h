// What 範囲枠 tells the user when the selection cannot go back as it came.
#pragma once

#include <kz28/common/MyFunc.h>
#include <kz28/exchange/JwwGaibu.h>

namespace waku {

// One entry of the send-back record in Japanese: which entity of the
// selection (counted from 1, in the order selected) or which line of the
// file, and why it would be lost or changed.
kz28::Text NoteMessage(const kz28::TJwwResendNote& note);

}  // namespace waku
