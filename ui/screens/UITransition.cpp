/*
 * Runs a cover, a load and a reveal as one routine. Transition shows the cover object and hands
 * both callbacks to the routine, which animates the material's progress down, runs the load
 * callback, waits for the check and animates back up before hiding the object.
 */
#include "ui/screens/UITransition.h"

#include <algorithm>
#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/Time.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

float UITransition::DeltaTime() const {
  return useUnscaledDeltaTime ? eng::Time::UnscaledDeltaTime() : eng::Time::DeltaTime();
}

void UITransition::Transition(std::function<void()> loadCallBack,
                              std::function<bool()> checkLoadComplete) {
  GameExtension::Show(rawIm.Get());
  StartRoutine(TickProgressPropertyInMaterial(transitionDuration, std::move(loadCallBack),
                                              std::move(checkLoadComplete)));
}

eng::Routine UITransition::TickProgressPropertyInMaterial(float duration,
                                                          std::function<void()> loadCallBack,
                                                          std::function<bool()> checkLoadComplete) {
  // The routine holds its own share of the material across frames; without a material the timing
  // and the callbacks still run.
  std::shared_ptr<eng::Material> mat = material.Shared();
  auto set = [mat](float p) {
    if (mat) mat->SetFloat(eng::Material::kProgress, p);
  };
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += DeltaTime();
    // Squared time starts slowly and ends fast: with a duration of 0.5, 0.25 s gives t = 0.25 and
    // a progress of 0.75. The clamp makes the last write exactly 0 when a frame overshoots.
    const float t = std::min(1.f, (elapsed / duration) * (elapsed / duration));
    set(1 - t);
    co_await eng::NextFrame();
  }
  if (loadCallBack) loadCallBack();
  // An empty check counts as loaded.
  auto loaded = [checkLoadComplete] { return !checkLoadComplete || checkLoadComplete(); };
  co_await eng::WaitUntil(loaded);
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += DeltaTime();
    const float t = std::min(1.f, (elapsed / duration) * (elapsed / duration));
    set(t);
    co_await eng::NextFrame();
  }
  GameExtension::Hide(rawIm.Get());
}

void UITransition::Reflect(eng::TypeBuilder<UITransition>& t) {
  t.Field("rawIm", &UITransition::rawIm);
  t.Field("material", &UITransition::material);
  t.Field("useUnscaledDeltaTime", &UITransition::useUnscaledDeltaTime);
  t.Field("transitionDuration", &UITransition::transitionDuration);
}

ENG_REGISTER_TYPE(UITransition);

}  // namespace ropefall
