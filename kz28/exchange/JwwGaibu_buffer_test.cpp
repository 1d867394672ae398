// The exchange file without the file: reading its bytes is reading the file,
// and the bytes of the buffer are what SaveTempFile writes.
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
namespace fs = std::filesystem;

// What a reader took, as the writer sends it back: every entity with its
// attributes, plus the host's settings that do not travel as entities.
std::string Summary(TJGdata& jg) {
  std::string s = std::to_string(jg.MojiCode) + " " + std::to_string(jg.CurLGrp) + " " +
                  std::to_string(jg.CurMjs) + " " + TextToUtf8(jg.CurFont) + "\n";
  for (int k = 1; k <= 10; ++k) s += TextToUtf8(FloatToText(jg.Mojisyu[k].H)) + " ";
  for (const TJwwIndPoint& p : jg.IPoints)
    if (p.flg) s += TextToUtf8(FloatToText(p.x)) + "," + TextToUtf8(FloatToText(p.y)) + " ";
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  return s + "\n" + jg.SaveTempBytes();
}

TEST(OpenTempBytes, ReadsWhatOpenTempFileReadsInEveryEncoding) {
  const fs::path corpus = fs::path(KZ28_SOURCE_DIR) / "fuzz/corpus/exchange_reader_fuzz";
  for (const char* name : {"oblique_cp932", "oblique_utf8", "oblique_utf16le", "oblique_utf16be",
                           "reader_records_cp932", "reader_records_utf8", "generated_utf8"}) {
    const fs::path file = corpus / name;
    TJGdata fromFile, fromBytes;
    ASSERT_TRUE(fromFile.OpenTempFile(file.u16string())) << name;
    fromBytes.OpenTempBytes(ReadBytes(file));
    EXPECT_EQ(Summary(fromBytes), Summary(fromFile)) << name;
  }
}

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
