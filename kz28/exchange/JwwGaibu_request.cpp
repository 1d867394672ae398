// Whether what was read is the host's request or a tool's earlier answer.
#include "kz28/exchange/JwwGaibu.h"

namespace kz28 {

bool TJGdata::IsHostRequest(const FileError& err, int32_t pointsUsed) const {
  // No command the writer knows is an indicated point, so only the host's
  // file has one.
  if (IPointN <= 0) return false;
  // Points the tool needs may have stood after a NUL: nothing to build from.
  if (err.unreadBytes == 0) return true;
  for (int32_t k = 1; k <= pointsUsed && k < static_cast<int32_t>(IPoints.size()); ++k)
    if (!IPoints[k].flg) return false;
  return true;
}

}  // namespace kz28
