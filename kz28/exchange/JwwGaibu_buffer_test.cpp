// The exchange file without the file: the bytes of the buffer are what
// SaveTempFile writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/WriterTestSupport.h"
#include "kz28/platform/Platform.h"

namespace kz28 {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;

TEST(SaveTempBytes, AreTheBytesOfTheWrittenFile) {
  ScratchDir dir;
  const Text fn = (dir.path() / "JWC_TEMP.TXT").u16string();
  const struct {
    bool mojiCode;
    std::vector<Text> commands;  // none: the empty answer
  } cases[] = {
      {false, {}},
      {true, {}},
      // é is not in code page 932: the host gets a '?' there (an 'e' from
      // the Windows build).
      {false, {u"lc2", u"ch 0 0 1 0 \"寸法 café", u"0 0 10 0"}},
      {true, {u"lc2", u"ch 0 0 1 0 \"寸法 café", u"0 0 10 0"}},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    jg.MojiCode = c.mojiCode;
    for (const Text& cmd : c.commands) jg.SendMem(cmd);
    ASSERT_TRUE(jg.SaveTempFile(fn));
    EXPECT_EQ(jg.SaveTempBytes(), ReadBytes(dir.path() / "JWC_TEMP.TXT")) << c.mojiCode << c.commands.size();
    EXPECT_EQ(jg.t_MemN, static_cast<int32_t>(c.commands.size()));  // the buffer stays
  }
}

}  // namespace
}  // namespace kz28
