#pragma once
// Sizes its own object to what it asks for (its layout group's children, its text, its image)
// on each axis it fits, whatever its anchors; the pivot stays put.

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace eng {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour {
 public:
  ContentSizeFitter() = default;
  ContentSizeFitter(const ContentSizeFitter& other) = default;

  FitMode HorizontalFit() const { return _fit[0]; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return _fit[1]; }
  void SetVerticalFit(FitMode mode);
  FitMode Fit(int axis) const { return _fit[axis]; }

  static void Reflect(TypeBuilder<ContentSizeFitter>& t);

 private:
  FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace eng
