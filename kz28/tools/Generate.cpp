// jwc-tool generate: a synthetic exchange file on stdout, for benchmarks and
// for trying a tool on a large selection.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kz28/platform/internal/Console.h"
#include "kz28/platform/internal/ExitCodes.h"
#include "kz28/tools/JwcTool.h"
#include "kz28/tools/SyntheticExchange.h"
#include "kz28/tools/ToolIO.h"

namespace kz28 {
namespace {

// Far beyond any real selection, and still a file that fits on a disk.
constexpr int kMaxEntities = 50000000;

void GenerateUsage() {
  std::fputs(
      "usage: jwc-tool generate --entities N [--polylines M] [--seed S] [--utf8] [--precise] [--sendable]\n"
      "  N from 0 to 50000000, M from 0 to N - 1, S an unsigned integer\n"
      "  --precise: numbers of 15 significant digits (97.1022225211328) instead of three decimals\n"
      "  --sendable: only what goes back unchanged (no blocks, blank dimension values or dropped flags)\n"
      "  jwc-tool generate --help: the defaults and units\n",
      stderr);
}

// Takes decimal digits only. strtoull would skip leading blanks and accept a sign, turning -3 into
// a huge unsigned value, so the first character must be a digit. v is left alone on failure.
bool ParseSeed(const char* s, uint64_t& v) {
  if (*s < '0' || *s > '9') return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but never clears it, so an older error would otherwise refuse
  // a good seed.
  errno = 0;
  const unsigned long long n = std::strtoull(s, &end, 10);
  if (*end != '\0' || errno != 0) return false;
  v = n;
  return true;
}

bool ParseGenerate(int argc, char** argv, GeneratorOptions& o, bool& utf8) {
  bool haveN = false;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasNext = i + 1 < argc;
    if (a == "--utf8") {
      utf8 = true;
    } else if (a == "--precise") {
      o.precise = true;
    } else if (a == "--sendable") {
      o.sendable = true;
    } else if (a == "--entities" && hasNext) {
      int n = 0;
      if (!ParseInt(argv[++i], n) || n < 0 || n > kMaxEntities) return false;
      o.entities = n;
      haveN = true;
    } else if (a == "--polylines" && hasNext) {
      int m = 0;
      if (!ParseInt(argv[++i], m) || m < 0) return false;
      o.polylines = m;
    } else if (a == "--seed" && hasNext) {
      if (!ParseSeed(argv[++i], o.seed)) return false;
    } else {
      return false;
    }
  }
  return haveN && (o.polylines == 0 || o.polylines < o.entities);
}

// Encodes and writes in large pieces, so memory stays small for any N.
class StdoutSink {
 public:
  explicit StdoutSink(bool utf8) : utf8_(utf8) { buf_ = EncodeTextLines({}, utf8_); }
  void Line(const Text& t) {
    AppendTextLine(buf_, t, utf8_);
    if (buf_.size() >= (1u << 20)) Flush();
  }
  // After the first failure nothing more is written: its reason is the one told.
  bool Flush() {
    if (ok_ && !buf_.empty() && !detail::WriteStdoutBytes(buf_, err_)) ok_ = false;
    buf_.clear();
    return ok_;
  }
  bool Finish() { return Flush(); }
  const FileError& Error() const { return err_; }

 private:
  bool utf8_;
  bool ok_ = true;
  FileError err_;
  std::string buf_;
};

}  // namespace

int RunGenerate(int argc, char** argv) {
  GeneratorOptions o;
  bool utf8 = false;
  if (!ParseGenerate(argc, argv, o, utf8)) {
    GenerateUsage();
    return detail::kExitUsage;
  }
  StdoutSink out(utf8);
  GenerateExchange(o, [&out](const Text& line) { out.Line(line); });
  return out.Finish() ? 0 : CannotWriteStdout("generate", out.Error());
}

}  // namespace kz28
