#pragma once
// The battle heads-up display of the gameplay screen: the exit button (the pause popup), the
// speed button with its timed boost countdown, and the wave-progress area, which gives way to
// the puzzle while one is played.
//
// The speed: with the speed-up bought it is left alone; while a timed boost runs it is 2 and the
// boost counts down in whole seconds of game time (so it stands still while paused, and only
// while a battle is shown); otherwise 1.3. The boost's last second still runs at 2; then it falls
// back and 0 is saved.

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "foundation/signals/TypedSignal.h"

namespace ropefall {

class BattleZone : public eng::Behaviour {
 public:
  static constexpr float kBaseSpeed = 1.3f;
  static constexpr float kBoostSpeed = 2;

  eng::Ref<eng::Button> exitBattleBtn;
  eng::Ref<eng::GameObject> speed;
  eng::Ref<eng::GameObject> ic_notify;
  eng::Ref<eng::Button> speedBtn;
  eng::Ref<eng::Text> speedTxt;
  eng::Ref<eng::Text> speedremainingTimeTxt;
  eng::Ref<eng::Image> bgSpeedImg;
  std::string graySprite;
  std::string blueSprite;
  eng::Ref<eng::GameObject> ProcessBattleView;
  int remainingTime = 0;

  BattleZone() = default;
  BattleZone(const BattleZone& other);

  // Re-evaluate the speed (a boost was granted, or the countdown ended).
  static TypedSignal<>& OnActiveGameSpeed();
  // Redraw the countdown.
  static TypedSignal<>& OnUpdateGameSpeed();

  // "x2" or "x1" and the button's look, and whether the countdown shows.
  void RedrawSpeed();
  // The countdown's text for seconds left: "{0} s" up to a minute, else "{0}m{1}s".
  static std::string CountdownText(int seconds);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<BattleZone>& t);

 private:
  void ActiveGameSpeed();
  void UpdateCountdown();
  void OnSpeedBtn();
  void OnBeginBattle();
  void OnBeginPuzzle();
  void OnEndPuzzle();
  void StopCountdown();
  static eng::Routine Countdown(eng::Ref<BattleZone> zone);

  eng::RoutineHandle _gameSpeedCt;
};

}  // namespace ropefall
