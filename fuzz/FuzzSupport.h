// Shared by the fuzz targets: a private folder on a RAM disk where one is
// available, and the checks every written exchange file must pass.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "kz28/platform/Platform.h"
#include "kz28/platform/ScopedTempDir.h"

namespace kz28::fuzz {

// One folder per process on a RAM disk where there is one, reused by every
// input; removed at exit.
class ScratchFolder : public test::ScopedTempDir {
 public:
  ScratchFolder()
      : ScopedTempDir(std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                : std::filesystem::temp_directory_path()) {}
  Text File(const char* name) const { return Name(name); }
  void Write(const char* name, const uint8_t* data, size_t size) const {
    ScopedTempDir::Write(name, std::string_view(reinterpret_cast<const char*>(data), size));
  }
  void Remove(const char* name) const {
    std::error_code ec;
    std::filesystem::remove(ScopedTempDir::File(name), ec);
  }
  // Only the named files may be there: a temporary file left behind fails.
  size_t FileCount() const { return Entries().size(); }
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

// The number targets' texts: mostly ASCII from the bytes; a byte 0xFF takes
// the next two as one UTF-16 unit, so every code unit is reachable. One
// mapping, so the targets can share their corpora.
inline Text NumberText(const uint8_t* data, size_t size) {
  Text t;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 2 < size) {
      t.push_back(static_cast<char16_t>(data[i + 1] | (data[i + 2] << 8)));
      i += 2;
    } else {
      t.push_back(data[i]);
    }
  }
  return t;
}

}  // namespace kz28::fuzz
