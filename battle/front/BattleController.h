#pragma once
// The one door to the running battle. The front selects the mode of the coming battle (the
// campaign or the boss event) and forwards its getters to it, so units, bullets, spells, the
// puzzle and the views never need to know which mode runs. Selecting a mode hides every mode
// object and shows the selected one, whose signal handlers are then appended after the scene's
// permanent listeners; only it hears the battle signals.
//
// Before any selection the getters answer for the first listed mode. While it is enabled the
// front is also the battle that game data sees (BattleFront::Current()) and the battle the
// puzzle sees (PuzzleBattle::Current()).
//
//   BattleController::Instance()->SetCurrentModeType(BattleModeType::CampaignMode);
//   for (auto& enemy : BattleController::EnemyCharacters()) ...
//
// The static getters are safe without a front or a mode (empty lists, null templates). Main
// thread only.

#include <memory>
#include <vector>

#include "battle/front/BattleFront.h"
#include "battle/front/BattleTypes.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Object.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace eng {
class Transform;
}

namespace ropefall {

class BaseBattleMode;
class BaseCharacter;
class BaseCharacterStats;
class BaseHeroCharacter;
class IBaseBattleMode;
class SOBaseSpellItem;
class SOCampaign;
class SOSpells;
class StatFly;
class TextFly;
struct BossBattleInfo;
class SOBossBattleItem;

struct GameModeInfo {
  BattleModeType type = BattleModeType::None;
  eng::Ref<BaseBattleMode> gameMode;

  static void Reflect(eng::TypeBuilder<GameModeInfo>& t);
};

class BattleController : public SceneObjectSingleton<BattleController> {
 public:
  std::vector<GameModeInfo> gameModeInfos;

  BattleController();
  BattleController(const BattleController& other);
  ~BattleController() override;

  // --- static getters: the current mode's members ---
  static std::vector<eng::Ref<BaseHeroCharacter>>& HeroCharacters();
  static std::vector<eng::Ref<BaseCharacter>>& EnemyCharacters();
  static std::vector<SOBaseSpellItem*>& CurrentSpellOwns();
  static eng::Transform* BulletHolder();
  static eng::Transform* VfxHolder();
  static BattleState CurrentBattleState();
  static ::ropefall::TextFly* TextFly();
  static ::ropefall::StatFly* StatFly();
  static SOSpells* SpellUsing();
  static eng::Transform* posSpawnHeroSummoner();
  static SOCampaign* SoCampaign();
  // Entry 0 of HeroCharacters, or null.
  static BaseHeroCharacter* CurrentHero();
  // Its live stats; an empty record (logged) without a hero.
  static BaseCharacterStats& StatHero();
  static BaseCharacter* CurrentEnemy();
  static bool IsFinalWave();

  // --- instance getters and operations ---
  int CurrentWave() const;
  int TotalWave() const;
  int CurrentStage() const;
  int TotalStage() const;
  bool IsBattleActive() const;
  // The saved chapter played next, from 0, whatever the mode.
  int CurrentLevelCampaign() const;
  float ProgressWave() const;
  // The selected boss's parameters; null while the boss event has none.
  const BossBattleInfo* bossBattleInfo() const;
  // The selected boss of the event; null while none is selected.
  const SOBossBattleItem* soBossBattleItem() const;
  int LoseCount() const { return _loseCount; }
  void UpdateLoseCount() { ++_loseCount; }
  BattleModeType currentModeType() const { return _mode; }
  // Stores the mode, hides every mode object and shows the selected one.
  void SetCurrentModeType(BattleModeType mode);
  bool IsModeValid(BattleModeType ModeValid) const;
  void SpawnHeroSupport();
  void DeSpawnHeroSupport();
  void SetBattleStateIsBattle();

  // The current mode: the selected one, else (cached) the first listed; null without entries.
  IBaseBattleMode* CurrentMode();
  BaseBattleMode* CurrentBaseMode();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<BattleController>& t);

 private:
  class Front;
  class PuzzleSide;
  int _loseCount = 0;
  BattleModeType _mode = BattleModeType::None;
  eng::Ref<BaseBattleMode> _currentMode;
  std::unique_ptr<Front> _front;
  std::unique_ptr<PuzzleSide> _puzzleSide;
};

}  // namespace ropefall
