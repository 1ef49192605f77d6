/*
 * Turns a screen size into pixels per canvas unit, either a stored constant or a ratio to a
 * reference resolution. Setters mark the UI changed, and ScaleFactorFor computes the result afresh
 * on each call.
 */
#include "engine/canvas/CanvasScaler.h"

#include <cmath>

#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"

namespace eng {

float ScaleFactorForScreen(Vec2 screen, Vec2 reference, float match) {
  // Written as a negated test so that a NaN size also gives 1 and no logarithm sees zero or less.
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
  // Blending the logarithms keeps the result between the two ratios on any aspect.
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Screen 2160x1920 on reference 1080x1920 has logs 1 and 0; match 0.5 gives 2^0.5, about 1.41.
  return std::exp2(math::Lerp(logWidth, logHeight, math::Clamp01(match)));
}

void CanvasScaler::SetScaleMode(CanvasScaleMode mode) {
  _mode = mode;
  detail::MarkUiChanged();
}

void CanvasScaler::SetReferenceResolution(Vec2 reference) {
  _reference = reference;
  detail::MarkUiChanged();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  _match = math::Clamp01(match);
  detail::MarkUiChanged();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
  // Zero, negative and NaN factors become 1, so the scale stays positive.
  _constant = factor > 0 ? factor : 1;
  detail::MarkUiChanged();
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  if (!Enabled()) return 1;
  if (_mode == CanvasScaleMode::ConstantPixelSize) return _constant;
  return ScaleFactorForScreen(screen, _reference, _match);
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Property("uiScaleMode", &CanvasScaler::ScaleMode, &CanvasScaler::SetScaleMode);
  t.Property("referenceResolution", &CanvasScaler::ReferenceResolution,
             &CanvasScaler::SetReferenceResolution);
  t.Property("matchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight,
             &CanvasScaler::SetMatchWidthOrHeight);
  t.Property("scaleFactor", &CanvasScaler::ConstantScaleFactor,
             &CanvasScaler::SetConstantScaleFactor);
}

}  // namespace eng
