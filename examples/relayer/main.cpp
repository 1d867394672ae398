// 現在レイヤへ: the selected entities go back onto the host's current layer
// group and layer, polylines kept whole, everything else as it was; a small
// cross marks indicated point 1 when there is one.
//
//   relayer [--dir DIR]
//
// Prints what it read, one "kind count" line per entity kind. Exit 0 when
// answered, 1 when nothing could be read or written or the file is no
// request of the host's (its own answer, a selection with a block), 2 when
// stopped by Esc, 65 when a NUL cut the file short or an entity cannot go
// back unchanged, 70 when memory ran out; the file is then left alone.
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <kz28/common/MyFunc.h>
#include <kz28/exchange/JwwGaibu.h>
#include <kz28/platform/Platform.h>

namespace {

using kz28::Text;

// [start:walk]
// EntNo lists every entity in the order the host wrote it: its kind (yn,
// 1 line … 15) and its index in that kind's array. Only the first EntN
// entries count; the arrays may be longer.
void PrintSelection(const kz28::TJGdata& JG) {
  int32_t perKind[16] = {};
  for (int32_t k = 0; k < JG.EntN; ++k) ++perKind[JG.EntNo[k].yn];
  for (int32_t yn = 1; yn <= 15; ++yn)
    if (perKind[yn] > 0) std::printf("kind %d: %d\n", yn, perKind[yn]);
  // Each kind also has its own count: EntLineN lines in EntLine, and so on.
  for (int32_t i = 0; i < JG.EntTextN; ++i)
    std::printf("text: %s\n", kz28::TextToUtf8(JG.EntText[i].st).c_str());
}
// [end:walk]

// [start:add]
// A_… adds an entity to the arrays as if the host had sent it, so S_EntAll
// sends it with the rest. The explicit-attribute form sets all seven
// attributes; degenerate shapes are not added.
void AddCross(kz28::TJGdata& JG, double x, double y, double size) {
  kz28::TJwwEntAttr at;
  at.LGrp = JG.CurLGrp;
  at.Lay = JG.CurLay;
  at.Col = 2;
  at.Ltp = 1;
  JG.A_Line(at, x - size, y, x + size, y);
  JG.A_Line(at, x, y - size, x, y + size);
}
// [end:add]

// Memory ran out: nothing was written, the selection stays.
int OutOfMemory() {
  std::fputs("relayer: out of memory; nothing written\n", stderr);
  return 70;
}

}  // namespace

int main(int argc, char** argv) try {
#ifdef SIGXFSZ
  // Past a file size limit (ulimit -f) on standard output, a write fails
  // instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  Text dir = kz28::ExecutableFolder();
  if (argc == 3 && std::string(argv[1]) == "--dir") dir = kz28::Utf8ToText(argv[2]) + u"/";
  const Text file = dir + u"JWC_TEMP.TXT";
  kz28::TJGdata JG;
  // [start:cut]
  // A NUL ends what is read. The selection after it would be lost: the host
  // erased it and would draw only what is sent back. Leave the file alone.
  kz28::FileError err;
  if (!JG.OpenTempFile(file, err)) return err.kind == kz28::FileErrorKind::OutOfMemory ? OutOfMemory() : 1;
  if (err.unreadBytes > 0) {
    const auto at = static_cast<unsigned long long>(err.nulOffset);
    std::fprintf(stderr, "relayer: cut short by a NUL at byte offset %llu (0x%llx); %llu bytes not read\n",
                 at, at, static_cast<unsigned long long>(err.unreadBytes));
    return 65;
  }
  // [end:cut]
  // Its own answer holds no indicated point; a block never goes back.
  if (!JG.IsHostRequest(err, 0)) {
    std::fputs("relayer: JWC_TEMP.TXT is no request of the host's (an answer already?)\n", stderr);
    return 1;
  }
  if (JG.EntBlkN > 0) {
    std::fputs("relayer: the selection holds a block insertion, which cannot be sent back\n", stderr);
    return 1;
  }
  PrintSelection(JG);
  if (JG.IPoints[1].flg) AddCross(JG, JG.IPoints[1].x, JG.IPoints[1].y, 2.0 * JG.LGrpScale[JG.CurLGrp]);

  // [start:resend]
  JG.S_Init();
  // Overrides: layer group, layer, colour, line type, width, text colour,
  // Mbs number, solid colour. -1 keeps the entity's own value (for layer
  // group and layer anything outside 0..15 does).
  JG.S_EntAllp(JG.CurLGrp, JG.CurLay, -1, -1, -1, -1, -1, -1);
  // [end:resend]
  if (JG.MemoryFailed()) return OutOfMemory();

  // [start:esc]
  // Esc held while S_EntAll/S_EntAllp work empties the buffer: the record
  // then begins with the stop. Tell the user.
  const std::vector<kz28::TJwwResendNote>& notes = JG.ResendNotes();
  if (!notes.empty() && notes.front().why == kz28::ResendWhy::Stopped) {
    std::fputs("relayer: stopped by Esc\n", stderr);
    return 2;
  }
  // [end:esc]
  if (!notes.empty()) {
    const kz28::TJwwResendNote& n = notes.front();
    if (n.yn == 0) {
      std::fprintf(stderr, "relayer: line %d: %s; nothing sent\n", n.no, kz28::ResendWhyText(n.why));
    } else {
      std::fprintf(stderr, "relayer: entity %d (kind %d, index %d): %s; nothing sent\n", n.pos, n.yn, n.no,
                   kz28::ResendWhyText(n.why));
    }
    return 65;
  }
  if (!JG.SaveTempFile(file, err)) {
    if (err.kind == kz28::FileErrorKind::OutOfMemory) return OutOfMemory();
    std::fprintf(stderr, "relayer: cannot write %s: %s\n", kz28::TextToUtf8(file).c_str(),
                 err.reason.empty() ? "failed" : kz28::TextToUtf8(err.reason).c_str());
    return 1;
  }
  return 0;
} catch (const std::bad_alloc&) {
  // The library reports running out of memory; the texts made here throw.
  return OutOfMemory();
}
