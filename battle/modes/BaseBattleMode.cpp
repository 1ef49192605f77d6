/*
 * Holds the units of a battle and the steps its modes share: spawning the hero, scrolling the
 * road, reviving, starting the turns and cleaning up. _heroCharacters has the main hero at the
 * front with supports and summoned allies behind it, and much of the code relies on that order.
 * StartBattleWave hands control to _turnLoop, and EndBattleCleanup stops the loop before it
 * empties the lists. Road moves and delayed restarts end in callbacks that may outlive the battle,
 * so these carry an eng::Ref and the BattleSession number and do nothing once either has lapsed.
 */
#include "battle/modes/BaseBattleMode.h"

#include <utility>

#include "battle/front/BattleSession.h"
#include "battle/front/GamePuzzleFront.h"
#include "battle/heroes/BaseHeroCharacter.h"
#include "battle/heroes/ISummonCharacter.h"
#include "battle/modes/BallBattleController.h"
#include "battle/road/BackgroundController.h"
#include "battle/texts/StatFly.h"
#include "battle/texts/TextFly.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/UnitChecks.h"
#include "data/campaign/SOCampaign.h"
#include "data/campaign/SOEnemyData.h"
#include "data/heroes/SOHeroData.h"
#include "data/heroes/SOHeroUnitInfo.h"
#include "data/player/PlayerModel.h"
#include "data/spells/SOSpells.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "Battle";
}  // namespace

void EnemyPositionData::Reflect(eng::TypeBuilder<EnemyPositionData>& t) {
  t.Field("transform", &EnemyPositionData::transform);
  t.Field("indexOrderLayer", &EnemyPositionData::indexOrderLayer);
}

// Copies the content references only. The unit lists, the turn loop and the cached templates are
// left out, so a clone starts without units. A new content field has to be added here as well as
// in Reflect.
BaseBattleMode::BaseBattleMode(const BaseBattleMode& other)
    : eng::Behaviour(other),
      soCampaign(other.soCampaign),
      soHeroData(other.soHeroData),
      soEnemyData(other.soEnemyData),
      backgroundController(other.backgroundController),
      textFly(other.textFly),
      statFly(other.statFly),
      posSpawnHero(other.posSpawnHero),
      posSpawnEnemy(other.posSpawnEnemy),
      bulletHolder(other.bulletHolder),
      vfxHolder(other.vfxHolder),
      lstPosHero(other.lstPosHero),
      lstPosEnemy(other.lstPosEnemy),
      lstPosBoss(other.lstPosBoss),
      ballBattleController(other.ballBattleController) {}

// Each of the eight listeners has its counterpart in OnDisable; one missing there would keep a
// disabled mode reacting to battle signals.
void BaseBattleMode::OnEnable() {
  auto& battle = GameSignal::Battle();
  battle.OnBeginBattle.AddListener(this, &BaseBattleMode::OnBeginBattle);
  battle.OnEndBattle.AddListener(this, &BaseBattleMode::OnEndBattle);
  battle.OnCharacterDie.AddListener(this, &BaseBattleMode::OnCharacterDie);
  battle.OnCharacterAttacked.AddListener(this, &BaseBattleMode::OnCharacterAttacked);
  battle.OnCharacterCanAddTurn.AddListener(this, &BaseBattleMode::OnCharacterCanAddTurn);
  battle.OnCharacterAttackAfterKill.AddListener(this, &BaseBattleMode::OnCharacterAttackAfterKill);
  battle.OnReviveHero.AddListener(this, &BaseBattleMode::OnReviveHero);
  battle.SpellsDone.AddListener(this, &BaseBattleMode::SpellsDone);
}

void BaseBattleMode::OnDisable() {
  auto& battle = GameSignal::Battle();
  battle.OnBeginBattle.RemoveListener(this, &BaseBattleMode::OnBeginBattle);
  battle.OnEndBattle.RemoveListener(this, &BaseBattleMode::OnEndBattle);
  battle.OnCharacterDie.RemoveListener(this, &BaseBattleMode::OnCharacterDie);
  battle.OnCharacterAttacked.RemoveListener(this, &BaseBattleMode::OnCharacterAttacked);
  battle.OnCharacterCanAddTurn.RemoveListener(this, &BaseBattleMode::OnCharacterCanAddTurn);
  battle.OnCharacterAttackAfterKill.RemoveListener(this,
                                                   &BaseBattleMode::OnCharacterAttackAfterKill);
  battle.OnReviveHero.RemoveListener(this, &BaseBattleMode::OnReviveHero);
  battle.SpellsDone.RemoveListener(this, &BaseBattleMode::SpellsDone);
}

