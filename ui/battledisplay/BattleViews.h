#pragma once
// The small views around the battle display, each driven by the battle's and the puzzle's
// signals: the run's ball total, the more-balls offer, the damage dealt to an event boss, and
// the wave line of stage dots, or the boss bar in the final wave.

#include <vector>

#include "battle/front/BattleModeType.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "ui/buttons/CustomSelectButton.h"

namespace ropefall {

// The run's ball total, shown while enabled.
class BallAmonutView : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> amountBallTxt;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::TypeBuilder<BallAmonutView>& t);

 protected:
  void ShowTotal(int total);
};

// The ball total with the more-balls offer: `maxBonus` offers a wave once the player has reached
// chapter `ChapterShowBonues`. A tap while it is not selected does nothing.
class BonusBallAmountView : public BallAmonutView {
 public:
  eng::Ref<CustomSelectButton> myBtn;
  int ChapterShowBonues = 1;
  int maxBonus = 1;
  int count = 0;

  bool CanOffer() const;
  // The more-balls popup's success: one offer used.
  void OnBuySuccess();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::TypeBuilder<BonusBallAmountView>& t);

 private:
  void OnBeginWaveBattle(int stages);
};

// The damage dealt to the event's boss, shown in boss fights only.
class BossBattleView : public eng::Behaviour {
 public:
  BattleModeType ModeValid = BattleModeType::BossBattleMode;
  eng::Ref<eng::Text> totalDmgBossTxt;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Reflect(eng::TypeBuilder<BossBattleView>& t);

 private:
  void OnBeginBattle();
  void OnAttackBossBattle(float total);
};

// One dot of the wave line: it fills as the stage's enemies lose health, and when they are all
// down its line to the next dot runs out in 0.8 s.
class DotProcessView : public eng::Behaviour {
 public:
  int stageIndex = 0;
  eng::Ref<eng::Slider> progressBarSlider;
  eng::Ref<eng::Image> dotProgressBar;
  eng::Ref<eng::Transform> HandleSlide;

  void InitProgressBar(int stage, eng::Transform* handle);
  bool Started() const { return _isProgressStarted; }

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::TypeBuilder<DotProcessView>& t);

 private:
  void StartProgress();
  void OnUpdateStageBattle(int currentStage);
  void KillAnimations();

  float _totalEnemyHp = 0;
  float _remainingHp = 0;
  bool _isProgressStarted = false;
  eng::Ref<eng::Transform> _handle;
  eng::Tween _fill;
  eng::Tween _slide;
};

// The boss's health in the final wave: the damage fill drops at once, the main fill a moment
// later.
class BossProcessView : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> MainFill;
  eng::Ref<eng::Image> DamageFill;

  void InitProgressBar();
  void StartProgress();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(eng::TypeBuilder<BossProcessView>& t);

 private:
  void OnUpdateStageBattle(int);

  float _totalEnemyHp = 0;
  bool _isProgressStarted = false;
  eng::Tween _main;
  eng::Tween _damage;
};

// The wave line: "WAVE n/N" and one dot per stage, or "BOSS WAVE" and the boss bar.
class WaveInfoView : public eng::Behaviour {
 public:
  BattleModeType ModeValid = BattleModeType::None;
  eng::Ref<eng::GameObject> processBattle;
  eng::Ref<eng::Transform> groupDot;
  eng::Ref<DotProcessView> dotTemplate;
  std::vector<eng::Ref<DotProcessView>> dotProcessViews;
  eng::Ref<eng::Transform> handle;
  eng::Ref<eng::GameObject> processBoss;
  eng::Ref<BossProcessView> bossProcessView;
  eng::Ref<eng::Text> waveTxt;

  WaveInfoView() = default;
  // A clone made no dots yet.
  WaveInfoView(const WaveInfoView& other);

  void Awake() override;
  void OnDestroy() override;
  static void Reflect(eng::TypeBuilder<WaveInfoView>& t);

 private:
  void OnBeginBattle();
  void OnEndBattle();
  void OnBeginWaveBattle(int stages);
  void OnUpDateWaveText(int wave, int totalWave);
  bool _listening = false;
};

}  // namespace ropefall
