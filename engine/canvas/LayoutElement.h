#pragma once
// What layout groups and size fitters read of an object: its minimum, preferred and flexible
// size on each axis. Images and texts give theirs; a LayoutElement overrides any of them (a
// negative value leaves that one to the others) or takes its object out of layout.

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace eng {

struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
  constexpr bool operator==(const LayoutSizes&) const = default;
};

// Implemented by components that have a natural size.
class ILayoutSource {
 public:
  virtual ~ILayoutSource() = default;
  // Axis 0 is the width, 1 the height; `width` is the width the object is given (for a height
  // that depends on it, such as wrapped text).
  virtual LayoutSizes GetLayoutSizes(int axis, float width) const = 0;
};

class LayoutElement : public Behaviour {
 public:
  LayoutElement() = default;
  LayoutElement(const LayoutElement& other) = default;

  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool value);
  // Negative: not set.
  float MinWidth() const { return _min[0]; }
  void SetMinWidth(float value) { Set(_min[0], value); }
  float MinHeight() const { return _min[1]; }
  void SetMinHeight(float value) { Set(_min[1], value); }
  float PreferredWidth() const { return _preferred[0]; }
  void SetPreferredWidth(float value) { Set(_preferred[0], value); }
  float PreferredHeight() const { return _preferred[1]; }
  void SetPreferredHeight(float value) { Set(_preferred[1], value); }
  float FlexibleWidth() const { return _flexible[0]; }
  void SetFlexibleWidth(float value) { Set(_flexible[0], value); }
  float FlexibleHeight() const { return _flexible[1]; }
  void SetFlexibleHeight(float value) { Set(_flexible[1], value); }

  // `sizes` with the values this element sets on `axis` put in their place.
  LayoutSizes Override(int axis, LayoutSizes sizes) const;

  static void Reflect(TypeBuilder<LayoutElement>& t);

 private:
  void Set(float& field, float value);

  bool _ignoreLayout = false;
  float _min[2] = {-1, -1};
  float _preferred[2] = {-1, -1};
  float _flexible[2] = {-1, -1};
};

}  // namespace eng
