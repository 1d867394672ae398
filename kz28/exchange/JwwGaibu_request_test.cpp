/*
 * Reads byte strings through OpenTempBytes into a fresh TJGdata and compares what IsHostRequest
 * answers with the expected result. The same FileError goes through both calls, because its
 * unreadBytes says whether the input was cut short. The table covers the file kinds and the cuts;
 * a separate test asks for more points than the table holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "kz28/exchange/JwwGaibu.h"

namespace kz28 {
namespace {

struct RequestCase {
  const char* name;
  std::string bytes;
  int32_t pointsUsed;
  bool request;
};

const std::string kHead = "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\n";

TEST(IsHostRequest, PointsTellTheHostsFileFromAnAnswer) {
  using namespace std::string_literals;
  // The s suffix keeps the bytes after a NUL; a plain literal would end there on becoming a
  // std::string.
  const RequestCase cases[] = {
      {"the host's file with its points", kHead + "hp1 0 0\r\nhp2 10 0\r\n", 2, true},
      {"the host's selection with one point", kHead + "hp1 5 5\r\n0 0 10 0\r\nci 1 1 3\r\n", 1, true},
      {"an answer: state and entities, no point", "lg0\r\nly2\r\n0 0 10 0\r\nch 0 0 1 0 \"A\r\n", 0, false},
      {"the empty answer", "hq\r\n", 0, false},
      {"the host's file without the points asked for", kHead, 0, false},
      {"a NUL after every point used", kHead + "hp1 0 0\r\nhp2 1 1\r\n\0hp3 2 2\r\n"s, 2, true},
      {"a NUL before a point used", kHead + "hp1 0 0\r\n\0hp2 1 1\r\n"s, 2, false},
      {"a NUL, no point used", kHead + "hp1 0 0\r\n\0hp2 1 1\r\n"s, 0, true},
  };
  for (const RequestCase& c : cases) {
    TJGdata JG;
    FileError err;
    JG.OpenTempBytes(c.bytes, err);
    EXPECT_EQ(JG.IsHostRequest(err, c.pointsUsed), c.request) << c.name;
  }
}

TEST(IsHostRequest, PointsUsedBeyondTheTableAreNotLookedUp) {
  TJGdata JG;
  FileError err;
  // The length is given because a C string would end at the NUL: nine bytes of the point's line,
  // the NUL and the x make 11.
  JG.OpenTempBytes(std::string("hp1 0 0\r\n\0x", 11), err);
  ASSERT_GT(err.unreadBytes, 0u);
  EXPECT_FALSE(JG.IsHostRequest(err, 1000));
}

}  // namespace
}  // namespace kz28
