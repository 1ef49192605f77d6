#pragma once
// The cover-and-reveal transition of screens. A request covers the screen with `flashIm`
// (showing one of `imMats`, picked at random, with "_Progress" 0), runs its swap two frames
// later, waits until its predicate holds (tested once per frame), then reveals by animating
// "_Progress" to 1 over `timeFadeIn` and runs its end step. Without `isUseFlash` nothing is
// drawn: the swap comes one frame after the request and the end step right after the predicate.
//
// A second request replaces the swap and end step of one still running (both routines then run
// them). A predicate that never holds never reveals: the cover stays. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Material.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

class FlashPanelMediator : public SceneObjectSingleton<FlashPanelMediator> {
 public:
  bool isUseFlash = false;
  std::vector<eng::AssetRef<eng::Material>> imMats;
  eng::Ref<eng::Image> flashIm;
  float timeFadeIn = 0;

  FlashPanelMediator() = default;
  // A clone has no transition running.
  FlashPanelMediator(const FlashPanelMediator& other)
      : SceneObjectSingleton(other),
        isUseFlash(other.isUseFlash),
        imMats(other.imMats),
        flashIm(other.flashIm),
        timeFadeIn(other.timeFadeIn) {}

  // Stores the swap and end step (replacing a running transition's) and covers; returns the
  // mediator (null without an engine).
  static FlashPanelMediator* OpenWithPredicate(std::function<bool()> predicate,
                                               std::function<void()> callBack,
                                               std::function<void()> completeCallBack);
  void ShowFlash(std::function<bool()> predicate);

  eng::Material* CurrentMaterial() const { return _currentMat.get(); }

  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<FlashPanelMediator>& t);

 private:
  eng::Routine Flash(std::function<bool()> predicate);
  void Reveal();

  std::shared_ptr<eng::Material> _currentMat;
  eng::Tween _seq;
  std::function<void()> _callback;
  std::function<void()> _completeCallback;
};

}  // namespace ropefall
