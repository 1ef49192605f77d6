#pragma once
// The conditional equipment stats the battle reads from the worn items themselves (most reach
// the hero through its stat sheet): the boss damage that holds under a health condition, read
// by the damage rules, and the two per-kill health stats. Collected again every time the hero's
// object is enabled, so a pooled hero always carries what is worn when its battle begins.
//
// The three stats point into the equipment configuration; they are not copies.

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace ropefall {

class BaseHeroCharacter;
class SOEquipmentItemData;
struct StatEquipWithValue;

class CharacterEquipment : public eng::Behaviour {
 public:
  eng::Ref<BaseHeroCharacter> baseCharacter;
  std::vector<SOEquipmentItemData*> LstEquipItemEquipped;
  const StatEquipWithValue* MaxHpForEveryKills = nullptr;
  const StatEquipWithValue* healHpForEveryKills = nullptr;
  const StatEquipWithValue* atkBossWhenHp = nullptr;

  CharacterEquipment() = default;
  // A clone collects its own stats when enabled.
  CharacterEquipment(const CharacterEquipment& other)
      : eng::Behaviour(other), baseCharacter(other.baseCharacter) {}

  void OnEnable() override { Collect(); }
  // Reads the worn items: an entry counts when its rarity is within the item's own; a later
  // match replaces an earlier one.
  void Collect();

  static void Reflect(eng::TypeBuilder<CharacterEquipment>& t);
};

}  // namespace ropefall
