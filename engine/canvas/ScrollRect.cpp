/*
 * Moves a content rectangle in answer to drags, the wheel and setters, and keeps it gliding or
 * springing after release. Input handlers and LateUpdate work out a wanted anchored position, ask
 * OffsetToLimits how far it lies outside the limits, correct it by movement type and pass it to
 * Move, which drops locked axes. A drag stores a start pair in OnBeginDrag that OnDrag builds on,
 * while LateUpdate samples the speed that becomes the glide once OnEndDrag clears the drag flag.
 * LateUpdate is also the one place that reports movement to listeners, by comparing with the
 * position it saw last.
 */
#include "engine/canvas/ScrollRect.h"

#include <cmath>

#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/detail/Dispatch.h"
#include "engine/canvas/detail/Geometry.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

constexpr float kWheelStep = 50;
// Units per second; a slower axis is set to rest, otherwise the exponential slowdown would creep
// on for a long time.
constexpr float kRestSpeed = 1;

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an overshoot of `over` shows when `view` long: less and less, never past the view.
float Rubber(float over, float view) {
  // For a view of 200, an overshoot of 100 shows as 100 * 200 * 0.55 / (200 + 55), about 43. The
  // sign of `over` is kept.
  constexpr float c = 0.55f;
  if (view <= 0) return 0;
  return over * view * c / (view + c * std::fabs(over));
}

// A critically damped approach of `target`, reaching it in about `time` seconds.
float SmoothDamp(float current, float target, float& velocity, float time, float dt) {
  // `time` must be above zero, which SetElasticity ensures. From 100 towards 0 at rest, with time
  // 0.1 and dt 0.016, omega is 20, decay about 0.726, and the step ends near 95.9 with a velocity
  // of about -465.
  const float omega = 2 / time;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // no overshoot
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

// The last position is not taken over either, so the copy's first LateUpdate only records where it
// is and reports no change.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other),
      _content(other._content),
      _viewport(other._viewport),
      _horizontal(other._horizontal),
      _vertical(other._vertical),
      _movement(other._movement),
      _elasticity(other._elasticity),
      _inertia(other._inertia),
      _deceleration(other._deceleration),
      _sensitivity(other._sensitivity) {}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = _viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  const RectTransform* view = Viewport();
  return view ? view->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  const RectTransform* view = Viewport();
  const RectTransform* content = _content.Get();
  if (!view || !content) return {};
  // Right to left: content space to world, then world to viewport space, so the box can be
  // compared directly with ViewBounds.
  const Affine2D toViewport =
      view->GetTransform()->WorldToLocal() * content->GetTransform()->LocalToWorld();
  return detail::BoundsOf(toViewport, content->GetRect());
}

Vec2 ScrollRect::ContentPosition() const {
  const RectTransform* content = _content.Get();
  return content ? content->AnchoredPosition() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) { Move(position); }

void ScrollRect::Move(Vec2 position) {
  RectTransform* content = _content.Get();
  if (!content) return;
  const Vec2 now = content->AnchoredPosition();
  if (!_horizontal) position.x = now.x;
  if (!_vertical) position.y = now.y;
  // An unchanged position is not written, so resting content is left untouched.
  if (position == now) return;
  content->SetAnchoredPosition(position);
}

// With a view from 0 to 100, content from 10 to 310 gives -10, and content from -250 to 50 gives
// +50. Locked axes are measured too; Move discards their part.
Vec2 ScrollRect::OffsetToLimits(Vec2 delta) const {
  Vec2 offset;
  const RectTransform* content = _content.Get();
  if (_movement == MovementType::Unrestricted || !content) return offset;
  const Rect view = ViewBounds();
  Rect box = ContentBounds();
  box.x += delta.x;
  box.y += delta.y;
  const Vec2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float viewMin = axis == 0 ? view.x : view.y;
    const float viewSize = axis == 0 ? view.width : view.height;
    float min = axis == 0 ? box.x : box.y;
    float size = axis == 0 ? box.width : box.height;
    if (size < viewSize) {
      // Content smaller than the view counts as the view's size about its pivot.
      min -= (viewSize - size) * At(pivot, axis);
      size = viewSize;
    }
    if (min > viewMin)
      At(offset, axis) = viewMin - min;
    else if (min + size < viewMin + viewSize)
      At(offset, axis) = viewMin + viewSize - (min + size);
  }
  return offset;
}

