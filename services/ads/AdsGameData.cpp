#include "services/ads/AdsGameData.h"

#include <memory>
#include <utility>

#include "foundation/core/StaticRegistry.h"
#include "foundation/storage/SettingVar.h"
#include "services/ads/AdsSettingVar.h"

namespace ropefall {

// Until the game data lands, the two switches are read here under their keys, and the chapters
// are set by whoever knows them (AdsGameDataStandIn).
namespace {
struct StandIn {
  std::unique_ptr<BooleanVar> removeAll;
  std::unique_ptr<BooleanVar> removeInter;
  int maxChapter = 0;
  int currentChapter = 0;
  std::function<bool()> bossProbe;
};
StandIn& Data() {
  static StandIn data;
  static const bool registered = StaticRegistry::Register("AdsGameData", [] { data = StandIn{}; });
  (void)registered;
  return data;
}
}  // namespace

BooleanVar& AdsGameData::IsRemoveAdsAll() {
  auto& v = Data().removeAll;
  if (!v) v = std::make_unique<BooleanVar>(AdsConstant::REMOVE_ADS_ALL, false);
  return *v;
}

BooleanVar& AdsGameData::IsRemoveAdsInter() {
  auto& v = Data().removeInter;
  if (!v) v = std::make_unique<BooleanVar>(AdsConstant::REMOVE_ADS_INTER, false);
  return *v;
}

int AdsGameData::MaxChapter() { return Data().maxChapter; }
int AdsGameData::CurrentChapter() { return Data().currentChapter; }

void AdsGameData::SetChaptersStandIn(int maxChapter, int currentChapter) {
  Data().maxChapter = maxChapter;
  Data().currentChapter = currentChapter;
}

bool AdsGameData::IsBossBattleActive() {
  const auto& probe = Data().bossProbe;
  return probe && probe();
}

void AdsGameData::SetBossBattleProbe(std::function<bool()> probe) {
  Data().bossProbe = std::move(probe);
}

}  // namespace ropefall
