// 通り芯: Jw_cad starts it from torishin.bat after the user has indicated
// where the grid starts (point 1). It draws a row of grid axes up from
// there, the bays apart, each with its label in a circle at its top, and a
// dimension entity per bay below: lines of a chosen line type, circles and
// texts sized on paper, texts centred both ways, dimension entities.
//
//   torishin [--dir DIR] [--bays L1,L2,...]
//
// The bays are drawing mm, each above 0, at most 26 of them; by default
// 6000,6000,6000. DIR holds JWC_TEMP.TXT; by default the program's own
// folder. Exit 0 when answered, 1 when it refused (the file is then left
// alone and the host draws nothing), 64 for a usage error, 65 when the file
// was cut by a NUL or the grid does not fit in numbers, 70 when memory ran
// out; the file is left alone in each.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Grid.h"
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
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(message.c_str()), L"通り芯", MB_OK | MB_ICONERROR);
#else
  std::fprintf(stderr, "torishin: %s\n", kz28::TextToUtf8(message).c_str());
#endif
}

int OutOfMemory() {
  Refuse(u"メモリが足りないため、何も描きません。");
  return 70;
}

// "6000,6000,4500": each a finite length above 0.
bool ParseBays(const std::string& s, std::vector<double>& bays) {
  bays.clear();
  size_t from = 0;
  while (true) {
    const size_t comma = s.find(',', from);
    const std::string part = s.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    char* end = nullptr;
    const double v = std::strtod(part.c_str(), &end);
    if (part.empty() || *end != '\0' || !std::isfinite(v) || v <= 0) return false;
    bays.push_back(v);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return bays.size() <= 26;
}

int Run(const Text& dir, const std::vector<double>& bays) {
  const Text file = dir + u"JWC_TEMP.TXT";
  kz28::TJGdata JG;
  kz28::FileError err;
  if (!JG.OpenTempFile(file, err)) {
    if (err.kind == kz28::FileErrorKind::OutOfMemory) return OutOfMemory();
    Refuse(u"JWC_TEMP.TXT を読めません（" + file + u"）。");
    return 1;
  }
  if (err.unreadBytes > 0) {
    Refuse(u"JWC_TEMP.TXT が " + kz28::Utf8ToText(std::to_string(err.nulOffset)) +
           u" バイト目の NUL で途中で切れています。");
    return 65;
  }
  // [start:refuse]
  // A second run on one folder would read its own answer.
  if (!JG.IsHostRequest(err, 1)) {
    Refuse(u"JWC_TEMP.TXT は Jw_cad が書いたものではありません（回答済み）。");
    return 1;
  }
  if (!JG.IPoints[1].flg) {
    Refuse(u"1点目（通り芯の始まる位置）が指示されていません。");
    return 1;
  }
  // Paper units: what the host makes of the sizes sent, the contract does not say.
  if (JG.Zusun) {
    Refuse(u"図寸（bz）の指定があるため描けません。");
    return 1;
  }
  // The host would erase a selection, and this tool sends none back.
  if (JG.EntN > 0) {
    Refuse(u"図形を選択せずに起動して下さい。");
    return 1;
  }
  // [end:refuse]
  const double x = JG.IPoints[1].x, y = JG.IPoints[1].y;
  if (!torishin::GridFits(JG, x, y, bays)) {
    Refuse(u"通り芯が大きすぎて描けません。");
    return 65;
  }
  JG.S_Init();
  torishin::SendGrid(JG, x, y, bays);
  if (JG.MemoryFailed()) return OutOfMemory();
  if (!JG.SaveTempFile(file, err)) {
    if (err.kind == kz28::FileErrorKind::OutOfMemory) return OutOfMemory();
    Refuse(u"JWC_TEMP.TXT に書き込めません（" + file + u"）。");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Text dir = kz28::ExecutableFolder();
  std::vector<double> bays{6000, 6000, 6000};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--dir" && i + 1 < argc && argv[i + 1][0] != '\0') {
      dir = kz28::Utf8ToText(argv[++i]);
      if (dir.back() != u'/' && dir.back() != u'\\') dir += u'/';
    } else if (a == "--bays" && i + 1 < argc && ParseBays(argv[i + 1], bays)) {
      ++i;
    } else {
      std::fputs("usage: torishin [--dir DIR] [--bays L1,L2,...]\n", stderr);
      return 64;
    }
  }
  return Run(dir, bays);
}
