// The help states the defaults the commands use: what input writes when no
// option is given, read back as a tool reads it, and generate's options,
// agree with the "default" each option's help names.
#include "kz28/tools/ToolHelp.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/tools/JwcTool.h"
#include "kz28/tools/SyntheticExchange.h"

namespace kz28 {
namespace {

// The help of one option: its line and the lines indented under it, joined.
std::string OptionHelp(std::string_view help, const std::string& option) {
  std::istringstream in{std::string(help)};
  std::string line, text;
  bool inside = false;
  while (std::getline(in, line)) {
    // The option is passed with its value letter, and the space after it closes the match:
    // "--scale S" finds its own line and passes over "--scale G=S".
    const bool starts = line.rfind("  " + option + " ", 0) == 0;
    // Further lines of a description are indented by at least 18 spaces, while the next option has
    // only two, so that option or a blank line ends the block.
    const bool continues = inside && line.rfind("                  ", 0) == 0;
    if (!starts && !continues) {
      if (inside) break;
      continue;
    }
    inside = true;
    // Joining with a space lets a default that wraps onto the next line be read as one sentence.
    // The space left at the end is trimmed in DefaultOf.
    text += line.substr(line.find_first_not_of(' ')) + " ";
  }
  return text;
}

// What follows "default" in an option's help, up to the end of the help or
// of the sentence ("; " or a closing bracket).
std::string DefaultOf(std::string_view help, const std::string& option) {
  const std::string text = OptionHelp(help, option);
  const size_t at = text.find("default");
  // A message instead of an empty string, so that a failed comparison names the option whose help
  // lacks a default.
  if (at == std::string::npos) return "(no default in the help of " + option + ")";
  size_t from = at + 7;
  // The help writes both "default 1" and "default: --style 5", so the colon is optional.
  if (text.compare(from, 1, ":") == 0) ++from;
  while (from < text.size() && text[from] == ' ') ++from;
  // With no semicolon or bracket the length is huge and substr stops at the end of the text. For
  // --utf8 the closing bracket cuts the value to "code page 932 (Shift_JIS", which is why longer
  // defaults are compared by their beginning only.
  std::string value = text.substr(from, text.find_first_of(";)", from) - from);
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

// A row of the help's table of text styles: its ten numbers.
std::vector<std::string> StyleRow(std::string_view help, const std::string& name) {
  std::istringstream in{std::string(help)};
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("  " + name + "  ", 0) != 0) continue;
    // The name is cut off by its length and not read as a word, because "width, height" contains a
    // space itself.
    std::istringstream cells(line.substr(2 + name.size()));
    std::vector<std::string> row;
    for (std::string cell; cells >> cell;) row.push_back(cell);
    return row;
  }
  return {};
}

TEST(ToolHelp, InputsDefaultsAreWhatItWritesWithoutOptions) {
  std::vector<std::string> args = {"1,2", "3,4", "5,6", "7,8"};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until InputBytes has
  // returned.
  for (std::string& a : args) argv.push_back(a.data());
  std::string bytes;
  ASSERT_EQ(InputBytes(4, argv.data(), bytes), 0);
  TJGdata JG;
  FileError err;
  JG.OpenTempBytes(bytes, err);
  const std::string_view help = ToolHelp("input");

  // The option sets all layer groups at once, so its one default has to hold for each scale that
  // was read back.
  for (const double scale : JG.LGrpScale)
    EXPECT_EQ(DefaultOf(help, "--scale S"), TextToUtf8(FloatToText(scale)));
  EXPECT_EQ(DefaultOf(help, "--style N"), std::to_string(JG.CurMjs));
  EXPECT_EQ(DefaultOf(help, "--free W,H,D,C"), "--style " + std::to_string(JG.CurMjs));
  EXPECT_EQ(DefaultOf(help, "--lgrp G"), std::to_string(JG.CurLGrp));
  EXPECT_EQ(DefaultOf(help, "--lay L"), std::to_string(JG.CurLay));
  EXPECT_EQ(DefaultOf(help, "--col C"), std::to_string(JG.CurCol));
  EXPECT_EQ(DefaultOf(help, "--ltp T"), std::to_string(JG.CurLtp));
  EXPECT_FALSE(JG.WidF);
  // No width record is written by default, so there is no number to compare: the reader's flag
  // must be unset and the help must say so.
  EXPECT_EQ(DefaultOf(help, "--wid W").rfind("no lw record", 0), 0u);
  EXPECT_EQ(DefaultOf(help, "--font NAME"), TextToUtf8(JG.CurFont));
  EXPECT_FALSE(JG.MojiCode);
  EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_EQ(DefaultOf(help, "--utf8").rfind("code page 932", 0), 0u);
  EXPECT_NE(help.find("hzs " + TextToUtf8(FloatToText(JG.ZumenXsize)) + " " +
                      TextToUtf8(FloatToText(JG.ZumenYsize))),
            std::string_view::npos);

  const std::vector<std::string> size = StyleRow(help, "width, height"), gap = StyleRow(help, "spacing"),
                                 colour = StyleRow(help, "colour");
  // Fatal checks, because the loop below indexes the rows and StyleRow returns an empty one when
  // the name is not found.
  ASSERT_EQ(size.size(), 10u);
  ASSERT_EQ(gap.size(), 10u);
  ASSERT_EQ(colour.size(), 10u);
  for (size_t n = 1; n <= 10; ++n) {
    // Styles count from 1 and the rows from 0: style 2 is compared with size[1], "2.5", for both
    // its width and its height.
    const TJwwTextStyle& s = JG.Mojisyu[n];
    EXPECT_EQ(size[n - 1], TextToUtf8(FloatToText(s.W))) << "style " << n;
    EXPECT_EQ(size[n - 1], TextToUtf8(FloatToText(s.H))) << "style " << n;
    EXPECT_EQ(gap[n - 1], TextToUtf8(FloatToText(s.D))) << "style " << n;
    EXPECT_EQ(colour[n - 1], std::to_string(s.C)) << "style " << n;
  }
}

TEST(ToolHelp, GeneratesDefaultsAreItsOptions) {
  const std::string_view help = ToolHelp("generate");
  const GeneratorOptions o;
  EXPECT_EQ(DefaultOf(help, "--seed S"), std::to_string(o.seed));
  EXPECT_EQ(DefaultOf(help, "--polylines M"), std::to_string(o.polylines));
  EXPECT_FALSE(o.precise);
  // Only the beginning is compared, since the same clause goes on to give the coordinate range.
  EXPECT_EQ(DefaultOf(help, "--precise").rfind("three decimals", 0), 0u);
}

TEST(ToolHelp, EveryCommandHasItsHelpAndTheSynopsisNamesIt) {
  for (const char* command : {"input", "generate", "reemit", "render"}) {
    SCOPED_TRACE(command);
    const std::string_view help = ToolHelp(command);
    EXPECT_EQ(help.rfind(std::string("usage: jwc-tool ") + command + " ", 0), 0u);
    EXPECT_NE(help.find("Exit codes: 0 "), std::string_view::npos);
    EXPECT_NE(ToolUsage().find(std::string("  jwc-tool ") + command + " "), std::string_view::npos);
  }
  // The whole tool's help must open with the synopsis, while a word that is no command, "--help"
  // included, must give nothing.
  EXPECT_EQ(ToolHelp("").rfind(ToolUsage(), 0), 0u);
  EXPECT_TRUE(ToolHelp("bogus").empty());
  EXPECT_TRUE(ToolHelp("--help").empty());
}

}  // namespace
}  // namespace kz28
