#pragma once
// Scrolls a content rectangle inside a viewport by dragging (and the mouse wheel), along either
// axis or both. Past the content's edges it stops (clamped), springs back (elastic, taking about
// `elasticity` seconds) or goes on (unrestricted); let go, it glides on and slows down (inertia,
// losing all but `decelerationRate` of its speed each second). Times are unscaled.
//
// Positions are the content's anchored position, so the content should be a child of the
// viewport at scale 1. A drag mostly along an axis it does not scroll is handed to the nearest
// drag handler above it (a list inside a pager lets the pager have sideways swipes).

#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UiEvent.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace eng {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  ScrollRect() = default;
  // A copy has no listeners and starts at rest.
  ScrollRect(const ScrollRect& other);

  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content) { _content = content; }
  // The viewport: its own rectangle when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }

  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool value) { _horizontal = value; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool value) { _vertical = value; }
  MovementType Movement() const { return _movement; }
  void SetMovement(MovementType type) { _movement = type; }
  float Elasticity() const { return _elasticity; }
  void SetElasticity(float seconds) { _elasticity = seconds > 0 ? seconds : 0.01f; }
  bool Inertia() const { return _inertia; }
  void SetInertia(bool value) { _inertia = value; }
  float DecelerationRate() const { return _deceleration; }
  void SetDecelerationRate(float rate) { _deceleration = math::Clamp01(rate); }
  // Canvas units per wheel notch, over 50.
  float ScrollSensitivity() const { return _sensitivity; }
  void SetScrollSensitivity(float value) { _sensitivity = value; }

  // Canvas units per second, in the viewport's space.
  Vec2 Velocity() const { return _velocity; }
  void SetVelocity(Vec2 velocity) { _velocity = velocity; }
  void StopMovement() { _velocity = {}; }
  bool Dragging() const { return _dragging; }

  // The content's anchored position; setting it moves the content at once.
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);
  // 0 at the left or bottom edge, 1 at the right or top; 0 on an axis that cannot scroll.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);

  // The content's box and the viewport's, both in the viewport's space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  // The normalized position, each time the content moves.
  UiEvent<Vec2>& OnValueChanged() { return _onValueChanged; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<ScrollRect>& t);

 private:
  // How far the content must move to be back inside its limits after moving by `delta`.
  Vec2 OffsetToLimits(Vec2 delta) const;
  bool LocalPointer(Vec2 screen, Vec2& local) const;
  void Move(Vec2 position);

  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;
  bool _horizontal = true;
  bool _vertical = true;
  MovementType _movement = MovementType::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _deceleration = 0.135f;
  float _sensitivity = 1;

  Vec2 _velocity;
  bool _dragging = false;
  Vec2 _pointerStart;
  Vec2 _contentStart;
  Vec2 _lastPosition;
  bool _hasLast = false;
  UiEvent<Vec2> _onValueChanged;
};

}  // namespace eng
