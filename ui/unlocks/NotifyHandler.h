#pragma once
// A red dot: shown while at least one of its conditions holds (something can be upgraded, a free
// reward or chest waits, equipment can be equipped, upgraded or merged). It checks when enabled,
// one frame after a currency change or a level-up, and at once on Notify, which features
// dispatch after they change something.

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "foundation/signals/TypedSignal.h"

namespace ropefall {

enum class HandleNotifyType : int {
  Upgrade = 0,
  UpgradeHero = 1,
  FreeGem = 2,
  FreeGold = 3,
  SilverChestFreeOrAds = 4,
  GoldenChestFreeOrAds = 5,
  SilverChestKey = 6,
  GoldenChestKey = 7,
  CanEquippedEquip = 8,
  UpgradeEquip = 9,
  CanMergeEquip = 10,
};

class NotifyHandler : public eng::Behaviour {
 public:
  std::vector<HandleNotifyType> handles;
  eng::Ref<eng::GameObject> notifyGo;

  // Makes every enabled red dot check at once.
  static TypedSignal<>& Notify();

  // A stat-tree node can be bought: with c nodes bought and the 0-based level L, c < 3L + 3 and
  // the gold covers 50 x 1.2^(c div 3).
  static bool CanBuyStatNode(int nodesBought, int level, float gold);
  static bool Holds(HandleNotifyType type);

  // Tests the conditions in order, stopping at the first that holds, and shows the dot then.
  void CheckAndShow();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<NotifyHandler>& t);

 private:
  void CheckNextFrame();
  void OnCurrency(float) { CheckNextFrame(); }
  void OnLevelUp(int) { CheckNextFrame(); }
};

}  // namespace ropefall
