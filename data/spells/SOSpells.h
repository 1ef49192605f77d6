#pragma once
// One hero's spell catalogue with the settings of the offer draw. Between waves the spell
// choice asks ShowCollect for three priced cards; the player's balls are the run's ball total,
// read afresh at every step. The catalogue also ends spells at the end of a wave and of a
// battle, answers two questions of the damage rules and finds a recorded spell again when a
// battle is resumed.
//
// The draw leaves its traces on the shared spell assets: weight is rebuilt at every offer,
// onlyBuyAds is cleared on the cards of each offer and set on the ad-only card.

#include <string>
#include <vector>

#include "data/spells/SOBaseSpellItem.h"
#include "engine/content/AssetRef.h"
#include "engine/content/DataAsset.h"

namespace ropefall {

class SOSpells : public eng::DataAsset {
 public:
  std::vector<eng::AssetRef<SOBaseSpellItem>> spellItems;
  std::vector<std::string> bgOnStatSpell;     // sprite ids: UnCommon, Common, every other
  std::vector<std::string> bgOwnOnStatSpell;  // the same for owned cards
  int priceBallRefreshBase = 0;
  int priceBallRefreshEachTimeAdd = 0;
  int pointBall1 = 0;  // highest ball count of the UnCommon band
  int pointBall2 = 0;  // highest ball count of the Common band
  float starBonusRate = 1.5f;
  int preferredPointBall1 = 100;
  int preferredPointBall2 = 200;
  float preferredBonusRate = 2;
  std::vector<SpellType> preferredSpellTypes;

  // The offer: normally three cards, cheapest first, the last possibly an ad-only special.
  std::vector<SOBaseSpellItem*> ShowCollect();
  std::vector<SOBaseSpellItem*> GetLstCanRoll();
  // Up to `count` spells by weight, without replacement, in the order drawn. When rounding
  // leaves the random value above every running sum, the pool's last entry is taken, so each
  // step draws one spell.
  std::vector<SOBaseSpellItem*> GetWeightedRandomItems(const std::vector<SOBaseSpellItem*>& list,
                                                       int count);
  SOBaseSpellItem* GetRandomSpellItemByPreferredType(RarityType rarityType);
  // The spells of `lst` of that type that can be bought now, rarer than `rarity` (None: any).
  std::vector<SOBaseSpellItem*> GetSpellByType(const std::vector<SOBaseSpellItem*>& lst,
                                               SpellType type, RarityType rarity);
  // The first spell of the catalogue with exactly that type, rarity and value; null otherwise.
  SOBaseSpellItem* GetSpellByType(SpellType spellType, RarityType rarityType, float valueAdd);

  // End of battle and end of a wave, over the battle's applied spells.
  void ResetLevel();
  void ResetLevelByWave();

  bool IsDoubleDmgWhenHp50();
  bool IsAttackAfterKill();

  const std::string* GetBgOnStatSpellPopup(RarityType rarity) const;
  const std::string* GetBgOwnOnStatSpellPopup(RarityType rarity) const;

  // The catalogue's spells as a list of live pointers, in catalogue order.
  std::vector<SOBaseSpellItem*> Items() const;

  void OnLoaded(std::vector<std::string>& problems) override;
  static void Reflect(eng::TypeBuilder<SOSpells>& t);

 private:
  int Balls() const;
  bool FirstOfTypeUnlocked(SpellType type);
};

}  // namespace ropefall
