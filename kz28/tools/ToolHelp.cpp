// The help texts of every command, kept beside the lookup that prints them.
#include "kz28/tools/ToolHelp.h"

#include <array>
#include <string>
#include <utility>

namespace kz28 {
namespace {

// Keeps each help text as a raw string literal and hands out views of it, so a returned text stays
// valid for the whole run and looking up one command copies nothing. ToolUsage gives the bare
// synopsis. ToolHelp chooses by name: the empty name joins the synopsis with the text about the
// whole tool, a name in kCommandHelp gives that command's text, and a name that matches nothing
// gives an empty view, which main uses to tell commands from other words. The tests parse these
// texts by their indentation, so their layout has to be kept along with their wording.
constexpr std::string_view kUsage = R"help(usage:
  jwc-tool input [--utf8] [--scale S | --scale G=S]... [--style N | --free W,H,D,C] [--lgrp G]
                 [--lay L] [--col C] [--ltp T] [--wid W] [--font NAME] [--entities FILE]...
                 [--entity RECORD]... X1,Y1 X2,Y2 X3,Y3 X4,Y4
  jwc-tool generate --entities N [--polylines M] [--seed S] [--utf8] [--precise] [--sendable]
  jwc-tool reemit [--keep-polylines] IN OUT
  jwc-tool render FILE [-o OUT.svg] [--scale S] [--points INPUT]
  jwc-tool COMMAND --help
  jwc-tool --help | --version
)help";

// The text begins with the line break right after the opening bracket. ToolHelp("") appends it
// directly to kUsage, which already ends its last line, so that break becomes the blank line
// between the synopsis and this part.
constexpr std::string_view kToolHelp = R"help(
The host's side of a Jw_cad external transformation, without Jw_cad:
  input     what the host writes into JWC_TEMP.TXT before it starts a tool: its settings,
            four indicated points and the selection after them (stdout)
  generate  a synthetic host file of N entities of every kind (stdout)
  reemit    reads IN as a tool does, sends every entity back unchanged, writes the answer to OUT
  render    draws a command file, a tool's answer, as SVG the way a host carries it out

jwc-tool COMMAND --help gives the command's options with their defaults and units.
Coordinates are drawing millimetres; text, marker and gap sizes are paper millimetres; a layer
group's scale is drawing mm per paper mm (50 for 1:50).

Exit codes: 0 done; 64 usage error; 65 bad input data; 66 input not readable; 70 out of memory;
73 output cannot be created; 74 output cannot be written.
)help";

// The tests read the defaults out of this text and compare them with what the command writes, so a
// changed default must be changed here too. For that an option stands after exactly two spaces,
// its further lines are indented by at least 18, and the first "default" in its block is the one
// that names the value, ended by a semicolon, a closing bracket or the end of the block. In the
// style table a row's name is followed by at least two spaces and then ten numbers, one for each
// style.
constexpr std::string_view kInputHelp = R"help(usage: jwc-tool input [OPTION]... X1,Y1 X2,Y2 X3,Y3 X4,Y4

Writes to stdout what Jw_cad writes into JWC_TEMP.TXT before it starts an external
transformation, in this order: the sixteen layer-group scales (hs), the paper (hzs 420 297, mm),
the ten text styles (hcw, hch, hcd, hcc), the current layer group, layer, colour, line type,
width (only with --wid), font and text style, the indicated points, then the selection.
An option given twice counts as given last, but each --scale applies in turn and the
--entities and --entity records add up.

  X1,Y1 ... X4,Y4   indicated points 1 to 4 (hp1 ... hp4), drawing mm; -5,6 is a point too;
                    - for a point the host did not indicate: no hp record for it
  --scale S         the scale of all sixteen layer groups, drawing mm per paper mm, S > 0
                    (50 for 1:50); default 1
  --scale G=S       the scale of layer group G (0-15) alone; the --scale options apply in the
                    order given: --scale 50 --scale 1=100 is 1:50 everywhere but group 1
  --style N         current text style N, 1-10 (cnN); default 5
  --free W,H,D,C    current text style the free style 0 (cn0 W H D C): character width, height
                    and spacing in paper mm, colour number C; default: --style 5
  --lgrp G          current layer group, 0-15 (lg0 ... lgF); default 0
  --lay L           current layer, 0-15 (ly0 ... lyF); default 0
  --col C           current colour number (lcC); default 1
  --ltp T           current line-type number (ltT); default 1
  --wid W           current line width, the host's number (lwW); an lw record is what the host
                    writes under REM #zw; default: no lw record, so a tool writes no widths
  --font NAME       current font (cn"$NAME); default ＭＳ ゴシック
  --utf8            UTF-8 with a byte-order mark; default: code page 932 (Shift_JIS) without one;
                    CR LF after every line either way
  --entities FILE   the selection: FILE's records (the host's own, one a line, read as the host's
                    files are: UTF-8 with its byte-order mark, else code page 932), blank lines
                    skipped; repeatable
  --entity RECORD   one record of the selection, repeatable; the records of --entities and
                    --entity follow the points in the order given

