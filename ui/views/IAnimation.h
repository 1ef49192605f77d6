#pragma once
// A view's open and close animation: a component on the view's object. Each direction keeps
// one completion callback, run once when an animation of that direction completes and then
// cleared; an animation that is replaced before it completes never runs it. Every operation
// returns the animation so calls chain:
//
//   anim->SetReverseCompleteCallBack([self] { ... })->OnReverse();

#include <functional>

namespace ropefall {

class IAnimation {
 public:
  using Callback = std::function<void()>;
  virtual ~IAnimation() = default;

  virtual const Callback& OnReverseCompleteCallBack() const = 0;
  virtual const Callback& OnStartCompleteCallBack() const = 0;
  virtual IAnimation* OnStart() = 0;
  virtual IAnimation* OnReverse() = 0;
  virtual IAnimation* OnStop() = 0;
  virtual IAnimation* OnKill() = 0;
  // Replaces the stored callback; the one it replaces is dropped without running.
  virtual IAnimation* SetStartCompleteCallback(Callback callback) = 0;
  virtual IAnimation* SetReverseCompleteCallBack(Callback callback) = 0;
};

}  // namespace ropefall
