/*
 * Drives a view's opening and closing through the IAnimation component on its object, hiding the
 * object once the closing animation completes.
 */
#include "ui/views/UIBaseView.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/extension/GameExtension.h"
#include "ui/views/UIDefaultAnimation.h"

namespace ropefall {

void UIBaseView::Awake() {
  if (!_animComponent) OnCreate();
}

void UIBaseView::OnCreate() {
  eng::GameObject* go = GetGameObject();
  if (!go) return;
  IAnimation* found = go->GetComponent<IAnimation>();
  if (!found) found = go->AddComponent<UIDefaultAnimation>();
  _anim = found;
  // The Ref tracks whether the component still exists; Anim hands out the raw _anim only while it
  // does, and otherwise looks for one again.
  _animComponent = dynamic_cast<eng::Component*>(found);
}

IAnimation* UIBaseView::Anim() {
  if (!_animComponent) OnCreate();
  return _animComponent ? _anim : nullptr;
}

void UIBaseView::OnStop() {
  if (IAnimation* anim = Anim()) anim->OnStop();
}

void UIBaseView::OnOpen() {
  IAnimation* anim = Anim();
  if (!anim) return;
  anim->OnStop();
  anim->OnStart();
}

void UIBaseView::OnClose(std::function<void()> onComplete) {
  IAnimation* anim = Anim();
  if (!anim) return;
  anim->OnStop();
  anim->OnReverse();
  eng::Ref<UIBaseView> self = this;
  // Stored after OnReverse has started, so this relies on the animation completing on a later
  // update and not inside that call. A view destroyed by then is not hidden, but onComplete still
  // runs.
  anim->SetReverseCompleteCallBack([self, onComplete = std::move(onComplete)] {
    if (UIBaseView* me = self.Get()) GameExtension::Hide(me);
    if (onComplete) onComplete();
  });
}

void UIBaseView::LogClosed() const {
  const eng::GameObject* go = GetGameObject();
  eng::Log::Info("Close View: " + (go ? go->Name() : std::string()));
}

void UIBaseView::Reflect(eng::TypeBuilder<UIBaseView>&) {}

}  // namespace ropefall
