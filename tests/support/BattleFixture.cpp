/*
 * Builds a small battle scene in code and offers helpers to add units, script the random rolls and
 * read the floating texts. The constructor sets up the pool, then the controller with one test
 * mode and its holders, then the battle speed, and finally replaces the global random source with
 * a queue the test fills. Units added later go into the mode's hero or enemy list, where the
 * battle code finds them. Floating texts are read back from the bullet holder.
 */
#include "tests/support/BattleFixture.h"

#include "battle/front/BattleController.h"
#include "battle/front/TimeController.h"
#include "battle/texts/TextFly.h"
#include "battle/units/BattleUtils.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/pool/QelPool.h"
#include "foundation/pool/QelPoolers.h"

namespace test {

// Every stat kind gets an entry first, so Find has something to return for each listed type before
// it is dereferenced. {Atk, 100} ends as 100 for both base and live value, while unlisted kinds
// stay at 0. If a type is listed twice, the last value wins.
ropefall::CharacterStatInfo MakeStats(StatValues values) {
  ropefall::CharacterStatInfo info;
  const ropefall::CharacterStatType* all = ropefall::AllCharacterStatTypes();
  for (int i = 0; i < ropefall::kCharacterStatTypeCount; ++i) info.stats.push_back({all[i], 0, 0});
  for (const auto& [type, value] : values) *info.Find(type) = {type, value, value};
  return info;
}

// The scene data is built on the harness, so h has to be declared before data. The queue is shared
// because the random source keeps its own reference to it.
BattleFixture::BattleFixture() : data(h), _draws(std::make_shared<std::deque<float>>()) {
  eng::GameObject* pool = eng::GameObject::Create("QelPoolers");
  ropefall::QelPoolers::InstallInstance(pool->AddComponent<ropefall::QelPoolers>());

  eng::GameObject* battle = eng::GameObject::Create("Battle");
  // Stays inactive until the mode, its holders and its templates are wired and the controller is
  // registered, so nothing wakes half set up.
  battle->SetActive(false);
  controller = battle->AddComponent<ropefall::BattleController>();
  eng::GameObject* modeObject = eng::GameObject::Create("Mode");
  modeObject->GetTransform()->SetParent(battle->GetTransform(), false);
  mode = modeObject->AddComponent<TestBattleMode>();
  for (const char* holder : {"Heroes", "Enemies", "Bullets", "Vfx"}) {
    eng::GameObject* go = eng::GameObject::Create(holder);
    go->GetTransform()->SetParent(battle->GetTransform(), false);
  }
  // Looks children up by name, so the names used below must match the list in the loop above.
  auto holder = [battle](const char* name) { return battle->GetTransform()->Find(name); };
  mode->posSpawnHero = holder("Heroes");
  mode->posSpawnEnemy = holder("Enemies");
  mode->bulletHolder = holder("Bullets");
  mode->vfxHolder = holder("Vfx");
  mode->textFly = eng::AssetRef<eng::Prefab>("prefabs/battle/TextFly");
  mode->statFly = eng::AssetRef<eng::Prefab>("prefabs/battle/StatFly");
  // The mode must be listed under this type before SetCurrentModeType selects it at the end of the
  // setup.
  controller->gameModeInfos.push_back({ropefall::BattleModeType::CampaignMode, mode});
  ropefall::BattleController::InstallInstance(controller);
  battle->SetActive(true);
  controller->SetCurrentModeType(ropefall::BattleModeType::CampaignMode);

  // The battle speed, loaded (1.3) before the test sets its own.
  eng::GameObject* speed = eng::GameObject::Create("TimeController");
  ropefall::TimeController::InstallInstance(speed->AddComponent<ropefall::TimeController>());
  h.Step();

  // After Draws({0.9f, 0.5f}) the rolls are 0.9, 0.5 and then 1 for every further call, so a test
  // only lists the rolls it cares about.
  ropefall::BattleUtils::SetRandomSource([draws = _draws] {
    if (draws->empty()) return 1.f;
    const float value = draws->front();
    draws->pop_front();
    return value;
  });
}

// The random source is global, so it is reset here; otherwise later tests would keep drawing from
// this fixture's queue.
BattleFixture::~BattleFixture() { ropefall::BattleUtils::SetRandomSource(nullptr); }

void BattleFixture::Draws(std::vector<float> values) {
  // Replaces what is left in the queue instead of adding to it, so values from an earlier call are
  // not carried over.
  _draws->assign(values.begin(), values.end());
}

eng::Transform* BattleFixture::Slot(eng::Vec3 place) {
  // The slot is an object of its own, so a unit can move away while its slot stays at the starting
  // place.
  eng::GameObject* slot = eng::GameObject::Create("Slot");
  slot->GetTransform()->SetPosition(place);
  return slot->GetTransform();
}

TestHero* BattleFixture::AddHero(StatValues stats, eng::Vec3 place) {
  // Numbered by the current list size, so the first hero is "Hero0" and units that were spawned
  // from prefabs count too.
  eng::GameObject* go =
      eng::GameObject::Create("Hero" + std::to_string(mode->HeroCharacters().size()));
  go->GetTransform()->SetPosition(place);
  auto* hero = go->AddComponent<TestHero>();
  hero->OnCreate(MakeStats(stats), Slot(place));
  // Listed only after OnCreate, unlike in SpawnUnit, so these units are not yet in the list while
  // they are being set up.
  mode->HeroCharacters().emplace_back(hero);
  return hero;
}

TestEnemy* BattleFixture::AddEnemy(StatValues stats, eng::Vec3 place) {
  eng::GameObject* go =
      eng::GameObject::Create("Enemy" + std::to_string(mode->EnemyCharacters().size()));
  go->GetTransform()->SetPosition(place);
  auto* enemy = go->AddComponent<TestEnemy>();
  enemy->OnCreate(MakeStats(stats), Slot(place));
  // Joins the enemy list after setup, in the same order of steps as AddHero.
  mode->EnemyCharacters().emplace_back(enemy);
  return enemy;
}

ropefall::BaseCharacter* BattleFixture::SpawnUnit(const std::string& prefab, StatValues stats,
                                                  eng::Vec3 place) {
  eng::GameObject* templateObject = ropefall::TemplateOf(eng::AssetRef<eng::Prefab>(prefab));
  // Leaves before spawning when the prefab gives no template, so neither list is touched.
  if (!templateObject) return nullptr;
  eng::GameObject* clone = ropefall::QelPool::Spawn(templateObject, place, 0, nullptr);
  auto* unit = clone ? clone->GetComponent<ropefall::BaseCharacter>() : nullptr;
  // A clone without a character component is not a unit: it joins no list and the caller gets
  // null.
  if (!unit) return nullptr;
  // Listed before it is set up, as the battle modes list their hero: a summoner's allies come
  // after it.
  if (auto* hero = dynamic_cast<ropefall::BaseHeroCharacter*>(unit))
    mode->HeroCharacters().emplace_back(hero);
  else
    mode->EnemyCharacters().emplace_back(unit);
  // Runs once the unit is listed, so anything it adds to the lists during setup lands behind it.
  unit->OnCreate(MakeStats(stats), Slot(place));
  return unit;
}

std::vector<eng::TextRenderer*> BattleFixture::ShownTexts() const {
  std::vector<eng::TextRenderer*> shown;
  // The holder can contain other things than texts, so children are filtered by component, and
  // those switched off are skipped. Child order is kept, which gives the oldest first.
  eng::Transform* bullets = mode->BulletHolder();
  for (int i = 0; i < bullets->ChildCount(); ++i) {
    eng::GameObject* go = bullets->GetChild(i)->GetGameObject();
    if (go->ActiveSelf() && go->GetComponent<ropefall::TextFly>())
      shown.push_back(go->GetComponent<eng::TextRenderer>());
  }
  return shown;
}

std::vector<std::string> BattleFixture::Texts() const {
  std::vector<std::string> texts;
  // Uses the same filtered list as TextColors, so entry i of both describes the same text as long
  // as no frame runs between the two calls.
  for (eng::TextRenderer* text : ShownTexts()) texts.push_back(text->Text());
  return texts;
}

std::vector<eng::Color> BattleFixture::TextColors() const {
  std::vector<eng::Color> colors;
  for (eng::TextRenderer* text : ShownTexts()) colors.push_back(text->GetColor());
  return colors;
}

}  // namespace test
