/*
 * Plays a curtain of doors, disc, ring and light around a load and reports its stages through
 * callbacks. LoadingScreen::Open resets the animation and returns it for chained setters, after
 * which one of the two start calls shows it. The setters must come after Open, which overwrites
 * the callbacks, and before the start call, which may fire the first one. Both shows share
 * _closeSeq, so starting either one first stops what the other left running.
 */
#include "ui/overlays/LoadingScreen.h"

#include <memory>
#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/core/Executors.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/extension/GameExtensionCanvas.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

namespace {
void DoNothing() {}
// The default load test: with no test set, the long show opens again as soon as its closing half
// is over.
bool AlwaysDone() { return true; }

// Reads the colour afresh at each step and changes its alpha alone, so the light keeps its tint.
eng::Tween LightFade(eng::Image* light, float alpha, float time) {
  return eng::Tweens::To(
      light, [](eng::Image& i) { return i.GetColor().a; },
      [](eng::Image& i, float a) {
        eng::Color c = i.GetColor();
        c.a = a;
        i.SetColor(c);
      },
      alpha, time);
}

// The disc is optional; without it the step is an empty tween instead of a call through a null
// pointer.
eng::Tween Turn(eng::RectTransform* rect, float degrees, float time) {
  return rect ? eng::Tweens::LocalRotate(rect->GetTransform(), degrees, time) : eng::Tween();
}
}  // namespace

// Copies the references and timings by hand and leaves callbacks, sequences and the routine handle
// empty. A new tunable field must be added here too, or clones fall back to its default.
LoadingAnimation::LoadingAnimation(const LoadingAnimation& other)
    : eng::Behaviour(other),
      leftTrs(other.leftTrs),
      rightTrs(other.rightTrs),
      middleCircleTrs(other.middleCircleTrs),
      clockCircleIm(other.clockCircleIm),
      middleLightIm(other.middleLightIm),
      doorStartPos(other.doorStartPos),
      timeMoveDoor(other.timeMoveDoor),
      timeWait1(other.timeWait1),
      timeRotateCircle(other.timeRotateCircle),
      timeClockFillAmount(other.timeClockFillAmount),
      timeFading(other.timeFading),
      timeDelayWaitOnRotateComplete(other.timeDelayWaitOnRotateComplete) {}

LoadingAnimation* LoadingAnimation::Create() {
  // Callbacks of an earlier load must not fire during the next one.
  _onStartShow = _onHiddenScreen = _onStartHideLoading = _onCompleteLoading = DoNothing;
  _funcLoadingComplete = AlwaysDone;
  ResetPose();
  // ResetPose leaves the ring and the light alone, so a show that was closed halfway, with the
  // ring empty or the light dark, is put right here.
  if (eng::Image* ring = clockCircleIm.Get()) ring->SetFillAmount(1);
  if (eng::Image* light = middleLightIm.Get()) GameExtension::ChangeAlpha(light, 1);
  return this;
}

// The doors mirror each other around 0: with the default -960 the left one stands at -960 and the
// right one at 960. Their heights are kept.
void LoadingAnimation::ResetPose() {
  if (eng::RectTransform* l = leftTrs.Get())
    l->SetAnchoredPosition({doorStartPos, l->AnchoredPosition().y});
  if (eng::RectTransform* r = rightTrs.Get())
    r->SetAnchoredPosition({-doorStartPos, r->AnchoredPosition().y});
  if (eng::RectTransform* m = middleCircleTrs.Get()) m->GetTransform()->SetLocalRotation(0);
}

LoadingAnimation* LoadingAnimation::SetFuncComplete(std::function<bool()> func) {
  // An empty function becomes the default test, so the wait for the load cannot hang on it.
  _funcLoadingComplete = func ? std::move(func) : std::function<bool()>(AlwaysDone);
  return this;
}
// This and the three setters below accept an empty function, since each callback is tested before
// it is called.
LoadingAnimation* LoadingAnimation::SetStartShowCallBack(std::function<void()> a) {
  _onStartShow = std::move(a);
  return this;
}
LoadingAnimation* LoadingAnimation::SetOnHideScreenCallBack(std::function<void()> a) {
  _onHiddenScreen = std::move(a);
  return this;
}
LoadingAnimation* LoadingAnimation::SetStartHideLoadingCallBack(std::function<void()> a) {
  _onStartHideLoading = std::move(a);
  return this;
}
LoadingAnimation* LoadingAnimation::SetCompleteLoadingCallBack(std::function<void()> a) {
  _onCompleteLoading = std::move(a);
  return this;
}

