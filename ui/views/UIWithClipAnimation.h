#pragma once
// The clip kind of view animation: opening plays the clip `openAnim`, closing plays
// `reverseAnim`, on the object's clip player. A clip tells its end through an event that calls
// the AnimationCallBack on the same object; the clips must carry that event, or the view never
// finishes opening or closing.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ClipAnimation.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "ui/views/IAnimation.h"

namespace ropefall {

// Takes the end events of its object's clips: an event named "OnCompleteAnimation" runs the
// stored action (which stays stored).
class AnimationCallBack : public eng::Behaviour, public eng::ClipEventReceiver {
 public:
  AnimationCallBack() = default;
  // A clone holds no action.
  AnimationCallBack(const AnimationCallBack& other) : eng::Behaviour(other) {}

  void SetCallBack(std::function<void()> callback) { _callBack = std::move(callback); }
  void OnCompleteAnimation();

  void OnClipEvent(const eng::ClipEvent& event) override;

  static void Reflect(eng::TypeBuilder<AnimationCallBack>& t);

 private:
  std::function<void()> _callBack;
};

class UIWithClipAnimation : public eng::Behaviour, public IAnimation {
 public:
  std::string openAnim;
  std::string reverseAnim;
  int openIndex = 0;
  int closeIndex = 0;  // not read

  UIWithClipAnimation() = default;
  // A clone holds no callback; it finds its own clip player on waking.
  UIWithClipAnimation(const UIWithClipAnimation& other)
      : eng::Behaviour(other),
        openAnim(other.openAnim),
        reverseAnim(other.reverseAnim),
        openIndex(other.openIndex),
        closeIndex(other.closeIndex) {}

  const Callback& OnReverseCompleteCallBack() const override { return _reverseCallback; }
  const Callback& OnStartCompleteCallBack() const override { return _startCallback; }
  IAnimation* OnStart() override;
  IAnimation* OnReverse() override;
  IAnimation* OnStop() override;
  // Does nothing: a clip is stopped, not discarded.
  IAnimation* OnKill() override { return this; }
  IAnimation* SetStartCompleteCallback(Callback callback) override;
  IAnimation* SetReverseCompleteCallBack(Callback callback) override;

  // The clips its player holds, in order.
  std::vector<std::string> GetListAnimation() const;

  void Awake() override;

  static void Reflect(eng::TypeBuilder<UIWithClipAnimation>& t);

 private:
  void EnsureParts();
  void Play(const std::string& clip, bool start);

  eng::Ref<eng::ClipAnimation> _anim;
  eng::Ref<AnimationCallBack> _animCallBack;
  Callback _startCallback;
  Callback _reverseCallback;
};

}  // namespace ropefall
