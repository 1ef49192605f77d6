#pragma once
// The random source. Every distribution is computed here from the raw 64-bit engine, so a
// seed gives the same sequence on every platform and standard library (the std::
// distributions differ between implementations).

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace eng {

class Random {
 public:
  Random();  // seeded from the OS
  explicit Random(uint64_t seed) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t SeedValue() const { return _seed; }

  uint64_t Next() { return _engine(); }
  // [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [min, max], both ends included (either order).
  float Range(float min, float max);
  // [0, 1], both ends included: compare with a chance.
  float Value() { return UnitFromBits(Next()); }
  // The top 24 bits of `bits` as a float in [0, 1]: all zeros give 0, all ones give 1.
  static float UnitFromBits(uint64_t bits);
  // [0, bound); 0 when bound is 0. Unbiased.
  uint64_t Below(uint64_t bound);

  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
      std::swap(items[i - 1], items[static_cast<size_t>(Below(i))]);
    }
  }

 private:
  std::mt19937_64 _engine;
  uint64_t _seed = 0;
};

}  // namespace eng
