/*
 * Sets up by hand what game code otherwise finds through global slots: the current battle, the
 * object registry, the routine host and the stat sheet. Hero assets are built in memory, wrapped
 * in references that are already resolved, and gathered into a catalogue. A test then passes them
 * to the scene, which hands them to the finder. The sheet builds from data, so it belongs after
 * the assets it reads.
 */
#include "tests/support/GameDataFixture.h"

#include "data/heroes/SOHeroData.h"
#include "data/heroes/SOHeroUnitInfo.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/core/GameObject.h"
#include "foundation/core/Executors.h"
#include "foundation/core/ObjectFinder.h"

namespace test {

FakeBattle::FakeBattle() {
  SetStats({});
  ropefall::BattleFront::Install(this);
}

FakeBattle::~FakeBattle() {
  // Clears the slot only while it still holds this battle, so a FakeBattle installed later keeps
  // its place when an earlier one dies.
  if (ropefall::BattleFront::Current() == this) ropefall::BattleFront::Install(nullptr);
}

void FakeBattle::SetStats(
    std::initializer_list<std::pair<ropefall::CharacterStatType, float>> values) {
  ropefall::CharacterStatInfo info;
  const ropefall::CharacterStatType* all = ropefall::AllCharacterStatTypes();
  // Every kind gets its entry before the values are applied, because the result of Find is used
  // below without a null check. If a kind is listed twice, the last value wins.
  for (int i = 0; i < ropefall::kCharacterStatTypeCount; ++i) info.stats.push_back({all[i], 0, 0});
  for (const auto& [type, value] : values) {
    ropefall::BaseStat* stat = info.Find(type);
    stat->initValue = value;
    stat->currentValue = value;
  }
  stats.Init(info, 1);
}

std::shared_ptr<ropefall::SOHeroUnitInfo> MakeHero(int id, float atk, float hp, float def,
                                                   int maxLevel) {
  using ropefall::CharacterStatType;
  auto hero = std::make_shared<ropefall::SOHeroUnitInfo>();
  hero->idHero = id;
  hero->nameHero = "Hero" + std::to_string(id);
  hero->maxLevelCanUpgrade = maxLevel;
  hero->statInfo.stats = {
      {CharacterStatType::Atk, atk, atk},       {CharacterStatType::Hp, hp, hp},
      {CharacterStatType::Def, def, def},       {CharacterStatType::CritChance, 0.1f, 0.1f},
      {CharacterStatType::CritDmg, 0.5f, 0.5f}, {CharacterStatType::BlockAttack, 0.05f, 0.05f}};
  return hero;
}

std::shared_ptr<ropefall::SOHeroData> MakeHeroData(
    std::vector<std::shared_ptr<ropefall::SOHeroUnitInfo>> heroes) {
  auto data = std::make_shared<ropefall::SOHeroData>();
  for (auto& hero : heroes) data->characters.push_back(RefTo(hero));
  return data;
}

GameDataScene::GameDataScene(Harness&, bool withSheet) {
  eng::GameObject* registry = eng::GameObject::Create("ObjectFinder");
  _finder = registry->AddComponent<ropefall::ObjectFinder>();
  ropefall::ObjectFinder::InstallInstance(_finder);
  eng::GameObject* host = eng::GameObject::Create("Executors");
  ropefall::Executors::InstallInstance(host->AddComponent<ropefall::Executors>());
  // The sheet made here exists before any Add call can run. A test whose sheet needs assets leaves
  // withSheet false and calls AddSheet afterwards.
  if (withSheet) AddSheet();
}

ropefall::TotalStatInfo* GameDataScene::AddSheet() {
  // Built inactive so that its first build already finds itself installed.
  eng::GameObject* go = eng::GameObject::Create("TotalStatInfo");
  go->SetActive(false);
  auto* sheet = go->AddComponent<ropefall::TotalStatInfo>();
  ropefall::TotalStatInfo::InstallInstance(sheet);
  go->SetActive(true);
  return sheet;
}

void GameDataScene::AddData(std::shared_ptr<eng::DataAsset> asset) {
  _finder->AddDataHolder(std::move(asset));
}

}  // namespace test
