// 座標記入: Jw_cad starts it from zahyo.bat (drawing coordinates) or
// zahyo-sokuryo.bat (survey coordinates) after the user has indicated the
// point and the place of its label.
//
//   zahyo [--survey] [--dir DIR]
//
// DIR holds JWC_TEMP.TXT; by default the program's own folder, where the
// batch file's REM #cd makes the host write it. Exit 0 when answered, 1 when
// nothing could be answered (the file is then left alone), 64 for a usage
// error, 70 when memory ran out (the file left alone too).
#include <csignal>
#include <new>
#include <string>

#include "CoordinateLabel.h"
#include "Report.h"
#include <kz28/common/MyFunc.h>
#include <kz28/exchange/JwwGaibu.h>
#include <kz28/platform/Platform.h>

namespace {

using kz28::Text;

struct Options {
  zahyo::Convention convention = zahyo::Convention::Drawing;
  Text dir;
};

Text ArgText(const char* arg) {
#ifdef _WIN32
  return kz28::AnsiToText(arg);  // main's arguments are in the ANSI code page
#else
  return kz28::Utf8ToText(arg);
#endif
}

bool ParseArgs(int argc, char** argv, Options& opt) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--survey") {
      opt.convention = zahyo::Convention::Survey;
    } else if (a == "--dir" && i + 1 < argc && argv[i + 1][0] != '\0') {
      opt.dir = ArgText(argv[++i]);
      if (opt.dir.back() != u'/' && opt.dir.back() != u'\\') opt.dir += u'/';
    } else {
      return false;
    }
  }
  return true;
}

int Run(const Options& opt) {
  // [start:read]
  const Text file = (opt.dir.empty() ? kz28::ExecutableFolder() : opt.dir) + u"JWC_TEMP.TXT";
  kz28::TJGdata JG;
  if (!JG.OpenTempFile(file)) {
    zahyo::ReportError(u"JWC_TEMP.TXT を読めません（" + file +
                       u"）。Jw_cad の「その他」→「外部変形」から起動して下さい。");
    return 1;
  }
  // [end:read]
  // [start:check-points]
  // A point the user did not indicate has flg false (and counts as 0, 0).
  if (!JG.IPoints[1].flg || !JG.IPoints[2].flg) {
    zahyo::ReportError(!JG.IPoints[1].flg ? u"1点目（座標を記入する点）が指示されていません。"
                                          : u"2点目（記入する位置）が指示されていません。");
    return 1;  // the file stays as the host wrote it: the host draws nothing
  }
  // [end:check-points]
  // [start:write]
  JG.S_Init();  // after reading: the reader's running state becomes the writer's cache
  zahyo::SendCoordinateLabel(JG, opt.convention);
  if (!JG.SaveTempFile(file)) {  // on failure the file is deleted: the host draws nothing
    zahyo::ReportError(u"JWC_TEMP.TXT に書き込めません（" + file + u"）。");
    return 1;
  }
  return 0;
  // [end:write]
}

}  // namespace

int main(int argc, char** argv) try {
#ifdef SIGXFSZ
  // Past a file size limit (ulimit -f) on standard error, a write fails
  // instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  Options opt;
  if (!ParseArgs(argc, argv, opt)) {
    zahyo::ReportError(u"usage: zahyo [--survey] [--dir DIR]");
    return 64;
  }
  return Run(opt);
} catch (const std::bad_alloc&) {
  zahyo::ReportOutOfMemory();
  return 70;
}
