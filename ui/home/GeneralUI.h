#pragma once
// The top bar of currency counters. Gold shows everywhere but on the hero screen, tokens only
// there, the whole bar everywhere but on the boss event and never during a battle. Its plus
// buttons lead to the gold exchange, the gem shop and the shop screen.

#include "engine/canvas/Button.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/home/ScreenType.h"

namespace ropefall {

class GeneralUI : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> grObj;
  eng::Ref<eng::GameObject> objGold;
  eng::Ref<eng::GameObject> objToken;
  eng::Ref<eng::GameObject> objGem;
  eng::Ref<eng::Button> btnGold;
  eng::Ref<eng::Button> btnToken;
  eng::Ref<eng::Button> btnGem;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<GeneralUI>& t);

 private:
  void OnChangePanel(ScreenType type);
  void OnBeginBattle();
  void OnEndBattle();
};

}  // namespace ropefall
