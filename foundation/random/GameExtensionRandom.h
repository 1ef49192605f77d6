#pragma once
// GameExtension's random list helpers, part of the GameExtension namespace. GetRandom and
// GetRandomListWithoutDuplicate draw from the platform's random source (integer ranges exclude
// the upper bound); Shuffle draws from GameExtension's own generator _RNG.
//
// Asking the impossible (an element of an empty list) logs an error and gives T{} (null for
// pointers and references) instead of reading out of range.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace eng {
class Random;
}

namespace ropefall::GameExtension {

// Shuffle's generator, made on first use and seeded from the platform's random source, so a
// run with a seeded platform shuffles the same way every time.
eng::Random& _RNG();
void SeedRNG(uint64_t seed);
// Forgets the generator; the next use seeds a new one (tests start clean).
void ResetRNG();

namespace detail {
int RandomRange(int minInclusive, int maxExclusive);
uint64_t RNGBelow(uint64_t bound);
void LogEmptyList(const char* what);
}  // namespace detail

// The item at Range(0, count).
template <class T>
T GetRandom(const std::vector<T>& list) {
  if (list.empty()) {
    detail::LogEmptyList("GetRandom");
    return T{};
  }
  return list[static_cast<size_t>(detail::RandomRange(0, static_cast<int>(list.size())))];
}

// Null for an empty list; otherwise min(count, size) items at distinct positions, in the order
// drawn (empty for a count of 0 or less).
template <class T>
std::optional<std::vector<T>> GetRandomListWithoutDuplicate(const std::vector<T>& list, int count) {
  if (list.empty()) return std::nullopt;
  std::vector<size_t> positions(list.size());
  for (size_t i = 0; i < positions.size(); ++i) positions[i] = i;
  const size_t n = count <= 0 ? 0 : std::min(static_cast<size_t>(count), list.size());
  std::vector<T> result;
  result.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    const auto i = static_cast<size_t>(detail::RandomRange(0, static_cast<int>(positions.size())));
    result.push_back(list[positions[i]]);
    positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return result;
}

// Fisher-Yates from the end: for n = size down to 2, swap items k and n - 1 with k drawn below
// n from _RNG. Fewer than two items draw nothing.
template <class T>
void Shuffle(std::vector<T>& list) {
  for (size_t n = list.size(); n > 1; --n) {
    const auto k = static_cast<size_t>(detail::RNGBelow(n));
    using std::swap;
    swap(list[k], list[n - 1]);
  }
}

}  // namespace ropefall::GameExtension
