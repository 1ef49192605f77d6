#pragma once
// Announces a hero that has just been unlocked (by chapter progress, a pack or a purchase):
// its model and name under the heading of how it came. Closing runs the opener's callback
// once, whatever closes it (a victory's reward is granted in that callback, so a close by the
// priority rule or by CloseAllPopup must not lose it).
//
//   UIPopup::OpenViewAsync<UnlockHeroPopup>([hero, grant](UnlockHeroPopup* p) {
//     p->Init(hero, grant); });

#include <functional>

#include "engine/canvas/Button.h"
#include "engine/canvas/SkeletonGraphic.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

class SOHeroUnitInfo;

class UnlockHeroPopup : public UIPopup {
 public:
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::SkeletonGraphic> modelHero;
  eng::Ref<eng::Text> nameHeroTxt;
  eng::Ref<eng::GameObject> youGotObj;
  eng::Ref<eng::GameObject> unlockNewObj;

  UnlockHeroPopup() = default;
  UnlockHeroPopup(const UnlockHeroPopup& other)
      : UIPopup(other),
        closeBtn(other.closeBtn),
        modelHero(other.modelHero),
        nameHeroTxt(other.nameHeroTxt),
        youGotObj(other.youGotObj),
        unlockNewObj(other.unlockNewObj) {}

  // `onComplete` (may be empty) runs once, when the popup is closed.
  void Init(SOHeroUnitInfo* heroUnlock, std::function<void()> onComplete);
  // The close button: hides the model and closes.
  void OnClose();
  void OnClose(std::function<void()> onClosed) override;

  void Start() override;

  static void Reflect(eng::TypeBuilder<UnlockHeroPopup>& t);

 private:
  std::function<void()> onComplete;
};

}  // namespace ropefall
