#pragma once
// A screen-space canvas: the root of a tree of user-interface objects drawn over the world, in
// screen pixels, by sort order (higher on top; equal orders in the order they were enabled).
// A CanvasScaler on the same object sets how many pixels a canvas unit is; the root rectangle is
// the screen in canvas units. The canvas's world space is screen pixels with y up and the origin
// at the lower-left corner, so Transform positions of its objects are points on screen.
//
// Layout and the frame it draws are built again only in frames where something under it changed
// (a toolkit setter, a Transform, an object's activity or components, the screen); otherwise the
// last frame is drawn as it is. Every frame brings it up to date after LateUpdate, drawn or not
// (headless runs too), and the event system does before it tests a hit, so a click is tested
// against what the frame shows.

#include <cstdint>
#include <memory>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

namespace detail {
struct CanvasState;
}

class Canvas : public Behaviour {
 public:
  Canvas();
  Canvas(const Canvas& other);
  ~Canvas() override;

  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order);

  // No canvas above it; a nested canvas is drawn as part of its root.
  bool IsRootCanvas() const;
  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The screen in pixels, and in canvas units with the pivot at its centre.
  Vec2 ScreenSize() const;
  Rect RootRect() const;

  // The part of the screen clear of notches and rounded corners, in the canvas's world space
  // (screen pixels, y up): the device's safe area (Device::SetSafeArea; the whole screen unless
  // set, as on desktop), its pixels counted from the bottom, scaled to the frame.
  static Rect SafeArea();

  // Brings layout and the frame up to date now, for a caller that reads rectangles or positions
  // right after changing them.
  void ForceUpdate();
  // Every enabled root canvas of the current engine.
  static void ForceUpdateCanvases();

  // How many times its frame was built (tests, benchmarks).
  int64_t BuildCount() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Engine side.
  detail::CanvasState& State() { return *_state; }
  void Draw();

  static void Reflect(TypeBuilder<Canvas>& t);

 private:
  void Register();
  void Unregister();

  int _sortOrder = 0;
  std::unique_ptr<detail::CanvasState> _state;
  uint64_t _overlay = 0;
  uint64_t _hook = 0;
};

}  // namespace eng
