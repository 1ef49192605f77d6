#pragma once
// The value animations the view framework builds on: a canvas group's alpha, one axis of a
// rectangle's anchored position, a uniform scale, an image's fill and a rectangle's size. Each
// is bound to its target; a null target gives a null tween.

#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class Image;
class RectTransform;
class Transform;
}  // namespace eng

namespace ropefall::ViewTweens {

eng::Tween Fade(eng::CanvasGroup* group, float alpha, float duration);
// axis 0 is x, 1 is y.
eng::Tween AnchorAxis(eng::RectTransform* rect, int axis, float to, float duration);
eng::Tween ScaleTo(eng::Transform* transform, float uniform, float duration);
eng::Tween Fill(eng::Image* image, float amount, float duration);
eng::Tween SizeTo(eng::RectTransform* rect, float width, float height, float duration);

}  // namespace ropefall::ViewTweens
