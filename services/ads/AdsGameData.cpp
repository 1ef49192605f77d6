/*
 * Keeps the one replaceable callback that answers whether a boss fight runs, in a function-local
 * static that exists by its first use and that the registered StaticRegistry action empties.
 */
#include "services/ads/AdsGameData.h"

#include <utility>

#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace {
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  static const bool registered = StaticRegistry::Register("AdsGameData", [] { probe = nullptr; });
  (void)registered;
  return probe;
}
}  // namespace

bool AdsGameData::IsBossBattleActive() {
  const std::function<bool()>& probe = Probe();
  return probe && probe();
}

void AdsGameData::SetBossBattleProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

}  // namespace ropefall
