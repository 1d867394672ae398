// Packed colours.
#include "kz28/common/internal/Colours.h"

#include <gtest/gtest.h>

namespace kz28::detail {
namespace {

// Holds packing against red + 256 × green + 65536 × blue, then unpacks packed colours again. An
// oversized part spills into its neighbour: red 256 equals green 1.
TEST(MakeRGB, PacksWithoutMasking) {
  EXPECT_EQ(MakeRGB(0, 0, 0), 0);
  EXPECT_EQ(MakeRGB(255, 0, 0), 255);
  EXPECT_EQ(MakeRGB(1, 2, 3), 1 + 512 + 196608);
  EXPECT_EQ(MakeRGB(255, 255, 255), 0xFFFFFF);
  EXPECT_EQ(MakeRGB(256, 0, 0), 256);  // not masked
  EXPECT_EQ(MakeRGB(0, 0, 256), 0x1000000);
}

TEST(RedGreenBlueOf, UnpackWhatMakeRGBPacks) {
  // The round trip holds for parts from 0 to 255, so both ends are included.
  for (const int32_t r : {0, 1, 128, 255})
    for (const int32_t g : {0, 7, 255})
      for (const int32_t b : {0, 200, 255}) {
        const int32_t rgb = MakeRGB(r, g, b);
        EXPECT_EQ(RedOf(rgb), r);
        EXPECT_EQ(GreenOf(rgb), g);
        EXPECT_EQ(BlueOf(rgb), b);
      }
  EXPECT_EQ(BlueOf(0x1ABCDEF), 0xAB);  // a byte above blue is not blue's
}

}  // namespace
}  // namespace kz28::detail
