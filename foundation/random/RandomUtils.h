#pragma once
// The random picks game rules share, all drawn from the platform's random source: integer
// ranges exclude the upper bound, chances are uniform floats in [0, 1] with both ends included.
// A value of an enum with exclusions, distinct elements of a list, and weighted picks.
//
// Enum values are the ones registered for reflection (ENG_REGISTER_ENUM), in registration
// order. Asking the impossible (every value excluded, an unregistered enum, more distinct
// elements than the list holds) logs an error instead of reading out of range: the enum draw
// gives T{}, the element draw gives as many as there are.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"

namespace ropefall {

class RandomUtils {
 public:
  template <class T>
  static T GetRandomEnumValue() {
    return Pick<T>({});
  }
  template <class T>
  static T GetRandomEnumValue(T excludedValue) {
    return Pick<T>({static_cast<int64_t>(excludedValue)});
  }
  template <class T>
  static T GetRandomEnumValue(const std::vector<T>& excludedValues) {
    std::vector<int64_t> excluded;
    excluded.reserve(excludedValues.size());
    for (T v : excludedValues) excluded.push_back(static_cast<int64_t>(v));
    return Pick<T>(excluded);
  }

  // `numberOfElements` items at distinct positions of `list`, in the order drawn; `list` is not
  // changed. None for 0 or less.
  template <class T>
  static std::vector<T> GetRandomUniqueElements(const std::vector<T>& list, int numberOfElements) {
    std::vector<T> work = list;
    std::vector<T> result;
    if (numberOfElements <= 0) return result;
    size_t n = static_cast<size_t>(numberOfElements);
    if (n > work.size()) {
      LogTooMany(numberOfElements, work.size());
      n = work.size();
    }
    result.reserve(n);
    for (size_t k = 0; k < n; ++k) {
      const auto i = static_cast<size_t>(Range(0, static_cast<int>(work.size())));
      result.push_back(std::move(work[i]));
      work.erase(work.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return result;
  }

  // Weighted picks walk the entries in order adding up weights (in float) and take the first
  // entry whose running sum is at least r. A weight that is not a number counts as 0.
  static int PickIndexByRunningSum(const std::vector<float>& weights, float r);
  // r uniform in [0, total of the weights], both ends included. -1 for an empty list or a total
  // that is not finite.
  static int GetWeightedIndex(const std::vector<float>& weights);
  // r uniform in [0, 1], both ends included, against probabilities that should add up to 1. -1
  // when r lies above their total (the caller's fallback) or the list is empty.
  static int GetChanceIndex(const std::vector<float>& probabilities);
  // Up to `count` distinct items by weight, without replacement, in the order drawn.
  template <class T, class WeightOf>
  static std::vector<T> GetWeightedRandomItems(const std::vector<T>& list, int count,
                                               WeightOf weightOf) {
    std::vector<T> pool = list;
    std::vector<float> weights;
    weights.reserve(pool.size());
    for (const T& item : pool) weights.push_back(static_cast<float>(weightOf(item)));
    std::vector<T> result;
    while (static_cast<int>(result.size()) < count && !pool.empty()) {
      const int i = GetWeightedIndex(weights);
      if (i < 0) break;
      result.push_back(std::move(pool[static_cast<size_t>(i)]));
      pool.erase(pool.begin() + i);
      weights.erase(weights.begin() + i);
    }
    return result;
  }

  // Uniform in [0, 1), 1 excluded: for rolls that a value of exactly 1 must never pass.
  static float ValueBelowOne();

 private:
  template <class T>
  static T Pick(const std::vector<int64_t>& excluded) {
    static_assert(std::is_enum_v<T>, "GetRandomEnumValue takes an enum type");
    std::vector<int64_t> values = DeclaredValues(typeid(T), eng::TypeName<T>());
    std::erase_if(values, [&](int64_t v) {
      return std::find(excluded.begin(), excluded.end(), v) != excluded.end();
    });
    if (values.empty()) {
      LogNoValue(eng::TypeName<T>());
      return T{};
    }
    return static_cast<T>(values[static_cast<size_t>(Range(0, static_cast<int>(values.size())))]);
  }

  static std::vector<int64_t> DeclaredValues(std::type_index type, const std::string& name);
  static int Range(int minInclusive, int maxExclusive);
  static void LogNoValue(const std::string& enumName);
  static void LogTooMany(int asked, size_t available);
};

}  // namespace ropefall
