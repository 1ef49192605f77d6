#pragma once
// The full-screen curtain that covers the entry into a battle and the exit from it: a dark layer
// with a cup-shaped hole (iconCupImg, a cut-out) that closes from scale 60 to 0 in 0.5 s while
// the animated cup grows to 0.7 and the layer darkens (0.1 s); the covered screen is held for
// `_timeShow` while the cup plays its two animations; then the hole opens again in 1 s (quartic
// ease-in). `onComplete` runs when the screen is covered, or with `callOnCompleteAfterShow` after
// the hold, just before it opens. A new run kills the old one, whose callbacks never run. Scaled
// time.

#include <functional>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/SkeletonGraphic.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace ropefall {

class LoadingBlackPanel : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> iconCupImg;
  eng::Ref<eng::Image> maskImg;
  eng::Ref<eng::SkeletonGraphic> cup;
  std::string animStart;
  std::string animEnd;
  float _timeShow = 0.5f;

  LoadingBlackPanel() = default;
  // A clone runs no curtain.
  LoadingBlackPanel(const LoadingBlackPanel& other)
      : eng::Behaviour(other),
        iconCupImg(other.iconCupImg),
        maskImg(other.maskImg),
        cup(other.cup),
        animStart(other.animStart),
        animEnd(other.animEnd),
        _timeShow(other._timeShow) {}

  // True from the start of a run until its end.
  static bool isShow();

  void ShowLoading(std::function<void()> onComplete, bool callOnCompleteAfterShow);

  void Awake() override;

  static void Reflect(eng::TypeBuilder<LoadingBlackPanel>& t);

 private:
  void PlayCup();

  eng::Sequence _moveSeq;
};

}  // namespace ropefall