SOHeroData* BaseBattleMode::HeroData() const {
  SOHeroData* data = soHeroData.Get();
  // Data assigned to this mode wins over the shared instance; the result can still be null.
  return data ? data : SOHeroData::Instance();
}

SOHeroUnitInfo* BaseBattleMode::SelectedHero() const {
  SOHeroData* data = HeroData();
  return data ? data->CurrentDataHero() : nullptr;
}

eng::Transform* BaseBattleMode::posSpawnHeroSummoner() { return posSpawnHero.Get(); }
eng::Transform* BaseBattleMode::BulletHolder() { return bulletHolder.Get(); }
eng::Transform* BaseBattleMode::VfxHolder() { return vfxHolder.Get(); }

SOCampaign* BaseBattleMode::SoCampaign() { return soCampaign.Get(); }

SOSpells* BaseBattleMode::SpellUsing() {
  SOHeroUnitInfo* hero = SelectedHero();
  return hero ? hero->spellsOwn.Get() : nullptr;
}

::ropefall::TextFly* BaseBattleMode::TextFly() {
  // Looked up on first use and then kept. A failed lookup is not remembered, so the next call
  // tries again and the caller may get null.
  if (!_textFlyTemplate)
    if (eng::GameObject* t = TemplateOf(textFly))
      _textFlyTemplate = t->GetComponent<::ropefall::TextFly>();
  return _textFlyTemplate.Get();
}

::ropefall::StatFly* BaseBattleMode::StatFly() {
  // The same lookup on first use as in TextFly, with its own cached reference.
  if (!_statFlyTemplate)
    if (eng::GameObject* t = TemplateOf(statFly))
      _statFlyTemplate = t->GetComponent<::ropefall::StatFly>();
  return _statFlyTemplate.Get();
}

void BaseBattleMode::Show() { GameExtension::Show(GetGameObject()); }
void BaseBattleMode::Hide() { GameExtension::Hide(GetGameObject()); }

BaseHeroCharacter* BaseBattleMode::CurrentHero() const {
  // Null for an empty list, and also when the front reference no longer points to a unit.
  return _heroCharacters.empty() ? nullptr : _heroCharacters.front().Get();
}

int BaseBattleMode::CurrentLevelCampaign() const {
  return PlayerModel::PlayerCampaignInfo().playerCurrentLevelCampaign;
}

void BaseBattleMode::StartBattleWave() {
  // Balls still lying from before go back to the pool, so they are not counted in this wave's
  // fly-out.
  if (BallBattleController* balls = ballBattleController.Get()) balls->ClearAllBall();
  // The mode itself fills both roles the loop asks for, so the loop calls back into this object.
  _turnLoop.Start(*this, *this);
}

bool BaseBattleMode::AreAllHeroDead() const {
  const BaseHeroCharacter* hero = CurrentHero();
  // Only the main hero decides: the answer is true when it is dead even if summoned allies still
  // stand, and false when the list is empty.
  return hero && hero->IsDie();
}

bool BaseBattleMode::AreAllEnemiesDead() const {
  for (const eng::Ref<BaseCharacter>& enemy : _enemyCharacters)
    if (enemy && !enemy->IsDie()) return false;
  // An empty list, or one with only lapsed references, counts as all dead.
  return true;
}

// The units go back to the pool before the lists are cleared, because the lists are the only way
// used here to reach them.
void BaseBattleMode::ClearAll() {
  for (const eng::Ref<BaseHeroCharacter>& hero : _heroCharacters)
    if (hero) QelPool::DeSpawn(hero->GetGameObject());
  for (const eng::Ref<BaseCharacter>& enemy : _enemyCharacters)
    if (enemy) QelPool::DeSpawn(enemy->GetGameObject());
  _heroCharacters.clear();
  _enemyCharacters.clear();
  _currentSpellOwns.clear();
}

// Turns a unit template into a pooled unit at `position`, or returns null. A template must load
// with a BaseCharacter and pass CheckUnitTemplate; `label` serves only the error line.
BaseCharacter* BaseBattleMode::SpawnUnit(const eng::AssetRef<eng::Prefab>& unitTemplate,
                                         eng::Transform* parent, eng::Vec3 position,
                                         const std::string& label) {
  eng::GameObject* templateObject = TemplateOf(unitTemplate);
  if (!templateObject || !templateObject->GetComponent<BaseCharacter>()) {
    eng::Log::Error(kTag, label + ": its unit template (" + unitTemplate.Id() +
                              ") does not load as a battle unit");
    return nullptr;
  }
  // The check runs once for each template id and its verdict is kept. A faulty template logs its
  // problems at the first spawn, and later spawns return null without logging them again.
  auto checked = _checkedTemplates.find(unitTemplate.Id());
  if (checked == _checkedTemplates.end()) {
    const std::vector<std::string> problems = CheckUnitTemplate(*templateObject);
    for (const std::string& line : problems) eng::Log::Error(kTag, unitTemplate.Id() + ": " + line);
    checked = _checkedTemplates.emplace(unitTemplate.Id(), problems.empty()).first;
  }
  if (!checked->second) return nullptr;
  eng::GameObject* clone = QelPool::Spawn(templateObject, position, 0, parent);
  return clone ? clone->GetComponent<BaseCharacter>() : nullptr;
}

