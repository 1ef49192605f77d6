/*
 * Builds each tween from a getter, a setter, an end value and a duration, with the target passed
 * along so the lambdas capture no pointer to it. ScaleTo alone uses a ready-made scale tween.
 */
#include "ui/views/ViewTweens.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace ropefall::ViewTweens {

eng::Tween Fade(eng::CanvasGroup* group, float alpha, float duration) {
  return eng::Tweens::To(
      group, [](eng::CanvasGroup& g) { return g.Alpha(); },
      [](eng::CanvasGroup& g, float a) { g.SetAlpha(a); }, alpha, duration);
}

eng::Tween AnchorAxis(eng::RectTransform* rect, int axis, float to, float duration) {
  return eng::Tweens::To(
      rect,
      [axis](eng::RectTransform& r) {
        return axis == 0 ? r.AnchoredPosition().x : r.AnchoredPosition().y;
      },
      [axis](eng::RectTransform& r, float v) {
        // Reads the whole position and changes one component, so tweens on x and y can run on the
        // same rectangle together. At (10, 40), axis 0 with v = 25 writes (25, 40). Any axis other
        // than 0 is taken as y.
        eng::Vec2 p = r.AnchoredPosition();
        (axis == 0 ? p.x : p.y) = v;
        r.SetAnchoredPosition(p);
      },
      to, duration);
}

eng::Tween ScaleTo(eng::Transform* transform, float uniform, float duration) {
  if (!transform) return eng::Tween();
  return eng::Tweens::Scale(transform, uniform, duration);
}

eng::Tween Fill(eng::Image* image, float amount, float duration) {
  return eng::Tweens::To(
      image, [](eng::Image& i) { return i.FillAmount(); },
      [](eng::Image& i, float a) { i.SetFillAmount(a); }, amount, duration);
}

// Width and height travel as one Vec2, so a single tween drives both and they end together.
eng::Tween SizeTo(eng::RectTransform* rect, float width, float height, float duration) {
  return eng::Tweens::To(
      rect, [](eng::RectTransform& r) { return r.SizeDelta(); },
      [](eng::RectTransform& r, eng::Vec2 s) { r.SetSizeDelta(s); }, eng::Vec2{width, height},
      duration);
}

}  // namespace ropefall::ViewTweens
