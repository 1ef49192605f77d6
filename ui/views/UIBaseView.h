#pragma once
// Base of every popup and screen: opens and closes itself through the IAnimation component on
// its object. When the view is created (first woken) it takes that component, or adds a
// UIDefaultAnimation to its object when there is none.
//
// Popups (UIPopup) and screens (UIView) replace OnOpen and OnClose; a view class that replaces
// OnCreate, OnOpen or OnClose calls the form it replaces.

#include <functional>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "ui/views/IAnimation.h"
#include "ui/views/IView.h"

namespace ropefall {

class UIBaseView : public eng::Behaviour, public IView, public IAnimate {
 public:
  // Open(): OnOpen(). Close(): OnClose with no callback.
  void Open() override { OnOpen(); }
  void Close() override { OnClose(nullptr); }
  void OnStop() override;

  // The creation hook: takes (or adds) the animation.
  virtual void OnCreate();
  // Stops whatever animation runs, then starts the opening one.
  void OnOpen() override;
  // Stops, starts the closing animation, and hides the object when it completes.
  void OnClose(std::function<void()> onComplete) override;

  // The view's animation (created on first use).
  IAnimation* Anim();

  void Awake() override;

  static void Reflect(eng::TypeBuilder<UIBaseView>& t);

 protected:
  UIBaseView() = default;
  // A clone finds its own animation when it wakes.
  UIBaseView(const UIBaseView& other) : eng::Behaviour(other) {}

  // Writes "Close View: <object name>" (every view does when its closing animation ends).
  void LogClosed() const;

 private:
  IAnimation* _anim = nullptr;
  eng::Ref<eng::Component> _animComponent;
};

}  // namespace ropefall
