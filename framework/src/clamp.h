// A design value (64 bits) as the platform's int, held within bounds. Not part of the public API.
#pragma once

#include <algorithm>
#include <cstdint>

namespace fw::internal {

inline int ClampToInt(std::int64_t v, int lo, int hi) {
  return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
}

}  // namespace fw::internal