eng::Transform* BaseBattleMode::HeroSlot(size_t index) const {
  // An index past the end gives null, so callers can ask for a place the battle does not have.
  return index < lstPosHero.size() ? lstPosHero[index].Get() : nullptr;
}

void BaseBattleMode::SpawnHero() {
  SOHeroUnitInfo* info = SelectedHero();
  eng::Transform* slot = HeroSlot(0);
  if (!info || !slot) {
    eng::Log::Error(kTag, "no hero is selected, or the battle has no hero place");
    return;
  }
  BaseCharacter* unit =
      SpawnUnit(info->unitTemplate, posSpawnHero.Get(), slot->Position(), info->nameHero);
  auto* hero = dynamic_cast<BaseHeroCharacter*>(unit);
  if (!hero) {
    // The clone is already on the field at this point; without this it would stay there on no
    // list.
    if (unit) QelPool::DeSpawn(unit->GetGameObject());
    eng::Log::Error(kTag, info->nameHero + ": its unit is not a hero");
    return;
  }
  TotalStatInfo* sheet = TotalStatInfo::Instance();
  // The sheet's totals are preferred; the hero's own base stats serve when there is no sheet.
  CharacterStatInfo stats = sheet ? sheet->CreateHeroStatInfo() : info->statInfo;
  // Listed before OnCreate, so CurrentHero already answers with this hero while it sets itself up.
  _heroCharacters.emplace_back(hero);
  hero->OnCreate(stats, slot);
}

void BaseBattleMode::SpawnHeroSupport() {
  SOHeroUnitInfo* info = SelectedHero();
  BaseHeroCharacter* main = CurrentHero();
  eng::Transform* slot = HeroSlot(1);
  // A support needs a main hero to copy, so SpawnHero has to come first; without one nothing is
  // spawned and nothing is logged.
  if (!info || !main || !slot) return;
  auto* support = dynamic_cast<BaseHeroCharacter*>(
      SpawnUnit(info->unitTemplate, posSpawnHero.Get(), slot->Position(), info->nameHero));
  if (!support) return;
  // Takes the main hero's stats as they are now, not the sheet's, so changes made during the
  // battle are carried over.
  support->OnCreate(CharacterStatInfo::Clone(main->characterStats, 1), slot);
  _heroCharacters.emplace_back(support);
}

