#pragma once
// Base of the battle modes (the campaign, the boss event): the scene wiring every mode shares,
// the unit lists, the turn loop, and what both modes do alike: clearing the field, spawning the
// hero and its support copy, walking everyone with the road, and the turn loop's completion
// flags. A mode hears the battle signals only while its object is active, and the front
// activates only the selected one, after the scene's permanent listeners.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/front/IBaseBattleMode.h"
#include "battle/modes/TurnLoop.h"
#include "battle/units/UnitTypes.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Prefab;
class Transform;
}  // namespace eng

namespace ropefall {

class BackgroundController;
class BallBattleController;
class SOEnemyData;
class SOHeroData;
class SOHeroUnitInfo;
struct CharacterStatInfo;

// One enemy slot of the scene: where an enemy stands and the drawing order it gets there.
struct EnemyPositionData {
  eng::Ref<eng::Transform> transform;
  int indexOrderLayer = 0;

  static void Reflect(eng::TypeBuilder<EnemyPositionData>& t);
};

class BaseBattleMode : public eng::Behaviour, public IBaseBattleMode {
 public:
  eng::AssetRef<SOCampaign> soCampaign;
  eng::AssetRef<SOHeroData> soHeroData;
  // Replaced at every battle begin by the chapter look's enemies.
  eng::AssetRef<SOEnemyData> soEnemyData;
  eng::Ref<BackgroundController> backgroundController;
  eng::AssetRef<eng::Prefab> textFly;
  eng::AssetRef<eng::Prefab> statFly;
  eng::Ref<eng::Transform> posSpawnHero;  // parent of heroes; summoners place summons here
  eng::Ref<eng::Transform> posSpawnEnemy;
  eng::Ref<eng::Transform> bulletHolder;
  eng::Ref<eng::Transform> vfxHolder;
  std::vector<eng::Ref<eng::Transform>> lstPosHero;  // 0: the main hero, 1: the support hero
  std::vector<EnemyPositionData> lstPosEnemy;        // a stage's places, in spawn order
  std::vector<eng::Ref<eng::Transform>> lstPosBoss;  // 0: a boss's place
  eng::Ref<BallBattleController> ballBattleController;

  bool IsBattleActive = false;

  BaseBattleMode() = default;
  // A copy shares no units or routines with its original.
  BaseBattleMode(const BaseBattleMode& other);

  void OnEnable() override;
  void OnDisable() override;

  // --- the battle signals ---
  virtual void OnBeginBattle() = 0;
  virtual void OnEndBattle() = 0;
  virtual void OnCharacterDie(BaseCharacter* unit) = 0;
  virtual void OnCharacterAttacked() { _turnLoop.OnCharacterAttacked(); }
  virtual void OnCharacterCanAddTurn() { _turnLoop.OnCharacterCanAddTurn(); }
  virtual void OnCharacterAttackAfterKill(BaseCharacter*) {
    _turnLoop.OnCharacterAttackAfterKill();
  }
  virtual void OnReviveHero(bool revived, int amount) = 0;
  virtual void SpellsDone() = 0;

  // --- IBaseBattleMode: what both modes answer alike ---
  bool isBattleActive() const override { return IsBattleActive; }
  SOSpells* SpellUsing() override;
  SOCampaign* SoCampaign() override;
  eng::Transform* posSpawnHeroSummoner() override;
  ::ropefall::TextFly* TextFly() override;
  ::ropefall::StatFly* StatFly() override;
  eng::Transform* BulletHolder() override;
  eng::Transform* VfxHolder() override;
  BattleState CurrentBattleState() const override { return _currentBattleState; }
  std::vector<eng::Ref<BaseHeroCharacter>>& HeroCharacters() override { return _heroCharacters; }
  std::vector<eng::Ref<BaseCharacter>>& EnemyCharacters() override { return _enemyCharacters; }
  std::vector<SOBaseSpellItem*>& CurrentSpellOwns() override { return _currentSpellOwns; }
  void SpawnHeroSupport() override;
  void DeSpawnHeroSupport() override;
  void Show() override;
  void Hide() override;

  BaseHeroCharacter* CurrentHero() const;
  int CurrentLevelCampaign() const;
  TurnLoop& Loop() { return _turnLoop; }
  const TurnLoop& Loop() const { return _turnLoop; }
  BattleTurn CurrentBattleTurn() const { return _turnLoop.CurrentTurn(); }
  void SetBattleState(BattleState state) { _currentBattleState = state; }

  // The turn loop on this object (a running one is stopped first), after the balls left from
  // an uncleared stage are cleared.
  void StartBattleWave();
  void StopRoutineBattle() { _turnLoop.Stop(); }
  // The main hero exists and its health is gone.
  bool AreAllHeroDead() const;
  bool AreAllEnemiesDead() const;

  static void Reflect(eng::TypeBuilder<BaseBattleMode>& t);

 protected:
  // Every hero and enemy back to the pool; both lists and the spells taken emptied.
  void ClearAll();
  // The selected hero at lstPosHero[0] with the stat sheet's stats.
  void SpawnHero();
  // A unit of `unitTemplate` under `parent` at `position`, or null (logged) when the template
  // does not load or fails the unit check.
  BaseCharacter* SpawnUnit(const eng::AssetRef<eng::Prefab>& unitTemplate, eng::Transform* parent,
                           eng::Vec3 position, const std::string& label);
  SOHeroData* HeroData() const;
  // The hero the player chose.
  SOHeroUnitInfo* SelectedHero() const;
  eng::Transform* HeroSlot(size_t index) const;
  // The distance one road scroll carries the enemies of the next stage (0 without a road).
  float MoveDistanceRoad() const;
  // Everyone walks in Move while the road scrolls by one road distance carrying the enemies;
  // then everyone stands in Idle, the state becomes `battleState` and `callback` runs, unless the
  // battle ended meanwhile.
  void Move(BattleState battleState, std::function<void()> callback);
  void OnEndMove(BattleState battleState);
  void ForceAll(StateID state);
  // The main hero back at its place with `amount` times its maximum health and its attack
  // multiplied, and the turn loop started again with the hero side `restartDelay` seconds later
  // (scaled time), unless the battle ended meanwhile.
  void ReviveHero(int amount, float restartDelay);
  // What every mode does last at its battle end: the loop stopped, the field cleared (summoned
  // allies not yet listed too), the effects returned, the puzzle told.
  void EndBattleCleanup();

  std::vector<eng::Ref<BaseCharacter>> _enemyCharacters;
  std::vector<eng::Ref<BaseHeroCharacter>> _heroCharacters;
  BattleState _currentBattleState = BattleState::Move;
  std::vector<SOBaseSpellItem*> _currentSpellOwns;
  TurnLoop _turnLoop;

 private:
  // Unit templates by id, whether they passed the unit check (each is checked once).
  std::map<std::string, bool> _checkedTemplates;
  eng::Ref<::ropefall::TextFly> _textFlyTemplate;
  eng::Ref<::ropefall::StatFly> _statFlyTemplate;
};

}  // namespace ropefall
