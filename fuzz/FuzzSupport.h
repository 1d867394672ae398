// Shared by the fuzz targets: a private folder on a RAM disk where one is
// available, and the checks every written exchange file must pass.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "kz28/platform/Platform.h"

namespace kz28::fuzz {

// One folder per process, reused by every input; removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    namespace fs = std::filesystem;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path_ = base / ("kz28-fuzz-" + std::to_string(getpid()));
    fs::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Text Dir() const { return path_.u16string() + u"/"; }
  Text File(const char* name) const { return (path_ / name).u16string(); }
  void Write(const char* name, const uint8_t* data, size_t size) const {
    std::ofstream(path_ / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string Read(const char* name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Remove(const char* name) const {
    std::error_code ec;
    std::filesystem::remove(path_ / name, ec);
  }
  // Only the named files may be there: a temporary file left behind fails.
  size_t FileCount() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(path_)) ++n;
    return n;
  }

 private:
  std::filesystem::path path_;
};

[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "fuzz check failed: %s\n%.*s\n", what,
               static_cast<int>(detail.size() > 2000 ? 2000 : detail.size()), detail.data());
  std::abort();
}

inline void Check(bool ok, const char* what, std::string_view detail = {}) {
  if (!ok) Fail(what, detail);
}

// A number word the host cannot take: nan or inf in any spelling.
inline bool HoldsNonFinite(const Text& s) {
  for (size_t i = 0; i + 2 < s.size(); ++i) {
    auto lower = [&](size_t k) { return static_cast<char16_t>(s[k] | 0x20); };
    if ((lower(i) == u'n' && lower(i + 1) == u'a' && lower(i + 2) == u'n') ||
        (lower(i) == u'i' && lower(i + 1) == u'n' && lower(i + 2) == u'f'))
      return true;
  }
  return false;
}

}  // namespace kz28::fuzz