// The short show runs wholly in _closeSeq, so killing both sequences stops either kind of show.
void LoadingAnimation::KillHalves() {
  _closeSeq.Kill(false);
  _openSeq.Kill(false);
}

// Joining the right door to the left makes both move in one step of timeMoveDoor. A `left` of 0
// shuts them; doorStartPos sends them back out.
void LoadingAnimation::AppendDoors(eng::Sequence& seq, float left) {
  seq.Append(ViewTweens::AnchorAxis(leftTrs.Get(), 0, left, timeMoveDoor))
      .Join(ViewTweens::AnchorAxis(rightTrs.Get(), 0, -left, timeMoveDoor));
}

void LoadingAnimation::StopLong() {
  // The routine was started on Executors, so it has to be stopped there and not on this behaviour.
  if (_showCt) Executors::StopRoutine(_showCt);
  _showCt = eng::RoutineHandle();
}

void LoadingAnimation::StartShowLongTime() {
  GameExtension::Show(this);
  // Ends an earlier run first, so two routines never drive the same doors.
  StopLong();
  _showCt = Executors::StartRoutine(ShowLong());
}

// With the default times the closing half takes 1.3 s (0.3 + 0.1 + 0.3 + 0.1 + 0.3 + 0.2) and
// reports the hidden screen at 0.8 s. The opening half runs the steps backwards, also in 1.3 s,
// and reports the start of hiding at 1.0 s. The whole show thus lasts at least 2.6 s, however fast
// the load is.
eng::Routine LoadingAnimation::ShowLong() {
  // The host can keep this routine alive after the object is destroyed, so `self` is tested after
  // every wait before a member is touched.
  eng::Ref<LoadingAnimation> self = this;
  KillHalves();
  if (_onStartShow) _onStartShow();
  ResetPose();
  // Shared with the sequences, which may outlive this routine when it is stopped.
  auto closed = std::make_shared<bool>(false);
  _closeSeq = eng::Tweens::Sequence();
  AppendDoors(_closeSeq, 0);
  _closeSeq.AppendInterval(timeWait1)
      .Append(Turn(middleCircleTrs.Get(), 90, timeRotateCircle))
      .AppendInterval(timeWait1)
      .AppendCallback([self] {
        if (self && self->_onHiddenScreen) self->_onHiddenScreen();
      })
      .Append(ViewTweens::Fill(clockCircleIm.Get(), 0, timeClockFillAmount))
      .Append(LightFade(middleLightIm.Get(), 0, timeFading))
      .SetTarget(this)
      .OnComplete([closed] { *closed = true; });
  // Also ends the wait when the object is gone, as the flag might then never be set.
  auto closeDone = [closed, self] { return *closed || !self; };
  co_await eng::WaitUntil(closeDone);
  if (!self) co_return;
  // Polled once the closing half is over, so a load that finishes early still sees the curtain
  // close fully.
  auto loaded = [self] {
    return !self || !self->_funcLoadingComplete || self->_funcLoadingComplete();
  };
  co_await eng::WaitUntil(loaded);
  if (!self) co_return;
  auto opened = std::make_shared<bool>(false);
  _openSeq = eng::Tweens::Sequence()
                 .Append(LightFade(middleLightIm.Get(), 1, timeFading))
                 .Append(ViewTweens::Fill(clockCircleIm.Get(), 1, timeClockFillAmount))
                 .AppendInterval(timeWait1)
                 .Append(Turn(middleCircleTrs.Get(), 0, timeRotateCircle))
                 .AppendInterval(timeWait1)
                 .AppendCallback([self] {
                   if (self && self->_onStartHideLoading) self->_onStartHideLoading();
                 });
  AppendDoors(_openSeq, doorStartPos);
  _openSeq.SetTarget(this).OnComplete([opened] { *opened = true; });
  auto openDone = [opened, self] { return *opened || !self; };
  co_await eng::WaitUntil(openDone);
  if (!self) co_return;
  // Cleared before the callback, so a Close called from there does not try to stop the routine
  // that is running it.
  _showCt = eng::RoutineHandle();
  if (_onCompleteLoading) _onCompleteLoading();
  GameExtension::Hide(this);
}

