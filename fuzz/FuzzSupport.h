// Shared by the fuzz targets: where their folders go, and the checks every
// written exchange file must pass.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "kz28/platform/Platform.h"

namespace kz28::fuzz {

// Where each target keeps its one folder, reused by every input and removed
// at exit: a RAM disk where there is one, since every input writes its files.
inline std::filesystem::path ScratchBase() {
  return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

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
