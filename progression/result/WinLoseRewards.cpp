#include "progression/result/WinLoseRewards.h"

#include <cmath>
#include <limits>

namespace ropefall {

namespace {
// The series' sum after `progress` rounded steps, with its last value counted twice.
float Series(float base, int chapter, int progress) {
  float v = base * std::pow(1.1f, static_cast<float>(chapter + 1));
  float s = 0;
  for (int i = 0; i < progress; ++i) {
    v = static_cast<float>(std::nearbyint(static_cast<double>(v * 1.1f)));
    s += v;
  }
  return s + v;
}
// Truncated toward zero; a progress no chapter reaches (a damaged save) saturates instead of
// leaving the range of int.
int Truncate(float value) {
  constexpr float kTop = 2147483520.f;  // the largest float below 2^31
  if (!(value < kTop)) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}
}  // namespace

int WinLoseRewards::Gold(int chapter, int progress, bool isWin, float blessingBuff) {
  float g = Series(5, chapter, progress);
  if (isWin) g *= 1.2f;
  g += g * blessingBuff;
  return Truncate(g + 5);
}

int WinLoseRewards::Exp(int chapter, int progress, bool isWin) {
  float x = Series(3, chapter, progress);
  if (isWin) x *= 1.5f;
  return Truncate(x);
}

int WinLoseRewards::DesignStones(bool isWin, int totalWave, int currentWave, bool fullMagicianSet,
                                 float designDrop) {
  int n = isWin ? totalWave : currentWave % 3;
  if (fullMagicianSet) n *= 2;
  return Truncate(static_cast<float>(std::nearbyint((1 + designDrop) * static_cast<float>(n))));
}

float WinLoseRewards::GoldGranted(int rewardGold, float goldStat) {
  return static_cast<float>(rewardGold) * (1 + goldStat);
}

}  // namespace ropefall
