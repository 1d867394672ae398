// 範囲枠: Jw_cad starts it from waku.bat after the user has selected a range
// (REM #h1) and indicated where the size goes (point 1). It frames the
// selection, writes the frame's width and height and sends the selection
// back with the frame: the host erases what it hands over and draws the
// answer in its place.
//
//   waku [--dir DIR]
//
// DIR holds JWC_TEMP.TXT, with or without a separator at its end; by default
// the program's own folder. Exit 0 when answered, 1 when it refused (the
// file is then left alone and the drawing stays as it was), 64 for a usage
// error, 65 when it refused what the selection holds (a file cut by a NUL,
// an entity that cannot go back unchanged, an extent it cannot write) and
// 70 when memory ran out; the file is left alone in each.
#include <csignal>
#include <cstdio>
#include <new>
#include <string>

#include "Extent.h"
#include "Frame.h"
#include "Refusal.h"
#include <kz28/common/MyFunc.h>
#include <kz28/exchange/JwwGaibu.h>
#include <kz28/platform/Platform.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using kz28::Text;

// On Windows a message box: the console closes as soon as the batch file returns.
void Refuse(const Text& message) {
#ifdef _WIN32
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(message.c_str()), L"範囲枠", MB_OK | MB_ICONERROR);
#else
  std::fprintf(stderr, "waku: %s\n", kz28::TextToUtf8(message).c_str());
#endif
}

// Memory ran out: nothing was written, the selection stays. Told without
// allocating, since there may be nothing left to allocate.
int OutOfMemory() {
#ifdef _WIN32
  MessageBoxW(nullptr, L"メモリが足りないため、何も描きません。", L"範囲枠", MB_OK | MB_ICONERROR);
#else
  std::fputs("waku: メモリが足りないため、何も描きません。\n", stderr);
#endif
  return 70;
}

int Run(const Text& dir) {
  const Text file = dir + u"JWC_TEMP.TXT";
  kz28::TJGdata JG;
  // [start:refuse]
  // Refusing means leaving the file as the host wrote it: the host then
  // draws nothing and erases nothing, so the selection stays as it was.
  kz28::FileError err;
  if (!JG.OpenTempFile(file, err)) {
    if (err.kind == kz28::FileErrorKind::OutOfMemory) return OutOfMemory();
    Refuse(u"JWC_TEMP.TXT を読めません（" + file + u"）。");
    return 1;
  }
  // A NUL cut the file: the entities after it would be lost.
  if (err.unreadBytes > 0) {
    Refuse(u"JWC_TEMP.TXT が " + kz28::Utf8ToText(std::to_string(err.nulOffset)) +
           u" バイト目の NUL で途中で切れています。");
    return 65;
  }
  // Run a second time on one folder, the tool would read its own answer.
  if (!JG.IsHostRequest(err, 1)) {
    Refuse(u"JWC_TEMP.TXT は Jw_cad が書いたものではありません（回答済み）。");
    return 1;
  }
  // The size goes to point 1; without it there is no place for it.
  if (!JG.IPoints[1].flg) {
    Refuse(u"1点目（幅と高さを記入する位置）が指示されていません。");
    return 1;
  }
  if (JG.EntN == 0) {
    Refuse(u"図形が選択されていません。");
    return 1;
  }
  // S_EntAllp never sends a block insertion back, and the host has erased it.
  if (JG.EntBlkN > 0) {
    Refuse(u"ブロックを含む範囲は囲めません。");
    return 1;
  }
  // [end:refuse]
  const waku::Box box = waku::SelectionExtent(JG);
  if (!waku::FrameFits(JG, box)) {
    Refuse(u"選択した図形の範囲が大きすぎて枠を書けません。");
    return 65;
  }
  waku::AddFrame(JG, box);
  // [start:answer]
  JG.S_Init();
  // Every held entity in the order read, each with its own attributes (-1
  // keeps them), polylines whole after the rest, the frame with them; then
  // the current layer group and layer.
  JG.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  // [end:answer]
  // [start:check-record]
  // What the writer's rules would leave out or change is in the record; the
  // host would erase it and draw only the answer. Refuse instead.
  if (JG.MemoryFailed()) return OutOfMemory();
  if (const auto& notes = JG.ResendNotes(); !notes.empty()) {
    Refuse(u"選択した図形を元のまま送り返せないため、何も描きません（" + waku::NoteMessage(notes.front()) +
           u"）。");
    return 65;
  }
  if (!JG.SaveTempFile(file, err)) {
    if (err.kind == kz28::FileErrorKind::OutOfMemory) return OutOfMemory();
    // The file is deleted: the host draws nothing and the selection stays.
    const Text why = err.reason.empty() ? Text() : u"：" + err.reason;
    Refuse(u"JWC_TEMP.TXT に書き込めません（" + file + why + u"）。");
    return 1;
  }
  return 0;
  // [end:check-record]
}

}  // namespace

int main(int argc, char** argv) try {
#ifdef SIGXFSZ
  // Past a file size limit (ulimit -f) on standard error, a write fails
  // instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  Text dir = kz28::ExecutableFolder();
  if (argc == 3 && std::string(argv[1]) == "--dir" && argv[2][0] != '\0') {
    dir = kz28::Utf8ToText(argv[2]);
    if (dir.back() != u'/' && dir.back() != u'\\') dir += u'/';
  } else if (argc != 1) {
    std::fputs("usage: waku [--dir DIR]\n", stderr);
    return 64;
  }
  return Run(dir);
} catch (const std::bad_alloc&) {
  // The library reports running out of memory; the texts made here throw.
  return OutOfMemory();
}
