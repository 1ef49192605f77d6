/*
 * Answers questions about the hero list by combining three sources: the hero assets, each hero's
 * saved record, and the selection kept in the campaign record. The selected hero is found by
 * position and other lookups go by id, which agree as long as the check in OnLoaded holds. Records
 * are reached through their hero asset, so unlocks made here are seen by whoever reads that
 * asset's record next. List entries that resolve to no hero are skipped by the searches and counts
 * of unlocked heroes.
 */
#include "data/heroes/SOHeroData.h"

#include "data/heroes/SOHeroUnitInfo.h"
#include "data/player/PlayerModel.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "foundation/format/StringUtils.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void SOHeroData::Reflect(eng::TypeBuilder<SOHeroData>& t) {
  t.Field("characters", &SOHeroData::characters).MinCount(1);
  t.Field("SOHeroDescriptInfo", &SOHeroData::SOHeroDescriptInfo).Required();
  t.Field("totalHeroColor", &SOHeroData::totalHeroColor);
}

// Reports content errors as text instead of stopping at the first one. A hero with id 4 at
// position 2 is reported, since CurrentDataHero would pick it for selection 2 while
// GetHeroDataById would find it under 4.
void SOHeroData::OnLoaded(std::vector<std::string>& problems) {
  for (size_t i = 0; i < characters.size(); ++i) {
    const SOHeroUnitInfo* hero = characters[i].Get();
    if (hero && hero->idHero != static_cast<int>(i))
      problems.push_back("characters[" + std::to_string(i) + "]: idHero is " +
                         std::to_string(hero->idHero) + "; a hero's id is its position");
  }
  // The first hero is also the fallback selection, and the record of id 0 starts unlocked, so any
  // other way of obtaining it would contradict its record.
  if (!characters.empty() && characters[0].Get() &&
      characters[0].Get()->heroBuyType != HeroBuyType::Free)
    problems.push_back("characters[0]: the first hero is owned from the start (heroBuyType Free)");
}

SOHeroUnitInfo* SOHeroData::CurrentDataHero() {
  if (characters.empty()) return nullptr;
  const int selected = PlayerModel::PlayerCampaignInfo().playerCurrentHero;
  // The selection comes from a save and may lie beyond a list that has become shorter; the
  // fallback leaves the saved value as it is.
  if (selected >= 0 && selected < static_cast<int>(characters.size()))
    return characters[static_cast<size_t>(selected)].Get();
  return characters[0].Get();
}

SOHeroUnitInfo* SOHeroData::GetHeroDataById(int IdHero) {
  for (const auto& ref : characters)
    if (SOHeroUnitInfo* hero = ref.Get(); hero && hero->idHero == IdHero) return hero;
  return nullptr;
}

// The record is updated and saved before the signal goes out, so a listener that calls
// CurrentDataHero already gets the new hero.
void SOHeroData::ChangeHero(int heroID) {
  PlayerCampaignInfo& campaign = PlayerModel::PlayerCampaignInfo();
  campaign.playerCurrentHero = heroID;
  campaign.Save();
  GameSignal::UI().OnSelectHero.Dispatch(heroID);
}

eng::SkeletonData* SOHeroData::GetModelUiHome() {
  SOHeroUnitInfo* hero = CurrentDataHero();
  return hero ? hero->modelForUIHome.Get() : nullptr;
}

std::string SOHeroData::TotalHeroPlayerHave() {
  int unlocked = 0;
  for (const auto& ref : characters)
    if (SOHeroUnitInfo* hero = ref.Get(); hero && hero->PlayerHeroInfo().isUnlock) ++unlocked;
  // The total is the length of the list, so it also counts heroes that cannot be obtained yet.
  return StringUtils::ToColor(std::to_string(unlocked) + "/" + std::to_string(characters.size()),
                              totalHeroColor);
}

// The type is written with its full namespace because the member of the same name hides it inside
// this class.
const HeroDescriptInfo* SOHeroData::GetHeroAttackInfo(AttackType attackType) {
  ::ropefall::SOHeroDescriptInfo* descriptions = SOHeroDescriptInfo.Get();
  if (descriptions) {
    const auto& dic = descriptions->DicHeroInfoData();
    // Searching with find keeps the shared map unchanged; a missing kind falls through to the log
    // line below, as does a missing description asset.
    auto found = dic.find(attackType);
    if (found != dic.end()) return &found->second;
  }
  eng::Log::Error("[Hero]", "no description of the attack kind " + eng::EnumName(attackType));
  return nullptr;
}

// List order decides who comes first. If two locked heroes need chapters 3 and 5 and maxChapter is
// 5, the first call returns the earlier one in the list and a second call returns the other.
SOHeroUnitInfo* SOHeroData::UpdateHeroByChapter(int maxChapter) {
  for (const auto& ref : characters) {
    SOHeroUnitInfo* hero = ref.Get();
    if (!hero || hero->PlayerHeroInfo().isUnlock || hero->heroBuyType != HeroBuyType::chapterUp)
      continue;
    // A hero that needs exactly maxChapter qualifies; only a higher need is passed over.
    if (hero->costBuyHeroByChapterUp > static_cast<float>(maxChapter)) continue;
    hero->PlayerHeroInfo().isUnlock = true;
    hero->PlayerHeroInfo().Save();
    return hero;
  }
  return nullptr;
}

bool SOHeroData::CanUpgradeHero() {
  const float tokens = PlayerModel::PlayerToken().Value();
  const float cards = PlayerModel::PlayerCardUpgrade().Value();
  // Both prices must be covered for the same hero: enough tokens for one and enough cards for
  // another do not count.
  for (const auto& ref : characters) {
    SOHeroUnitInfo* hero = ref.Get();
    if (!hero) continue;
    const PlayerHeroInfo& record = hero->PlayerHeroInfo();
    if (record.isUnlock && static_cast<float>(record.priceTokenUpgrade) <= tokens &&
        static_cast<float>(record.priceCardUpgrade) <= cards)
      return true;
  }
  return false;
}

bool SOHeroData::SatanKingIsUnlock() {
  // The id is fixed here, and ids are positions, so reordering the list changes which hero this
  // asks about.
  SOHeroUnitInfo* hero = GetHeroDataById(3);
  return hero && hero->PlayerHeroInfo().isUnlock;
}

ENG_REGISTER_TYPE(SOHeroData);

}  // namespace ropefall
