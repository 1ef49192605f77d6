/*
 * Plays one clip per direction and turns the clip's end event into a call of the callback stored
 * for that direction. OnStart and OnReverse both go through Play, which finds or adds the two
 * parts, arms the AnimationCallBack and then starts the clip. The event comes back by name through
 * NamedHandlers to OnCompleteAnimation, which runs the armed action. Both directions share one
 * AnimationCallBack, so arming one direction replaces the action of the other.
 */
#include "ui/views/UIWithClipAnimation.h"

#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "ui/views/NamedHandlers.h"

namespace ropefall {

void AnimationCallBack::OnCompleteAnimation() {
  if (_callBack) _callBack();
}

void AnimationCallBack::OnClipEvent(const eng::ClipEvent& event) {
  NamedHandlers::Invoke(*this, event.name);
}

void AnimationCallBack::Reflect(eng::TypeBuilder<AnimationCallBack>&) {}

void UIWithClipAnimation::Awake() { EnsureParts(); }

void UIWithClipAnimation::EnsureParts() {
  eng::GameObject* go = GetGameObject();
  if (!go) return;
  if (!_anim) {
    _anim = go->GetComponent<eng::ClipAnimation>();
    if (!_anim) _anim = go->AddComponent<eng::ClipAnimation>();
  }
  if (!_animCallBack) {
    _animCallBack = go->GetComponent<AnimationCallBack>();
    if (!_animCallBack) _animCallBack = go->AddComponent<AnimationCallBack>();
  }
}

void UIWithClipAnimation::Play(const std::string& clip, bool start) {
  EnsureParts();
  // The action stays stored in the AnimationCallBack, so it holds a reference and checks it when
  // the event arrives, not a bare `this`.
  eng::Ref<UIWithClipAnimation> self = this;
  if (AnimationCallBack* callBack = _animCallBack.Get()) {
    callBack->SetCallBack([self, start] {
      UIWithClipAnimation* me = self.Get();
      if (!me) return;
      // The callback is looked up when the clip ends, so one set after OnStart still counts.
      Callback& stored = start ? me->_startCallback : me->_reverseCallback;
      // Emptied before the call: a second end event finds nothing to run, and a callback that
      // stores a new one for the same direction does not have it wiped.
      Callback callback = std::move(stored);
      stored = nullptr;
      if (callback) callback();
    });
  }
  if (eng::ClipAnimation* anim = _anim.Get()) anim->Play(clip);
}

IAnimation* UIWithClipAnimation::OnStart() {
  Play(openAnim, true);
  return this;
}

IAnimation* UIWithClipAnimation::OnReverse() {
  Play(reverseAnim, false);
  return this;
}

IAnimation* UIWithClipAnimation::OnStop() {
  if (eng::ClipAnimation* anim = _anim.Get()) anim->Stop();
  return this;
}

IAnimation* UIWithClipAnimation::SetStartCompleteCallback(Callback callback) {
  _startCallback = std::move(callback);
  return this;
}

IAnimation* UIWithClipAnimation::SetReverseCompleteCallBack(Callback callback) {
  _reverseCallback = std::move(callback);
  return this;
}

// Empty until Awake or the first Play has filled `_anim`.
std::vector<std::string> UIWithClipAnimation::GetListAnimation() const {
  const eng::ClipAnimation* anim = _anim.Get();
  return anim ? anim->ClipNames() : std::vector<std::string>{};
}

void UIWithClipAnimation::Reflect(eng::TypeBuilder<UIWithClipAnimation>& t) {
  t.Field("openAnim", &UIWithClipAnimation::openAnim);
  t.Field("reverseAnim", &UIWithClipAnimation::reverseAnim);
  t.Field("openIndex", &UIWithClipAnimation::openIndex);
  t.Field("closeIndex", &UIWithClipAnimation::closeIndex);
}

namespace {
const bool kHandlers = [] {
  NamedHandlers::Register<AnimationCallBack>("OnCompleteAnimation",
                                             [](AnimationCallBack& c) { c.OnCompleteAnimation(); });
  return true;
}();
}  // namespace

ENG_REGISTER_TYPE(AnimationCallBack);
ENG_REGISTER_TYPE(UIWithClipAnimation);

}  // namespace ropefall
