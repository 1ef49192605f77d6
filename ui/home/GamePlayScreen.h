#pragma once
// The main screen of the pager: the lobby, or during a battle the battle display in its place.
// Every battle, campaign or boss event, is entered through OnFightBtn: under the curtain, when
// the screen is covered, it runs the caller's step, logs the chapter start, swaps the lobby for
// the battle display and announces the battle's begin.

#include <functional>

#include "battle/front/BattleModeType.h"
#include "engine/canvas/Button.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/home/BaseScreens.h"

namespace ropefall {

class GamePlayScreen : public BaseScreens {
 public:
  eng::Ref<eng::GameObject> waitBattleZone;
  eng::Ref<eng::GameObject> battleZone;
  eng::Ref<eng::Button> fightBtn;

  // `actionCallBack` may be empty.
  void OnFightBtn(BattleModeType modeType, std::function<void()> actionCallBack);

  void ShowView() override {}
  void HideView() override {}

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<GamePlayScreen>& t);

 private:
  void ShowLobby();
  void OnEndBattle() { ShowLobby(); }
  void OnGotoBeginBattle(BattleModeType modeType, std::function<void()> actionCallBack);
};

}  // namespace ropefall
