#pragma once
// One blessing: a timed booster (attack, health or gold) activated outside battle. Each
// activation runs for the blessing's duration and counts as one experience point; every
// expNeedUpgrade activations the blessing gains a level and grows stronger. Whether a blessing
// runs is always decided from the stored end time; the countdown here only drives the display
// and, with the blessing pack bought, renews the blessing when it runs out.

#include <memory>
#include <string>
#include <vector>

#include "data/blessings/BoosterType.h"
#include "data/blessings/PlayerInfoBoosterItem.h"
#include "data/types/GameEnums.h"
#include "engine/content/DataAsset.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "foundation/signals/TypedSignal.h"

namespace ropefall {

class SOBlessingItem : public eng::DataAsset {
 public:
  SOBlessingItem();
  ~SOBlessingItem() override;

  // This blessing's state or countdown changed (also every second of a countdown).
  TypedSignal<SOBlessingItem*> OnUpdateBlessing;
  // A blessing was activated, passed the start-up check, or ran out. Shared by all blessings.
  static TypedSignal<SOBlessingItem*>& OnActiveBlessing();

  BoosterType boosterType = BoosterType::Attack;
  CharacterStatType currStatBuff = CharacterStatType::Atk;
  std::string BlessingName;
  float durationEffectUse = 0;  // seconds per activation
  float baseBlessing = 0;       // strength at level 0, a fraction
  float rateBlessing = 0;       // strength added per level
  int expNeedUpgrade = 1;
  std::string iconWhiteSp;  // sprite ids
  std::string iconGreySp;

  PlayerInfoBoosterItem& PlayerBoosterItemInfo();
  float GetBuff();
  // Its own run is on, or the blessing pack was bought.
  bool IsUsing();
  bool IsActive() { return IsUsing(); }
  bool isFreeFirstUse() { return PlayerBoosterItemInfo().isFreeFirstUse; }
  // "45 s" up to a minute, "1m1s" above.
  std::string TimeRemaining() const;
  int RemainingTime() const { return remainingTime; }
  int64_t TimeToEnd();
  void LoadStartGame();
  void ActiveBlessing();
  bool CountdownRunning() const;

  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOBlessingItem>& t);

 private:
  bool IsGold() const { return boosterType == BoosterType::Golds; }
  void CheckAnStartCountDown();
  static eng::Routine IECountDownTime(SOBlessingItem* self, std::weak_ptr<char> alive);

  int remainingTime = 0;
  std::unique_ptr<PlayerInfoBoosterItem> _playerInfoBoosterItem;
  eng::RoutineHandle _blessingCt;
  // Expires with the asset, so a countdown in flight never touches a dead one.
  std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace ropefall
