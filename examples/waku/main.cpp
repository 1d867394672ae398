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
// error.
#include <cstdio>
#include <string>

#include "Extent.h"
#include "Frame.h"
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

int Run(const Text& dir) {
  const Text file = dir + u"JWC_TEMP.TXT";
  kz28::TJGdata JG;
  // [start:refuse]
  // Refusing means leaving the file as the host wrote it: the host then
  // draws nothing and erases nothing, so the selection stays as it was.
  kz28::FileError err;
  if (!JG.OpenTempFile(file, err)) {
    Refuse(u"JWC_TEMP.TXT を読めません（" + file + u"）。");
    return 1;
  }
  // A NUL cut the file: the entities after it would be lost.
  if (err.unreadBytes > 0) {
    Refuse(u"JWC_TEMP.TXT が途中で切れています。");
    return 1;
  }
  // Run a second time on one folder, the tool would read its own answer.
  if (!JG.IsHostRequest(err, 1)) {
    Refuse(u"JWC_TEMP.TXT は Jw_cad が書いたものではありません（回答済み）。");
    return 1;
  }
  if (JG.EntN == 0) {
    Refuse(u"図形が選択されていません。");
    return 1;
  }
  // S_EntAll never sends a block insertion back, and the host has erased it.
  if (JG.EntBlkN > 0) {
    Refuse(u"ブロックを含む範囲は囲めません。");
    return 1;
  }
  // [end:refuse]
  const waku::Box box = waku::SelectionExtent(JG);
  waku::AddFrame(JG, box);
  // [start:answer]
  JG.S_Init();
  // Every held entity in the order read, each with its own attributes (-1
  // keeps them), the frame last; then the current layer group and layer.
  JG.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  if (!JG.SaveTempFile(file)) {
    // The file is deleted: the host draws nothing and the selection stays.
    Refuse(u"JWC_TEMP.TXT に書き込めません（" + file + u"）。");
    return 1;
  }
  return 0;
  // [end:answer]
}

}  // namespace

int main(int argc, char** argv) {
  Text dir = kz28::ExecutableFolder();
  if (argc == 3 && std::string(argv[1]) == "--dir" && argv[2][0] != '\0') {
    dir = kz28::Utf8ToText(argv[2]);
    if (dir.back() != u'/' && dir.back() != u'\\') dir += u'/';
  } else if (argc != 1) {
    std::fputs("usage: waku [--dir DIR]\n", stderr);
    return 64;
  }
  return Run(dir);
}