Vec2 ScrollRect::NormalizedPosition() const {
  const Rect view = ViewBounds();
  const Rect box = ContentBounds();
  Vec2 out;
  // The hidden length is the whole travel. With a view of 100 at 0 and content of 300, it is 200,
  // and a box starting at -50 gives 50 / 200 = 0.25. Overshoot reads as 0 or 1.
  const float hiddenX = box.width - view.width, hiddenY = box.height - view.height;
  if (hiddenX > 0) out.x = math::Clamp01((view.x - box.x) / hiddenX);
  if (hiddenY > 0) out.y = math::Clamp01((view.y - box.y) / hiddenY);
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
  const Rect view = ViewBounds();
  const Rect box = ContentBounds();
  Vec2 position = ContentPosition();
  const float hiddenX = box.width - view.width, hiddenY = box.height - view.height;
  // The wanted box edge minus the present one is the distance to move, which is added to the
  // anchored position. In a view of 100 at 0 with content of 300, 0.5 wants the edge at -100, so
  // from -50 the content moves by -50.
  if (hiddenX > 0) position.x += (view.x - math::Clamp01(value.x) * hiddenX) - box.x;
  if (hiddenY > 0) position.y += (view.y - math::Clamp01(value.y) * hiddenY) - box.y;
  Move(position);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPosition({NormalizedPosition().x, value});
}

bool ScrollRect::LocalPointer(Vec2 screen, Vec2& local) const {
  const RectTransform* view = Viewport();
  return view && ScreenPointToLocalPoint(*view, screen, local);
}

// Stops a glide before the drag begins, so the content does not run on under the pointer.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!IsActiveAndEnabled()) return;
  const Vec2 moved = data.position - data.pressPosition;
  // An exact diagonal counts as vertical.
  const bool sideways = std::fabs(moved.x) > std::fabs(moved.y);
  if ((sideways && !_horizontal) || (!sideways && !_vertical)) {
    // Not this one's way: the nearest drag handler above takes the drag over.
    GameObject* parent = GetGameObject()->ParentObject();
    if (GameObject* up = detail::FindReceiver<IDragHandler>(parent)) {
      // Set before the calls below, because the receiver may be another ScrollRect that hands the
      // drag on and writes its own choice here. Returning leaves _dragging false, so OnDrag does
      // nothing here. With no handler above, this one takes the drag after all.
      data.pointerDrag = up;
      detail::Execute<IInitializePotentialDragHandler>(
          up, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
      detail::Execute<IBeginDragHandler>(up, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      return;
    }
  }
  // From the press on, so the content keeps up with the finger past the drag threshold.
  if (!LocalPointer(data.pressPosition, _pointerStart)) return;
  _contentStart = ContentPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!_dragging || !IsActiveAndEnabled()) return;
  Vec2 local;
  if (!LocalPointer(data.position, local)) return;
  // Built from the start pair rather than from the last step, so damping past a limit does not add
  // up and pulling back retraces the same path.
  Vec2 position = _contentStart + (local - _pointerStart);
  const Vec2 offset = OffsetToLimits(position - ContentPosition());
  if (_movement == MovementType::Clamped) {
    position += offset;
  } else if (_movement == MovementType::Elastic) {
    const Rect view = ViewBounds();
    // Past a limit the content follows less and less.
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0)
        At(position, axis) +=
            At(offset, axis) - Rubber(At(offset, axis), axis == 0 ? view.width : view.height);
  }
  Move(position);
}

