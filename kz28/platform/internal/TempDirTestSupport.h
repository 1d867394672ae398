// Test support for every folder: a fresh folder of its own for a test,
// removed with everything in it when the test is done.
#pragma once

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kz28/platform/Platform.h"

namespace kz28::test {

class ScopedTempDir {
 public:
  ScopedTempDir() : ScopedTempDir(std::filesystem::temp_directory_path()) {}
  // Under base, for callers that want a RAM disk.
  explicit ScopedTempDir(const std::filesystem::path& base) {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    // Another test program may run at the same time: a name nobody holds.
    do {
      path_ = base / ("kz28-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    } while (!std::filesystem::create_directories(path_));
  }
  ~ScopedTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path File(const std::filesystem::path& leaf) const { return path_ / leaf; }
  // A file's name as the library takes it.
  Text Name(const std::filesystem::path& leaf) const { return File(leaf).u16string(); }
  // The folder as ExeDir holds it: with a trailing separator.
  Text Dir() const { return path_.u16string() + Text(1, std::filesystem::path::preferred_separator); }

  bool Exists(const std::filesystem::path& leaf) const { return std::filesystem::exists(File(leaf)); }
  void Write(const std::filesystem::path& leaf, std::string_view bytes) const {
    std::ofstream(File(leaf), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Read(const std::filesystem::path& leaf) const {
    std::ifstream in(File(leaf), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in the folder, sorted: a temporary file left behind shows here.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace kz28::test