The ten text styles (paper mm; a text's colour is its style's colour number):
  style             1    2    3    4    5    6    7    8    9   10
  width, height     2  2.5    3    4    5    6    7    8    9   10
  spacing           0    0    0  0.5  0.5  0.5  0.5  0.5  0.5  0.5
  colour            1    1    2    2    2    2    2    2    2    2

Exit codes: 0 written; 64 usage error (a control character in --font, --entity or a record of
--entities included); 65 an --entities FILE cut short by a NUL; 66 an --entities FILE not readable; 70 out of memory;
74 stdout cannot be written. Nothing is written after a usage or input error.
)help";

// The defaults of --seed, --polylines and --precise are checked against a fresh GeneratorOptions,
// so they change together with that struct. The limit of N - 1 for --polylines is the one the
// struct states for its polylines field: with --entities 10 at most 9 groups.
constexpr std::string_view kGenerateHelp =
    R"help(usage: jwc-tool generate --entities N [--polylines M] [--seed S] [--utf8] [--precise] [--sendable]

Writes to stdout a synthetic host file: file=, hk 0, the sixteen layer-group scales (each 1, 20,
50 or 100), hzs 420 297, the ten text styles (style n is n paper mm wide and high, spacing 0.5 from
style 3 on, colour 1 for styles 1 and 2, else 2), hn -100 -100 100 100, the current attributes,
indicated points 1 to 4, then N entities of every kind (block insertions and dimensions with a
blank value among them) with attribute records and flags between them. The same options give the
same bytes on every platform.

  --entities N      entity records, as the reader counts them (EntN), 0 to 50000000; required
  --polylines M     pl ... # groups among them, their segments counted in N, 0 to N - 1; default 0
  --seed S          an unsigned 64-bit integer; default 1
  --utf8            UTF-8 with a byte-order mark; default: code page 932 without one; CR LF always
  --precise         numbers of 15 significant digits (97.1022225211328), coordinates between 1 and
                    1000 mm on either side of 0; default: three decimals, coordinates -1000 to
                    1000 mm
  --sendable        only entities that go back unchanged: no block insertions, no blank
                    dimension values, no flags a send-back drops; default: every kind

Exit codes: 0 written; 64 usage error; 70 out of memory; 74 stdout cannot be written.
)help";

// The exit codes here match the helpers in ToolIO.cpp: 65 for a cut file is CutShort's, 66 is
// CannotRead's, and 73 and 74 are the two outcomes of CannotWrite. The line "Exit codes: 0 " has
// to stay in every command's text, since a test looks for it.
constexpr std::string_view kReemitHelp = R"help(usage: jwc-tool reemit [--keep-polylines] IN OUT

Does what a tool that passes its selection through does: reads IN with the library's reader,
sends every held entity back with its own attributes (S_EntAll, every override -1) and writes
the commands to OUT in IN's encoding (UTF-8 with a byte-order mark when IN was UTF-8, else code
page 932), CR LF; an answer without commands is the single command hq. OUT is replaced whole;
when it cannot be written it keeps its old content. A selection that cannot go back unchanged (an entity the writer leaves out or changes, a block
insertion, a record the reader does not know) is refused: the first such entity is named and
OUT is not written, because the host erases the selection and draws the answer in its place.

  --keep-polylines  polylines whole, each a pl ... # block after all other entities (S_EntAllp);
                    default: every segment a line of its own, in the order read

