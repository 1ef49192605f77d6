#pragma once
// Folding values into one 64-bit hash, for telling at a glance whether what a frame or a texture
// was made from is still the same.

#include <cstdint>
#include <cstring>

namespace eng::detail {

inline uint64_t Mix(uint64_t h, uint64_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// A float's exact bits, so 0.1 and the next float up hash apart.
inline uint64_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace eng::detail
