#pragma once
// The sequence kinds that animate the view's canvas group and a content rectangle. The base
// kind itself only switches input: the group blocks pointers while the view opens and stops
// blocking them as soon as it closes, each direction completing one frame later.

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Object.h"
#include "ui/views/UIDefaultAnimation.h"

namespace ropefall {

class UIBaseAnimation : public UIDefaultAnimation {
 public:
  eng::Ref<eng::RectTransform> content;  // what moves or scales
  eng::Ref<eng::CanvasGroup> canvasGroup;

  UIBaseAnimation() = default;
  UIBaseAnimation(const UIBaseAnimation& other)
      : UIDefaultAnimation(other), content(other.content), canvasGroup(other.canvasGroup) {}

  IAnimation* OnStart() override;
  IAnimation* OnReverse() override;

  static void Reflect(eng::TypeBuilder<UIBaseAnimation>& t);
};

enum class MoveType { MoveX = 0, MoveY = 1 };

// Slides the content in along one axis of its anchored position with a small overshoot, fading
// the group in with the first move; closes by sliding back while fading out. With the defaults
// it comes from 300 above, overshoots to -10 in 0.2 s and settles at 0 in 0.02 s.
class UIMoveAnimation : public UIBaseAnimation {
 public:
  MoveType moveType = MoveType::MoveY;
  float startPos = 300;
  float middlePos = -10;
  float endPos = 0;
  float firstTime = 0.2f;
  float secondTime = 0.02f;
  bool ignoreCanvasGroup = false;

  IAnimation* OnStart() override;
  IAnimation* OnReverse() override;

  static void Reflect(eng::TypeBuilder<UIMoveAnimation>& t);

 private:
  int Axis() const { return moveType == MoveType::MoveX ? 0 : 1; }
};

// Pops the content in by its uniform scale (0.7 to 1.05 in 0.2 s, then 1 in 0.1 s) while
// fading in; closes by growing to 1.05 in 0.1 s, then shrinking to 0.8 in 0.2 s while fading
// out.
class UIScaleAnimation : public UIBaseAnimation {
 public:
  float startSize = 0.7f;
  float middleSize = 1.05f;
  float endSize = 1;
  float firstTime = 0.2f;
  float secondTime = 0.1f;

  IAnimation* OnStart() override;
  IAnimation* OnReverse() override;

  static void Reflect(eng::TypeBuilder<UIScaleAnimation>& t);
};

}  // namespace ropefall