Exit codes: 0 written; 64 usage error; 65 IN cut short by a NUL or a selection that cannot go
back unchanged (OUT not written); 66 IN not readable; 70 out of memory; 73 OUT cannot be created; 74 OUT cannot be written.
)help";

// A worked case for the two kinds of units: at scale 50 a text 3 mm high on paper is drawn 150 SVG
// units high, and a picture 1000 units wide, margin included, gets a printed width of 20 mm.
constexpr std::string_view kRenderHelp =
    R"help(usage: jwc-tool render FILE [-o OUT.svg] [--scale S] [--points INPUT]

Draws the command file FILE (a tool's answer, or a host file) as SVG, the way a host carries the
commands out: lines, polylines, points, markers by code, circles, arcs, texts, dimensions and
solids, each in the display colour of its colour number. Block insertions draw nothing.

  -o OUT.svg        the picture goes to OUT.svg, replaced whole (kept when it cannot be written);
                    default: stdout, the same bytes
  --points INPUT    the host file that FILE answers (what jwc-tool input wrote): its ten text
                    styles and sixteen scales stand for FILE's (where FILE has no records of its
                    own), and the indicated points it holds (its hp records) are drawn on top, red
                    rings with their numbers;
                    default: none, and then FILE's own hs and hcw ... hcc records, or where it has
                    none, scale 1 and text styles of 3 by 3 mm without spacing in colour 2
  --scale S         the scale of all sixteen layer groups, S > 0, in place of the files';
                    default: the files' own

Units: one SVG user unit is one drawing millimetre, the drawing's y axis pointing up (the SVG's
own y points down: its coordinates are the drawing's turned over and moved into the margin). The
printed size (width and height, in mm) is paper millimetres: the picture's extent, the drawing
and a margin, divided by the scale of INPUT's current layer group (of FILE's without --points,
S with --scale). Paper sizes (texts, markers, points, the 0.18 mm pen, dashes) are times the
scale of each entity's own layer group.
A text is drawn H high (its style's height), from (x1, y1) on its baseline, along (x2, y2) as
given (a text pointing left is drawn upside down), as long as TextWidthUnits less the spacing
after the last character, in its style's colour (lc does not colour a text).

Exit codes: 0 drawn; 64 usage error; 66 FILE or INPUT not readable; 70 out of memory; 73 OUT.svg
cannot be created; 74 OUT.svg or stdout cannot be written.
)help";

// A new command needs a row here and the array size raised, besides its line in kUsage and its
// branch in main's Run. Without the row its --help would not be answered centrally but passed to
// the command as an ordinary argument. The doubled braces are required because the elements are
// braced lists themselves.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kCommandHelp = {{
    {"input", kInputHelp},
    {"generate", kGenerateHelp},
    {"reemit", kReemitHelp},
    {"render", kRenderHelp},
}};

}  // namespace

// This exact text is also the start of ToolHelp(""), so a usage error on stderr and the full help
// show the same synopsis.
std::string_view ToolUsage() {
  return kUsage;
}

std::string_view ToolHelp(std::string_view command) {
  // The empty name is settled before the table is searched, because it stands for the whole tool
  // and has no row there.
  if (command.empty()) {
    // Static because the function returns a view: a plain local string would be destroyed on
    // return and leave the view dangling. It is built on the first call for the whole tool and
    // reused afterwards. The texts are turned into strings first, as the joined text needs storage
    // of its own.
    static const std::string whole = std::string(kUsage) + std::string(kToolHelp);
    return whole;
  }
  // Names must match exactly, case included. The view returned refers to the literal and not to
  // the table row, so it does not depend on the loop.
  for (const auto& [name, help] : kCommandHelp)
    if (name == command) return help;
  // Empty means "no such command", and main relies on it: for "bogus --help" it prints no help,
  // finds no branch for the name either and ends in the usage error.
  return {};
}

// The whole argument must match, so "--help=input" is not a request for help. Whether the option
// may stand where it does is decided by the caller: main accepts it as the only argument or as the
// single one after a command.
bool IsHelpOption(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

}  // namespace kz28
