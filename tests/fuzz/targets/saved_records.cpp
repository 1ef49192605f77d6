// The saved records of game data: one input is one stored entry. Its first byte chooses the
// record (its low seven bits) and whether the text is stored encrypted, as the game stores it,
// or raw, as a damaged store holds it; the rest is the text. The target reads the record the way
// the game does and runs the operations that use what was read: a corrupt or hostile entry must
// give defaults and a log line, never a crash, a hang or a read out of range.

#include <memory>
#include <string>
#include <string_view>

#include "battle/front/TimeController.h"
#include "data/blessings/PlayerInfoBoosterItem.h"
#include "data/equipment/SOEquipmentData.h"
#include "data/heroes/PlayerHeroInfo.h"
#include "data/player/PlayerModel.h"
#include "data/profile/PlayerPersonal.h"
#include "data/spells/SOBaseSpellItem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/core/ObjectFinder.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/storage/JsonHelper.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "progression/chests/PlayerChestShopInfo.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace ropefall;

namespace {

struct Kind {
  const char* name;
  const char* key;
  void (*exercise)();
};

void Campaign() {
  PlayerCampaignInfo& r = PlayerModel::PlayerCampaignInfo();
  r.UpdateStatBoss(CharacterStatType::Hp, 10);
  r.UpdateProcess(r.currentProcessChapter + 1, r.playerCurrentLevelCampaign);
  r.LevelUp();
}

void Tree() {
  PlayerStatUpgradeTreeInfo& r = PlayerModel::PlayerStatUpgradeInfo();
  (void)r.currentNodeIsCollected.Value();
  r.Save();
}

void Run() {
  PlayerCampaignProgressInfo& r = PlayerModel::PlayerCampaignProgressInfo();
  (void)r.IsCampaignProgress();
  r.UsingSpellUsed();
  SOBaseSpellItem spell;
  spell.spellType = SpellType::Attack1;
  r.AddSpellUsed(spell);
  r.RemoveSpellUsed(spell);
  r.UpdateWave(r.currentWave + 1);
}

void Speed() {
  PlayerGameSpeedInfo& r = PlayerModel::PlayerGameSpeedInfo();
  (void)r.IsUsing();
  r.LoadRemainingTime();
}

void Hero() {
  PlayerHeroInfo r = PlayerHeroInfo::Create(0, 30);
  (void)r.CurrentLevelStat(CharacterStatType::Def);
  (void)r.IsMaxLevel();
  r.UnlockHero();
}

void Profile() {
  PlayerPersonal r = PlayerPersonal::Create();
  r.UpdateExp(1e6f);
}

void Blessing() {
  PlayerInfoBoosterItem r = PlayerInfoBoosterItem::Create(3, BoosterType::Heath, 60);
  (void)r.GetRemainingTimeInSeconds();
  (void)r.IsUsing();
  r.AddExp();
}

void Inventory() {
  SOEquipmentData rules;
  PlayerEquipmentInfo& r = rules.PlayerEquipmentInfo();
  for (int type = 0; type <= static_cast<int>(EquipmentType::None); ++type) {
    const auto slot = static_cast<EquipmentType>(type);
    (void)rules.GetNeedGoldForNextLevel(slot);
    (void)rules.GetNeedStoneForNextLevel(slot);
    r.SubtractStone(slot, 1);
  }
  (void)rules.CanUpgradeEquipmentAny();
  (void)rules.CanMergeAll();
  (void)rules.GetCurrentSet();
  rules.MergeAllEquipments();
  if (!r.equipmentsHad.empty()) {
    r.Equip(r.equipmentsHad.front().id);
    (void)rules.CanEquipped(&r.equipmentsHad.front());
  }
}

void Speedup() {
  SaveTimeData r;
  (void)JsonHelper::LoadRecord(TimeController::Key(), r);
}

void Chests() {
  PlayerChestShopInfo r = PlayerChestShopInfo::Create();
  r.WatchAds(ChestType::SilverChest);
  r.WatchAds(ChestType::GoldenChest);
  r.AddSliverKey(1);
  r.AddGoldenKey(1);
}

void Gold() {
  FloatVar& gold = PlayerModel::PlayerGold();
  gold.SetValue(gold.Value() + 1);
}

const Kind kKinds[] = {
    {"campaign", "player_campaign", &Campaign},
    {"tree", "player_stat_upgrade_tree", &Tree},
    {"run", "Player_campaign_progress_info", &Run},
    {"speed", "p_game_speed", &Speed},
    {"hero", "pl_hero_info_0", &Hero},
    {"profile", "pl_avt", &Profile},
    {"blessing", "booster_item_key_Heath", &Blessing},
    {"inventory", "pl_eqm_info", &Inventory},
    {"speedup", "TimeSpeedUp", &Speedup},
    {"gold", "s_c_key_Gold", &Gold},
    {"chests", PlayerChestShopInfo::KEY, &Chests},
};
constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));

}  // namespace

ROPEFALL_FUZZ_TARGET(saved_records) {
  if (input.empty()) return;
  fuzz::HeadlessEngine();
  StaticRegistry::ResetAll();
  eng::Engine::Get().SetStore(std::make_unique<eng::MemoryPreferenceStore>());
  // One empty registry for every input, so data lookups find nothing without making objects.
  static eng::Ref<ObjectFinder> finder;
  if (!finder)
    finder = eng::Ref<ObjectFinder>(
        eng::GameObject::Create("ObjectFinder")->AddComponent<ObjectFinder>());
  ObjectFinder::InstallInstance(finder.Get());

  const auto first = static_cast<unsigned char>(input[0]);
  const Kind& kind = kKinds[(first & 0x7f) % kKindCount];
  const std::string_view text = input.substr(1);
  if (first & 0x80)
    eng::Engine::Get().Store().Set(kind.key, std::string(text));  // not encrypted: damaged
  else
    LocalStorageUtils::SetString(kind.key, text);
  kind.exercise();
}