// Never asks the load test. With the default times the doors shut at 0.3 s, the disc has turned at
// 0.6 s, ring and light are out at 0.9 s, the pause ends at 1.4 s, everything is restored at 1.7 s
// and the doors are open at 2.0 s. There is no ResetPose here: the doors move from where they
// stand.
void LoadingAnimation::StartShowShortTime() {
  GameExtension::Show(this);
  StopLong();
  KillHalves();
  if (_onStartShow) _onStartShow();
  eng::Ref<LoadingAnimation> self = this;
  _closeSeq = eng::Tweens::Sequence();
  AppendDoors(_closeSeq, 0);
  _closeSeq
      .AppendCallback([self] {
        if (self && self->_onHiddenScreen) self->_onHiddenScreen();
      })
      .Append(Turn(middleCircleTrs.Get(), 90, timeRotateCircle))
      .Append(ViewTweens::Fill(clockCircleIm.Get(), 0, timeClockFillAmount))
      .Join(LightFade(middleLightIm.Get(), 0, timeFading))
      .AppendInterval(timeDelayWaitOnRotateComplete)
      .Append(LightFade(middleLightIm.Get(), 1, timeFading))
      .Join(ViewTweens::Fill(clockCircleIm.Get(), 1, timeClockFillAmount))
      .Join(Turn(middleCircleTrs.Get(), 0, timeRotateCircle))
      .AppendCallback([self] {
        if (self && self->_onStartHideLoading) self->_onStartHideLoading();
      });
  // Added after the chain so that the doors part last, once the start of hiding has been reported.
  AppendDoors(_closeSeq, doorStartPos);
  _closeSeq.SetTarget(this).OnComplete([self] {
    LoadingAnimation* me = self.Get();
    if (!me) return;
    if (me->_onCompleteLoading) me->_onCompleteLoading();
    GameExtension::Hide(me);
  });
}

// The routine is stopped first, so it cannot go on to build the opening half. Close itself calls
// none of the callbacks.
void LoadingAnimation::Close() {
  StopLong();
  KillHalves();
  GameExtension::Hide(this);
}

void LoadingAnimation::Reflect(eng::TypeBuilder<LoadingAnimation>& t) {
  t.Field("leftTrs", &LoadingAnimation::leftTrs).Required();
  t.Field("rightTrs", &LoadingAnimation::rightTrs).Required();
  t.Field("middleCircleTrs", &LoadingAnimation::middleCircleTrs);
  t.Field("clockCircleIm", &LoadingAnimation::clockCircleIm);
  t.Field("middleLightIm", &LoadingAnimation::middleLightIm);
  t.Field("doorStartPos", &LoadingAnimation::doorStartPos);
  t.Field("timeMoveDoor", &LoadingAnimation::timeMoveDoor);
  t.Field("timeWait1", &LoadingAnimation::timeWait1);
  t.Field("timeRotateCircle", &LoadingAnimation::timeRotateCircle);
  t.Field("timeClockFillAmount", &LoadingAnimation::timeClockFillAmount);
  t.Field("timeFading", &LoadingAnimation::timeFading);
  t.Field("timeDelayWaitOnRotateComplete", &LoadingAnimation::timeDelayWaitOnRotateComplete);
}

// Prepares the animation without showing it; a start call must follow. Returns null when no
// animation is assigned, so a caller that chains setters relies on animItem being set.
LoadingAnimation* LoadingScreen::Open() {
  LoadingAnimation* anim = animItem.Get();
  return anim ? anim->Create() : nullptr;
}

void LoadingScreen::Close() {
  if (LoadingAnimation* anim = animItem.Get()) anim->Close();
}

void LoadingScreen::Reflect(eng::TypeBuilder<LoadingScreen>& t) {
  t.Field("animItem", &LoadingScreen::animItem).Required();
}

ENG_REGISTER_TYPE(LoadingAnimation);
ENG_REGISTER_TYPE(LoadingScreen);

}  // namespace ropefall
