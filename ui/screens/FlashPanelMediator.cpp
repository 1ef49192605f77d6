/*
 * Runs a screen transition as a routine followed by a tween. OpenWithPredicate stores the two
 * callbacks, ShowFlash puts up the cover and starts Flash, and Flash runs the swap, waits and
 * hands over to Reveal. The callbacks, the material and the tween are members shared by
 * overlapping requests, while each routine keeps its own predicate.
 */
#include "ui/screens/FlashPanelMediator.h"

#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

FlashPanelMediator* FlashPanelMediator::OpenWithPredicate(std::function<bool()> predicate,
                                                          std::function<void()> callBack,
                                                          std::function<void()> completeCallBack) {
  FlashPanelMediator* mediator = Instance();
  // Without a mediator neither callback is stored or run.
  if (!mediator) return nullptr;
  mediator->_callback = std::move(callBack);
  mediator->_completeCallback = std::move(completeCallBack);
  mediator->ShowFlash(std::move(predicate));
  return mediator;
}

void FlashPanelMediator::ShowFlash(std::function<bool()> predicate) {
  GameExtension::Show(this);
  if (isUseFlash) {
    GameExtension::Show(flashIm.Get());
    // With no materials listed `_currentMat` stays as it was, possibly null, so later uses test
    // it.
    if (!imMats.empty()) {
      const int pick =
          eng::Engine::Get().GetPlatform().GetRandom().Range(0, static_cast<int>(imMats.size()));
      _currentMat = imMats[static_cast<size_t>(pick)].Shared();
      if (eng::Image* image = flashIm.Get()) image->SetMaterial(_currentMat);
    }
    // Stops a reveal still in progress, which would hide the new cover when it ended.
    _seq.Kill(false);
  }
  StartRoutine(Flash(std::move(predicate)));
}

eng::Routine FlashPanelMediator::Flash(std::function<bool()> predicate) {
  if (isUseFlash) {
    if (_currentMat) _currentMat->SetFloat(eng::Material::kProgress, 0);
    // This extra frame is taken only with the flash, so the cover is up before the swap runs.
    co_await eng::NextFrame();
  }
  co_await eng::NextFrame();
  if (_callback) _callback();
  // An empty predicate counts as fulfilled; calling it would throw.
  auto ready = [predicate] { return !predicate || predicate(); };
  co_await eng::WaitUntil(ready);
  Reveal();
}

void FlashPanelMediator::Reveal() {
  if (!isUseFlash) {
    if (_completeCallback) _completeCallback();
    GameExtension::Hide(flashIm.Get());
    return;
  }
  GameExtension::Show(flashIm.Get());
  // When two routines overlap, the later reveal stops the earlier tween and starts again from 0.
  _seq.Kill(false);
  // The tween holds its own share of the material, so it keeps driving the one it began with even
  // if `_currentMat` changes. With a `timeFadeIn` of 0.4 s the progress is 0.5 after 0.2 s.
  std::shared_ptr<eng::Material> material = _currentMat;
  if (material) material->SetFloat(eng::Material::kProgress, 0);
  eng::Ref<FlashPanelMediator> self = this;
  _seq = eng::Tweens::Float(0, 1, timeFadeIn,
                            [material](float p) {
                              if (material) material->SetFloat(eng::Material::kProgress, p);
                            })
             .SetEase(eng::Ease::Linear)
             .SetTarget(this)
             .OnComplete([self] {
               FlashPanelMediator* me = self.Get();
               if (!me) return;
               // The cover is hidden before the end step runs; without the flash the order is the
               // reverse.
               GameExtension::Hide(me->flashIm.Get());
               if (me->_completeCallback) me->_completeCallback();
             });
}

void FlashPanelMediator::OnDisable() { _seq.Kill(false); }

void FlashPanelMediator::Reflect(eng::TypeBuilder<FlashPanelMediator>& t) {
  t.Field("isUseFlash", &FlashPanelMediator::isUseFlash);
  t.Field("imMats", &FlashPanelMediator::imMats);
  t.Field("flashIm", &FlashPanelMediator::flashIm);
  t.Field("timeFadeIn", &FlashPanelMediator::timeFadeIn);
}

ENG_REGISTER_TYPE(FlashPanelMediator);

}  // namespace ropefall