// The velocity is kept, and LateUpdate turns it into the glide.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled()) return;
  Vec2 wheel = data.scrollDelta * (kWheelStep * _sensitivity);
  // The wheel turned away from the user shows what is above: the content goes down.
  Vec2 position = ContentPosition() + Vec2{wheel.x, -wheel.y};
  // A vertical list also takes a sideways wheel, but only when there is no vertical turn.
  if (_vertical && !_horizontal)
    position = ContentPosition() + Vec2{0, -(wheel.y != 0 ? wheel.y : wheel.x)};
  if (_movement == MovementType::Clamped) position += OffsetToLimits(position - ContentPosition());
  Move(position);
}

void ScrollRect::OnDisable() {
  _dragging = false;
  _velocity = {};
  // Forgetting the last position keeps a move made while disabled from being reported, or taken as
  // speed, on the next LateUpdate.
  _hasLast = false;
}

void ScrollRect::LateUpdate() {
  if (!_content.Get()) return;
  const float dt = Time::UnscaledDeltaTime();
  Vec2 position = ContentPosition();
  const Vec2 offset = OffsetToLimits({});
  if (!_dragging && dt > 0 && (offset != Vec2{} || _velocity != Vec2{})) {
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(_velocity, axis);
      if (_movement == MovementType::Elastic && At(offset, axis) != 0) {
        // The target is the limit itself, and the spring starts with the glide's velocity, so the
        // turn is smooth.
        At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                        v, _elasticity, dt);
      } else if (_inertia) {
        // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 falls
        // to about 367 after half a second and 135 after a whole one, however the time is split.
        v *= std::pow(_deceleration, dt);
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
      if (std::fabs(v) < kRestSpeed) v = 0;
    }
    if (!_horizontal) _velocity.x = 0;
    if (!_vertical) _velocity.y = 0;
    if (_movement == MovementType::Clamped) {
      const Vec2 back = OffsetToLimits(position - ContentPosition());
      position += back;
      // An axis stopped by its limit loses its speed, or it would keep pushing against the edge.
      if (back.x != 0) _velocity.x = 0;
      if (back.y != 0) _velocity.y = 0;
    }
    Move(position);
  }
  const Vec2 now = ContentPosition();
  if (_dragging && _inertia && dt > 0 && _hasLast) {
    const Vec2 speed = (now - _lastPosition) / dt;
    // Blended towards the newest speed, by 0.16 in a 16 ms frame, to even out jitter. Holding
    // still before letting go wears the velocity down, so the content is not thrown.
    _velocity = Vec2::Lerp(_velocity, speed, math::Clamp01(dt * 10));
  }
  // Covers moves from every source, at most once per call. `now` was read before the listeners
  // ran, so a move made by one of them is reported on the next call.
  if (_hasLast && now != _lastPosition) _onValueChanged.Invoke(NormalizedPosition());
  _lastPosition = now;
  _hasLast = true;
}

// The settings go through their setters, which keep elasticity above zero and the deceleration
// rate within 0 to 1.
void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::_content);
  t.Field("viewport", &ScrollRect::_viewport);
  t.Property("horizontal", &ScrollRect::Horizontal, &ScrollRect::SetHorizontal);
  t.Property("vertical", &ScrollRect::Vertical, &ScrollRect::SetVertical);
  t.Property("movementType", &ScrollRect::Movement, &ScrollRect::SetMovement);
  t.Property("elasticity", &ScrollRect::Elasticity, &ScrollRect::SetElasticity);
  t.Property("inertia", &ScrollRect::Inertia, &ScrollRect::SetInertia);
  t.Property("decelerationRate", &ScrollRect::DecelerationRate, &ScrollRect::SetDecelerationRate);
  t.Property("scrollSensitivity", &ScrollRect::ScrollSensitivity,
             &ScrollRect::SetScrollSensitivity);
}

}  // namespace eng
