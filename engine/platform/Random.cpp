#include "engine/platform/Random.h"

#include <algorithm>

namespace eng {

Random::Random() {
  std::random_device device;
  Seed((static_cast<uint64_t>(device()) << 32) ^ device());
}

void Random::Seed(uint64_t seed) {
  _seed = seed;
  _engine.seed(seed);
}

uint64_t Random::Below(uint64_t bound) {
  if (bound == 0) return 0;
  // Rejecting the 2^64 mod bound lowest values leaves a whole number of runs of `bound`.
  const uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const uint64_t r = Next();
    if (r >= threshold) return r % bound;
  }
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) -
                                              static_cast<int64_t>(minInclusive));
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(Below(span)));
}

float Random::UnitFromBits(uint64_t bits) {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches both 0 and 1.
  constexpr float kMax = static_cast<float>((1u << 24) - 1);
  return static_cast<float>(bits >> 40) / kMax;
}

float Random::Range(float min, float max) {
  const float t = Value();
  // Weighted rather than min + (max - min) * t, which overflows for ranges wider than FLT_MAX.
  // Separate statements keep compilers from fusing them into an FMA on some CPUs only.
  const float fromMin = min * (1 - t);
  const float fromMax = max * t;
  const float value = fromMin + fromMax;
  // Rounding may step a hair outside the ends.
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

}  // namespace eng