void BaseBattleMode::DeSpawnHeroSupport() {
  // Walks backwards so that an erase does not shift the units still to be visited, and stops
  // before index 0: with 3 units it visits 2 and 1 and keeps the main hero. An empty list ends at
  // once.
  for (size_t i = _heroCharacters.size(); i-- > 1;) {
    BaseHeroCharacter* unit = _heroCharacters[i].Get();
    // Summoned allies share this list but are not supports, so they stay.
    if (unit && dynamic_cast<ISummonCharacter*>(unit)) continue;
    if (unit) QelPool::DeSpawn(unit->GetGameObject());
    // Lapsed references are erased too, which closes the gaps they leave.
    _heroCharacters.erase(_heroCharacters.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void BaseBattleMode::ForceAll(StateID state) {
  // Uses an index and reads the size each round, so a state change that adds a unit to the list
  // does not break the loop as it would break an iterator.
  for (size_t i = 0; i < _heroCharacters.size(); ++i)
    if (BaseHeroCharacter* hero = _heroCharacters[i].Get()) hero->ForceSetState(state, nullptr);
  for (size_t i = 0; i < _enemyCharacters.size(); ++i)
    if (BaseCharacter* enemy = _enemyCharacters[i].Get()) enemy->ForceSetState(state, nullptr);
}

float BaseBattleMode::MoveDistanceRoad() const {
  BackgroundController* road = backgroundController.Get();
  return road ? road->MoveDistanceRoad() : 0;
}

// Scrolls the road to the next fight, then sets the units to Idle, takes on `battleState` and
// calls back.
void BaseBattleMode::Move(BattleState battleState, std::function<void()> callback) {
  // Sent with the same 1 that the road's move gets below, so listeners such as the ghost walk to
  // their slots while the road scrolls.
  GameSignal::Battle().OnMoveBgBattle.Dispatch(1.f);
  _currentBattleState = BattleState::Move;
  ForceAll(StateID::Move);
  eng::Ref<BaseBattleMode> self(this);
  // Taken now and compared at the end: if the battle was ended or replaced during the scroll, the
  // number differs and the callback is dropped.
  const uint64_t session = BattleSession::Current();
  auto done = [self, session, battleState, callback = std::move(callback)] {
    BaseBattleMode* mode = self.Get();
    if (!mode || !BattleSession::Still(session)) return;
    // Comes before the callback, so the callback finds the units in Idle and the new battle state
    // in place.
    mode->OnEndMove(battleState);
    if (callback) callback();
  };
  BackgroundController* road = backgroundController.Get();
  if (!road || !road->HasBackground()) {
    eng::Log::Warning(kTag, "no road to scroll; the units stand where they are");
    // Put off by a frame, so the callback does not run inside this call and the caller can finish
    // its own work first.
    GameExtension::WaitNewFrame(this, std::move(done));
    return;
  }
  // Only the enemies are carried along with the road; the heroes keep their place, which brings
  // the two sides together.
  std::vector<eng::Transform*> carried;
  for (const eng::Ref<BaseCharacter>& enemy : _enemyCharacters)
    if (enemy) carried.push_back(enemy->GetTransform());
  road->AddMoveTogetherBg(carried);
  road->Move(1, eng::Ease::OutQuad, std::move(done));
}

void BaseBattleMode::OnEndMove(BattleState battleState) {
  ForceAll(StateID::Idle);
  _currentBattleState = battleState;
}

void BaseBattleMode::ReviveHero(int amount, float restartDelay) {
  if (BaseHeroCharacter* hero = CurrentHero()) {
    // Its death returned it to the pool; it stands at its place again.
    eng::GameObject* go = hero->GetGameObject();
    go->GetTransform()->SetParent(posSpawnHero.Get(), true);
    // Set after the change of parent, so the hero ends up at its place whatever the new parent
    // does to its position.
    if (eng::Transform* slot = HeroSlot(0)) go->GetTransform()->SetPosition(slot->Position());
    // Made active before OnReviveHero, so the revival acts on an enabled unit.
    go->SetActive(true);
    hero->OnReviveHero(amount);
  }
  // The loop's notes on the units and the turn are reset before the restart, so the wave goes on
  // with the hero's side.
  _turnLoop.ResetCharacterStates();
  _turnLoop.SetTurn(BattleTurn::Hero);
  eng::Ref<BaseBattleMode> self(this);
  // If the battle ends during restartDelay, the number no longer matches and no wave is started in
  // the next battle.
  const uint64_t session = BattleSession::Current();
  GameExtension::TimeOut(
      this,
      [self, session] {
        BaseBattleMode* mode = self.Get();
        if (mode && BattleSession::Still(session)) mode->StartBattleWave();
      },
      restartDelay);
}

void BaseBattleMode::EndBattleCleanup() {
  // Stopped first, so the loop does not call on units while they are being returned to the pool.
  _turnLoop.Stop();
  ClearAll();
  // Allies summoned after the last registration are on no list yet: they leave with the rest.
  GameExtension::DeSpawnAllChild(posSpawnHeroSummoner());
  GameExtension::DeSpawnAllChild(vfxHolder.Get());
  GamePuzzleFront::OnEndBattle();
}

// Registers the same fields that the copy constructor copies; the two lists have to be kept in
// step.
void BaseBattleMode::Reflect(eng::TypeBuilder<BaseBattleMode>& t) {
  t.Field("soCampaign", &BaseBattleMode::soCampaign);
  t.Field("soHeroData", &BaseBattleMode::soHeroData);
  t.Field("soEnemyData", &BaseBattleMode::soEnemyData);
  t.Field("backgroundController", &BaseBattleMode::backgroundController);
  t.Field("textFly", &BaseBattleMode::textFly);
  t.Field("statFly", &BaseBattleMode::statFly);
  t.Field("posSpawnHero", &BaseBattleMode::posSpawnHero);
  t.Field("posSpawnEnemy", &BaseBattleMode::posSpawnEnemy);
  t.Field("bulletHolder", &BaseBattleMode::bulletHolder);
  t.Field("vfxHolder", &BaseBattleMode::vfxHolder);
  t.Field("lstPosHero", &BaseBattleMode::lstPosHero);
  t.Field("lstPosEnemy", &BaseBattleMode::lstPosEnemy);
  t.Field("lstPosBoss", &BaseBattleMode::lstPosBoss);
  t.Field("ballBattleController", &BaseBattleMode::ballBattleController);
}

}  // namespace ropefall
