#pragma once
// The on-screen targets of flying reward icons and of tutorial pointers, registered by kind while
// enabled, in the order they were enabled. Icons fly to the target of their kind enabled last.

#include <map>
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace ropefall {

enum class DestinationType : int {
  CoinPoint = 0,
  StarPoint = 1,
  GoldPoint = 2,
  GemPoint = 3,
  TokenPoint = 4,
  CardPoint = 5,
  PlayBtn = 6,
  SpellPoint = 7,
  UpgradeTreeTab = 8,
  FirstUpgradeTab = 9,
  UpgradeTreeBtn = 10,
  HeroTab = 11,
  ExpPoint = 12,
  UpgradeHeroBtn = 13,
  ShopTab = 14,
  EquipTab = 15,
  SliverChestBtn = 16,
  FirstEquipment = 17,
  EquipBtn = 18,
  None = 1000,
};

enum class SpawnItemType : int {
  Coin = 0,
  Star = 1,
  Gold = 2,
  Gem = 3,
  Token = 4,
  CardUpgrade = 5,
  Exp = 6
};

class DestinationPoint : public eng::Behaviour {
 public:
  DestinationType pointType = DestinationType::CoinPoint;

  // Every registered target by kind; a kind has an entry only while its list is not empty.
  static const std::map<DestinationType, std::vector<eng::Ref<eng::Transform>>>&
  DestinationPoints();
  static bool HasDestination(DestinationType type);
  // 0 when the kind has no target or `indexTarget` is negative, else at most the last index.
  static int IndexDestination(DestinationType type, int indexTarget);
  // The target at that index (null when there is none).
  static eng::RectTransform* RectDestination(DestinationType type, int indexTarget);
  // The target registered last, or null.
  static eng::Transform* LastDestination(DestinationType type);

  // Moves this point to another kind (registered there at the end); returns the kind.
  DestinationType SetDestinationPoint(DestinationType point);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<DestinationPoint>& t);

 private:
  static void Add(DestinationType type, eng::Transform* t);
  static void Remove(DestinationType type, eng::Transform* t);
};

}  // namespace ropefall
