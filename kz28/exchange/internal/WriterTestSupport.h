// Shared by the writer's tests: the buffer as a list and the bytes of a
// written file.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kz28/exchange/JwwGaibu.h"

namespace kz28::test {

inline std::vector<Text> Commands(const TJGdata& jg) {
  return std::vector<Text>(jg.t_Mem.begin(), jg.t_Mem.begin() + jg.t_MemN);
}

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Hex(const std::string& bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

}  // namespace kz28::test
