// The state commands and the cache that decides which of them go out.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/TJGdataTestSupport.h"
#include "kz28/exchange/internal/WriterTestSupport.h"

namespace kz28 {

namespace {

using test::Commands;
using test::TJGdataProbe;
using Lines = std::vector<Text>;

// What the host sees for a call sequence right after S_Init: the cases where
// the cache decides whether a state command goes out.
TEST(StateCommands, SuppressionTable) {
  // Used by the one row that must get past the cache check and be stopped by Finite() instead.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One row of the table: the calls run on an object fresh from S_Init, and the expected list
  // holds the whole output in order, so a missing, extra or swapped command fails the row.
  struct Case {
    const char* what;
    std::function<void(TJGdata&)> calls;
    Lines expected;
  };
  // S_Init marks the cached values stale, so the first command of a kind goes out even when it
  // equals the default: S_Mbs(9) becomes 0, the cache already holds 0, and cc0 is still written.
  const Case cases[] = {
      {"same group twice", [](TJGdata& j) { j.S_LGrp(3), j.S_LGrp(3); }, {u"lg3"}},
      {"unwritten group does not force the layer",
       [](TJGdata& j) { j.S_LGrp(3), j.S_Lay(5), j.S_LGrp(3), j.S_Lay(5); },
       {u"lg3", u"ly5"}},
      {"written group forces the layer",
       [](TJGdata& j) { j.S_LGrp(3), j.S_Lay(5), j.S_LGrp(4), j.S_Lay(5); },
       {u"lg3", u"ly5", u"lg4", u"ly5"}},
      {"group and layer in hex",
       [](TJGdata& j) { j.S_LGrp(10), j.S_Lay(15), j.S_LGrp(255); },
       {u"lgA", u"lyF", u"lgFF"}},
      {"width without WidF writes nothing", [](TJGdata& j) { j.S_Wid(5), j.S_Wid(-1), j.S_Wid(40000); }, {}},
      {"width without WidF leaves the cache",
       [](TJGdata& j) {
         // Sends lw5 and leaves 5 in the cache, no longer stale.
         j.WidF = true, j.S_Wid(5);
         // S_Wid returns before it reaches the cache, so 9 must not be stored.
         j.WidF = false, j.S_Wid(9);
         // Matches the 5 still cached and stays silent. Had 9 been stored, a second lw5 would
         // appear.
         j.WidF = true, j.S_Wid(5);
       },
       {u"lw5"}},
      {"width -1 is the current width, out of range is 0",
       [](TJGdata& j) {
         j.WidF = true, j.CurWid = 25;
         // In turn: -1 takes CurWid, 25; 30001 is just past the limit and becomes 0; 30000 is the
         // largest width kept; -2 becomes 0 again; the last 0 equals the cache and is dropped.
         j.S_Wid(-1), j.S_Wid(30001), j.S_Wid(30000), j.S_Wid(-2), j.S_Wid(0);
       },
       {u"lw25", u"lw0", u"lw30000", u"lw0"}},
      {"free style re-sent only on a changed value",
       [](TJGdata& j) {
         // The first call goes out because the style is stale, the second finds all four values
         // equal.
         j.S_Mjs(0, 2.5, 2.5, 0, 1, 0), j.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
         // Each call changes a single value, so one difference is enough to send the style again.
         j.S_Mjs(0, 2.5, 2.5, 0.5, 1, 0), j.S_Mjs(0, 2.5, 2.5, 0.5, 2, 0);
         // 2.5 + 1e-15 is a different double from 2.5 but prints the same, so the exact comparison
         // shows up as a repeated line.
         j.S_Mjs(0, 2.5, 2.5 + 1e-15, 0.5, 2, 0);
       },
       {u"cn0 2.5 2.5 0 1", u"cn0 2.5 2.5 0.5 1", u"cn0 2.5 2.5 0.5 2", u"cn0 2.5 2.5 0.5 2"}},
      {"numbered style ignores sizes",
       [](TJGdata& j) { j.S_Mjs(3, 1, 1, 1, 1, 0), j.S_Mjs(3, 9, 9, 9, 9, 0); },
       {u"cn3"}},
      {"free style after a numbered one",
       [](TJGdata& j) { j.S_Mjs(0, 2, 2, 0, 1, 0), j.S_Mjs(3, 0, 0, 0, 0, 0), j.S_Mjs(0, 2, 2, 0, 1, 0); },
       {u"cn0 2 2 0 1", u"cn3", u"cn0 2 2 0 1"}},
      {"style out of range is the host's free style",
       [](TJGdata& j) {
         j.CurMjs = 0, j.CurMjsW = 4, j.CurMjsH = 5, j.CurMjsD = 0.5, j.CurMjsC = 3;
         // Both numbers resolve to the host's style, whatever sizes are passed; the second call
         // then matches the cache and writes nothing.
         j.S_Mjs(11, 1, 1, 1, 1, 0), j.S_Mjs(-1, 7, 7, 7, 7, 0);
       },
       {u"cn0 4 5 0.5 3"}},
      {"style out of range is the host's numbered style",
       [](TJGdata& j) { j.CurMjs = 5, j.S_Mjs(11, 1, 1, 1, 1, 0); },
       {u"cn5"}},
      {"free style with nan writes nothing and keeps the flag",
       [nan](TJGdata& j) { j.S_Mjs(0, nan, 2, 0, 1, 0), j.S_Mjs(1, 2, 2, 0, 1, 0); },
       {u"cn1"}},
      {"Mbs out of range is 0",
       [](TJGdata& j) { j.S_Mbs(9), j.S_Mbs(0), j.S_Mbs(3), j.S_Mbs(-1); },
       {u"cc0", u"cc3", u"cc0"}},
      {"empty or <> font is the current font",
       [](TJGdata& j) {
         j.CurFont = u"ＭＳ 明朝";
         // The first three calls all resolve to the same name, so one command covers them. The
         // last has two spaces, and names are compared as exact text.
         j.S_Font(u""), j.S_Font(u"<>"), j.S_Font(u"ＭＳ 明朝"), j.S_Font(u"ＭＳ  明朝");
       },
       {u"cn\"$ＭＳ 明朝", u"cn\"$ＭＳ  明朝"}},
      {"empty or <> font without a host font writes nothing and keeps the flag",
       [](TJGdata& j) { j.S_Font(u""), j.S_Font(u"<>"), j.S_Font(u"ＭＳ 明朝"), j.S_Font(u""); },
       {u"cn\"$ＭＳ 明朝"}},
      {"colour 10 is shared by line and solid colour",
       [](TJGdata& j) { j.S_Col(10, 0), j.S_SCol(0); },
       {u"lc10"}},
      {"solid colour right after S_Init",
       [](TJGdata& j) { j.S_SCol(0), j.S_SCol(-5), j.S_SCol(16777216); },
       {u"lc10 0"}},
      {"solid colour then line colour 10",
       [](TJGdata& j) { j.S_SCol(5), j.S_Col(10, 0), j.S_SCol(5); },
       {u"lc10 5"}},
      {"line colour clears the solid flag",
       [](TJGdata& j) { j.S_Col(3, 0), j.S_SColRGB(0, 0, 0); },
       {u"lc3"}},
      {"RGB solid colour does not touch the line colour",
       [](TJGdata& j) { j.S_Col(3, 0), j.S_SColRGB(1, 0, 0), j.S_Col(3, 0), j.S_SCol(1); },
       {u"lc3", u"lc10 1", u"lc10 1"}},
      {"RGB components out of range are 0",
       [](TJGdata& j) { j.S_SColRGB(300, -1, 255), j.S_SColRGB(255, 0, 0), j.S_SColRGB(255, 256, 0); },
       {u"lc10 16711680", u"lc10 255"}},
      {"mode 1 maps colour and line type numbers",
       [](TJGdata& j) { j.CurCol = 5, j.S_Col(11, 1), j.S_Col(0, 1), j.S_Ltp(10, 1), j.S_PCol(2, 1); },
       {u"lc102", u"lc5", u"lt11", u"pn2"}},
      {"mode other than 1 keeps the number",
       [](TJGdata& j) { j.S_Col(11, 2), j.S_Ltp(10, 0), j.S_PCol(11, 0); },
       {u"lc11", u"lt10", u"pn11"}},
      {"same point colour and line type twice",
       [](TJGdata& j) { j.S_PCol(4, 0), j.S_PCol(4, 0), j.S_Ltp(2, 0), j.S_Ltp(2, 0); },
       {u"pn4", u"lt2"}},
      {"thrown-away commands still count as sent",
       [](TJGdata& j) { j.S_Col(3, 0), j.StopJwwGaibu(), j.S_Col(3, 0); },
       {}},
      {"attribute flags",
       [](TJGdata& j) { j.S_Attr(8), j.S_Attr(24), j.S_Attr(0), j.S_Attr(31 + 32); },
       {u"z4", u"z5", u"z1", u"z2", u"z3", u"z5"}},
      {"attribute flags one by one",
       [](TJGdata& j) {
         // With the fourth and fifth flags both set only z5 is written, as with 24 in the row
         // above. In the integer form any nonzero value, 2 or -1 included, counts as set.
         j.S_Attr(false, false, false, true, true), j.S_Attr(0, 0, 0, 2, 0), j.S_Attr(1, 0, -1, 0, 0);
       },
       {u"z5", u"z4", u"z1", u"z3"}},
      {"comment and area always written",
       [](TJGdata& j) {
         j.AreaX2 = 420.5, j.AreaY2 = 297;
         // Neither command has a cache entry, so repeats are written again.
         j.S_Comment(u"kz28 \"x\""), j.S_Comment(u"kz28 \"x\""), j.S_Area(), j.S_Area();
       },
       {u"h#kz28 \"x\"", u"h#kz28 \"x\"", u"hn 0 0 420.5 297", u"hn 0 0 420.5 297"}},
      {"area with inf is left out",
       [](TJGdata& j) { j.AreaX2 = std::numeric_limits<double>::infinity(), j.S_Area(); },
       {}},
  };
  for (const Case& c : cases) {
    // A new object per row keeps fields such as WidF or CurFont from leaking into the next one.
    TJGdata jg;
    jg.S_Init();
    c.calls(jg);
    EXPECT_EQ(Commands(jg), c.expected) << c.what;
  }
}

// Reads the cache directly: S_SColRGB updates the solid colour alone, whereas S_SCol also sets the
// line colour to 10. A later S_Col(7, 0) would therefore be suppressed.
TEST(StateCommands, RgbSolidColourLeavesLineColourCache) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Col(7, 0);
  jg.S_SColRGB(0, 0, 255);
  EXPECT_EQ(TJGdataProbe::Col(jg), 7);
  EXPECT_FALSE(TJGdataProbe::FlgCol(jg));
  // Blue sits in the third byte and red in the lowest: 255 * 65536 = 16711680.
  EXPECT_EQ(TJGdataProbe::SlCol(jg), 16711680);
}

}  // namespace
}  // namespace kz28
