#pragma once
// Small components that fit the interface to the device: the safe-area fitter, two resolution
// fitters, a tap-anywhere closer, the release-of-touch event and a group of labels that show one
// text. Each reads the device when it is created (or before its first frame) and does not follow
// later changes of orientation.

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ropefall {

// Anchors its rectangle to the device's safe area (x / W .. (x + width) / W across, and the
// same upward), or to the screen's bottom or top edge with the matching flag. Its offsets stay.
class SafeArea : public eng::Behaviour {
 public:
  bool includeBottom = false;
  bool includeTop = false;

  void Awake() override;

  eng::Vec2 MinAnchor() const { return _minAnchor; }
  eng::Vec2 MaxAnchor() const { return _maxAnchor; }

  static void Reflect(eng::TypeBuilder<SafeArea>& t);

 private:
  eng::Rect _safeArea;
  eng::Vec2 _minAnchor;
  eng::Vec2 _maxAnchor{1, 1};
};

// Grows the object on screens wider than the base aspect: scale = (W / H) / (base W / base H),
// at least 1.
class ScaleResolution : public eng::Behaviour {
 public:
  float baseWidth = 1920;
  float baseHeight = 1080;
  void Start() override;
  static float FactorFor(float width, float height, float baseWidth, float baseHeight);
  static void Reflect(eng::TypeBuilder<ScaleResolution>& t);
};

// The canvas scaler matches height on screens at least as wide as its reference, else width.
class MultiResolution : public eng::Behaviour {
 public:
  eng::Ref<eng::CanvasScaler> canvasScaler;  // the object's when unset
  void Awake() override;
  static float MatchFor(float width, float height, eng::Vec2 reference);
  static void Reflect(eng::TypeBuilder<MultiResolution>& t);
};

// After every frame in which the primary pointer was released, tells its listeners the event
// system's selected object (or null). Nothing listens yet.
class SelectionEvents : public eng::Behaviour {
 public:
  using Listener = std::function<void(eng::GameObject*)>;
  // The listener is owned here until removed; it must not outlive what it captures.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  void LateUpdate() override;
  static void Reflect(eng::TypeBuilder<SelectionEvents>& t);
};

// Hides its own object when a pointer goes down anywhere, on itself too.
class UIAutoClose : public eng::Behaviour {
 public:
  void Update() override;
  static void Reflect(eng::TypeBuilder<UIAutoClose>& t);
};

// A group of labels inside a view that show one text.
struct TextUiGroup {
  std::vector<eng::Ref<eng::Text>> textList;
  void ShowText(const std::string& content);
  static void Reflect(eng::TypeBuilder<TextUiGroup>& t);
};

}  // namespace ropefall
