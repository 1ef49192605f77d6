/*
 * Ties the time scale to the popup's life. OnEnable arms a callback that pauses once the opening
 * animation completes, and HideView and OnClose both go through Resume to undo it. The _paused
 * flag limits that to one ContinueGame per pause, however many of them run.
 */
#include "progression/pause/PausingPopup.h"

#include <utility>

#include "battle/front/TimeController.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ropefall {

void PausingPopup::OnEnable() {
  eng::Ref<PausingPopup> self = this;
  if (IAnimation* anim = Anim())
    anim->SetStartCompleteCallback([self] {
      PausingPopup* me = self.Get();
      // The popup can be gone when the animation ends, so the reference is checked before use.
      if (!me) return;
      me->_paused = true;
      TimeController::PauseGame();
      eng::Log::Info("UI", "Game paused by " + me->GetGameObject()->Name());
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
