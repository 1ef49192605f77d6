/*
 * Implements the non-template half of RandomUtils: the header's templates pick and remove items,
 * and call here for enum values, index draws, weighted walks and error logs. Both weighted picks
 * end in PickIndexByRunningSum and differ only in how r is drawn. No state is kept between calls.
 */
#include "foundation/random/RandomUtils.h"

#include <cmath>
#include <string>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"

namespace ropefall {

// An unregistered enum gives an empty list, which Pick then treats like a fully excluded one, so
// two errors are logged before it returns T{}.
std::vector<int64_t> RandomUtils::DeclaredValues(std::type_index type, const std::string& name) {
  std::vector<int64_t> values;
  const eng::EnumInfo* info = eng::detail::FindEnum(type);
  if (!info) {
    eng::Log::Error("[RandomUtils]", "enum " + name + " is not registered");
    return values;
  }
  values.reserve(info->values.size());
  for (const auto& entry : info->values) values.push_back(entry.second);
  return values;
}

float RandomUtils::ValueBelowOne() {
  // 24 bits: every value is a float, and the largest is 1 - 2^-24.
  constexpr uint64_t kSteps = uint64_t{1} << 24;
  return static_cast<float>(eng::Platform::Get().GetRandom().Below(kSteps)) /
         static_cast<float>(kSteps);
}

int RandomUtils::Range(int minInclusive, int maxExclusive) {
  return eng::Platform::Get().GetRandom().Range(minInclusive, maxExclusive);
}

// With weights {1, 2, 3} and r = 2.5 the sums run 1, 3, so index 1 is taken; r = 3 also gives
// index 1 because the comparison includes equality. Gives -1 when r exceeds the last sum.
int RandomUtils::PickIndexByRunningSum(const std::vector<float>& weights, float r) {
  float sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (!std::isnan(weights[i])) sum += weights[i];
    if (sum >= r) return static_cast<int>(i);
  }
  return -1;
}

int RandomUtils::GetWeightedIndex(const std::vector<float>& weights) {
  if (weights.empty()) return -1;
  float total = 0;
  for (float w : weights) {
    if (!std::isnan(w)) total += w;
  }
  // An infinite weight, or finite ones that overflow float when added, would leave no usable upper
  // bound for the draw.
  if (!std::isfinite(total)) {
    eng::Log::Error("[RandomUtils]", "weights do not add up to a finite total");
    return -1;
  }
  // Range clamps to [0, total], and the walk adds the same weights in the same order, so the
  // last running sum equals the total and some entry is always taken.
  const float r = eng::Platform::Get().GetRandom().Range(0.f, total);
  return PickIndexByRunningSum(weights, r);
}

// With {0.2, 0.3}, a roll of 0.4 passes 0.2 and stops at 0.5, giving index 1; a roll of 0.7 gives
// -1.
int RandomUtils::GetChanceIndex(const std::vector<float>& probabilities) {
  if (probabilities.empty()) return -1;
  return PickIndexByRunningSum(probabilities, eng::Platform::Get().GetRandom().Value());
}

void RandomUtils::LogNoValue(const std::string& enumName) {
  eng::Log::Error("[RandomUtils]", "no value of " + enumName + " left to draw");
}

void RandomUtils::LogTooMany(int asked, size_t available) {
  eng::Log::Error("[RandomUtils]", "asked for " + std::to_string(asked) + " distinct elements of " +
                                       std::to_string(available));
}

}  // namespace ropefall
