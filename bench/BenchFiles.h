// Generated exchange files shared by the benchmarks, made once per size and
// kept in the temporary folder between runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "kz28/platform/Platform.h"
#include "kz28/tools/SyntheticExchange.h"

namespace kz28::bench {

inline std::filesystem::path GeneratedFile(int32_t entities, int32_t polylines) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "kz28-bench";
  fs::create_directories(dir);
  const fs::path p = dir / ("gen-" + std::to_string(entities) + "-" + std::to_string(polylines) + ".txt");
  if (!fs::exists(p)) {
    const fs::path tmp = p.string() + ".part";
    {
      std::ofstream out(tmp, std::ios::binary);
      out << "\xEF\xBB\xBF";
      GenerateExchange({entities, polylines, 1},
                       [&out](const Text& line) { out << TextToUtf8(line) << "\r\n"; });
    }
    fs::rename(tmp, p);
  }
  return p;
}

}  // namespace kz28::bench
