#pragma once
// The two-door curtain with a turning disc, a filling clock ring and a light, run around a
// load. The long show closes the doors, waits for the load, then opens them; the short show is
// one sequence that waits for nothing. Both run on the routine host, so they go on while the
// curtain's object is hidden. Nothing in the game opens it yet (battles use LoadingBlackPanel).
//
//   LoadingScreen::Instance()->Open()->SetFuncComplete([] { return loaded; })
//       .SetCompleteLoadingCallBack([] { ... })->StartShowLongTime();

#include <functional>

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

class LoadingAnimation : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> leftTrs;
  eng::Ref<eng::RectTransform> rightTrs;
  eng::Ref<eng::RectTransform> middleCircleTrs;
  eng::Ref<eng::Image> clockCircleIm;
  eng::Ref<eng::Image> middleLightIm;
  float doorStartPos = -960;
  float timeMoveDoor = 0.3f;
  float timeWait1 = 0.1f;
  float timeRotateCircle = 0.3f;
  float timeClockFillAmount = 0.3f;
  float timeFading = 0.2f;
  float timeDelayWaitOnRotateComplete = 0.5f;

  LoadingAnimation() = default;
  // A clone runs no show.
  LoadingAnimation(const LoadingAnimation& other);

  // Resets the callbacks, the doors (open), the disc, the ring (full) and the light (opaque).
  LoadingAnimation* Create();
  LoadingAnimation* SetFuncComplete(std::function<bool()> func);
  LoadingAnimation* SetStartShowCallBack(std::function<void()> a);
  LoadingAnimation* SetOnHideScreenCallBack(std::function<void()> a);
  LoadingAnimation* SetStartHideLoadingCallBack(std::function<void()> a);
  LoadingAnimation* SetCompleteLoadingCallBack(std::function<void()> a);
  void StartShowLongTime();
  void StartShowShortTime();
  // Stops the long show and hides the curtain at once.
  void Close();

  static void Reflect(eng::TypeBuilder<LoadingAnimation>& t);

 private:
  eng::Routine ShowLong();
  void KillHalves();
  // The doors' move to `left` (the right door to -left) as one tween of the sequence.
  void AppendDoors(eng::Sequence& seq, float left);
  void StopLong();
  // The doors open and the disc unturned.
  void ResetPose();

  std::function<void()> _onStartShow, _onHiddenScreen, _onStartHideLoading, _onCompleteLoading;
  std::function<bool()> _funcLoadingComplete;
  eng::Sequence _closeSeq, _openSeq;
  eng::RoutineHandle _showCt;
};

class LoadingScreen : public SceneObjectSingleton<LoadingScreen> {
 public:
  eng::Ref<LoadingAnimation> animItem;

  LoadingAnimation* Open();
  void Close();

  static void Reflect(eng::TypeBuilder<LoadingScreen>& t);
};

}  // namespace ropefall
