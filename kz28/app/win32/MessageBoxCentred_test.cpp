// A failed file is told with the error icon; a failed check keeps the plain
// box without one. Each keeps its one OK button and stays modal.
#include "kz28/app/win32/MessageBoxCentred.h"

#include <gtest/gtest.h>

namespace kz28 {
namespace {

TEST(MessageBoxCentred, IconByKindOneOkButton) {
  const struct {
    MessageKind kind;
    UINT icon;
  } cases[] = {{MessageKind::Check, 0}, {MessageKind::Error, MB_ICONERROR}};
  for (const auto& c : cases) {
    const UINT f = MessageBoxFlags(c.kind);
    EXPECT_EQ(f & MB_ICONMASK, c.icon);
    EXPECT_EQ(f & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_EQ(f & MB_MODEMASK, static_cast<UINT>(MB_APPLMODAL));
    EXPECT_EQ(f & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON1));
  }
  EXPECT_NE(MessageBoxFlags(MessageKind::Check), MessageBoxFlags(MessageKind::Error));
}

}  // namespace
}  // namespace kz28
