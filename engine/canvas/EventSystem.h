#pragma once
// Turns pointer input into events on canvas objects, once per frame in the input phase (before
// Update), so a click handler runs in the frame of the release. Hits are tested against what the
// canvases draw, top first: canvases by sort order, then the reverse of hierarchy order; canvas
// groups that do not block raycasts, graphics that are no raycast targets, clipped parts and
// clear pixels under an image's alpha threshold let pointers through.
//
// One event system works at a time: the first one enabled. It also keeps the selected object (a
// press selects the nearest select handler above what it hit, or nothing).

#include <cstdint>
#include <map>
#include <vector>

#include "engine/canvas/PointerEventData.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace eng {

class Graphic;

struct RaycastResult {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
};

class EventSystem : public Behaviour {
 public:
  EventSystem() = default;
  // A copy keeps the settings, not the pointers it was following.
  EventSystem(const EventSystem& other);

  // The event system at work, or null.
  static EventSystem* Current();

  GameObject* SelectedObject() const { return _selected.Get(); }
  // Deselects the old one and selects the new one (either may be null).
  void SetSelectedGameObject(GameObject* object);

  // How far, in pixels, a pointer moves before a drag begins.
  int PixelDragThreshold() const { return _dragThreshold; }
  void SetPixelDragThreshold(int pixels);

  // Every hit at a screen point, the top first; and the top one.
  static std::vector<RaycastResult> RaycastAll(Vec2 screen);
  static RaycastResult Raycast(Vec2 screen);
  // Whether the pointer (the mouse, or a finger) is held over a canvas object.
  bool IsPointerOverGameObject(PointerId pointer = kMousePointerId) const;

  // For polling: a pointer went down this frame; one went up; the primary one went up (the
  // mouse button, or the first of the touches).
  static bool PointerPressedThisFrame();
  static bool PointerReleasedThisFrame();
  static bool PrimaryReleasedThisFrame();

  void OnEnable() override;
  void OnDisable() override;

  // Engine side: the input phase's pass.
  void Process();

  static void Reflect(TypeBuilder<EventSystem>& t);

 private:
  void ProcessPointer(const PointerState& pointer);
  void Press(PointerEventData& data, GameObject* hit);
  void Release(PointerEventData& data, GameObject* hit);
  void Drag(PointerEventData& data);
  void Hover(PointerEventData& data, GameObject* hit);
  void Scroll();

  int _dragThreshold = 10;
  Ref<GameObject> _selected;
  std::map<PointerId, PointerEventData> _pointers;
  uint64_t _hook = 0;
};

}  // namespace eng
