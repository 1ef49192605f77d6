#pragma once
// How big a canvas unit is on screen. With a reference resolution the canvas keeps the
// reference's width (match 0), height (match 1) or a blend of the two, whatever the screen;
// with a constant pixel size one unit is `scaleFactor` pixels.

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The scale that maps `reference` onto `screen`: the width's ratio at match 0, the height's at
// match 1, blended geometrically between. Non-positive sizes give 1.
float ScaleFactorForScreen(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

class CanvasScaler : public Behaviour {
 public:
  CanvasScaler() = default;
  CanvasScaler(const CanvasScaler& other) = default;

  CanvasScaleMode ScaleMode() const { return _mode; }
  void SetScaleMode(CanvasScaleMode mode);
  Vec2 ReferenceResolution() const { return _reference; }
  void SetReferenceResolution(Vec2 reference);
  // 0 keeps the width, 1 the height; clamped to [0, 1].
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  // The constant mode's pixels per unit.
  float ConstantScaleFactor() const { return _constant; }
  void SetConstantScaleFactor(float factor);

  // Pixels per canvas unit on a screen of that size.
  float ScaleFactorFor(Vec2 screen) const;

  static void Reflect(TypeBuilder<CanvasScaler>& t);

 private:
  CanvasScaleMode _mode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 _reference{1080, 1920};
  float _match = 0;
  float _constant = 1;
};

}  // namespace eng
