#include "progression/pause/PausingPopup.h"

#include <utility>

#include "battle/front/TimeController.h"
#include "engine/content/Reflection.h"

namespace ropefall {

void PausingPopup::OnEnable() {
  eng::Ref<PausingPopup> self = this;
  if (IAnimation* anim = Anim())
    anim->SetStartCompleteCallback([self] {
      PausingPopup* me = self.Get();
      if (!me) return;
      me->_paused = true;
      TimeController::PauseGame();
    });
}

void PausingPopup::Resume() {
  // An opening that never completed must not pause the game later.
  if (IAnimation* anim = Anim()) anim->SetStartCompleteCallback(nullptr);
  if (!_paused) return;
  _paused = false;
  TimeController::ContinueGame();
}

void PausingPopup::HideView() {
  Resume();
  Close();
}

void PausingPopup::OnClose(std::function<void()> onComplete) {
  Resume();
  UIPopup::OnClose(std::move(onComplete));
}

}  // namespace ropefall
