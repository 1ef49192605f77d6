#pragma once

namespace ropefall {

// Which blessing: attack, health ("Heath") or gold rewards.
enum class BoosterType : int { Attack = 0, Heath = 1, Golds = 2 };
constexpr int kBoosterTypeCount = 3;

}  // namespace ropefall
