#pragma once
// A shader-driven cover around a load: "_Progress" of `material` falls from 1 to 0 over
// `transitionDuration` (quadratic in time) while `rawIm` covers the screen, the load is asked
// for and awaited, then it rises back to 1 and the cover is hidden. Nothing in the game calls it
// yet. Main thread only.

#include <functional>

#include "engine/canvas/Material.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

class UITransition : public SceneObjectSingleton<UITransition> {
 public:
  eng::Ref<eng::GameObject> rawIm;
  eng::AssetRef<eng::Material> material;
  bool useUnscaledDeltaTime = false;
  float transitionDuration = 0.5f;

  // The frame time the transition advances by.
  float DeltaTime() const;

  // `loadCallBack` runs once covered; the reveal waits until `checkLoadComplete` holds.
  void Transition(std::function<void()> loadCallBack, std::function<bool()> checkLoadComplete);

  static void Reflect(eng::TypeBuilder<UITransition>& t);

 private:
  eng::Routine TickProgressPropertyInMaterial(float duration, std::function<void()> loadCallBack,
                                              std::function<bool()> checkLoadComplete);
};

}  // namespace ropefall
