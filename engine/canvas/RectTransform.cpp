/*
 * Keeps anchor data and the Transform's local position in step. The setters take the current
 * Spec(), change part of it and hand it to SetSpec, which stores it, writes the Transform through
 * RectAccess::Write and marks the interface changed. The last written position and its parent are
 * remembered, so a later difference is read as a move of the Transform. Rectangles are not cached:
 * each query works its way up through the parents. The free functions convert between screen
 * points and a rectangle's own space.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/detail/ComponentRoles.h"
#include "engine/canvas/detail/RectAccess.h"
#include "engine/canvas/detail/UiVersion.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

#include <cmath>

namespace eng {
namespace {

const Canvas* RootCanvasOn(const Component& c) {
  const Canvas* canvas = c.GetGameObject() ? detail::FirstWithRole<Canvas>(
                                                 *c.GetGameObject(), detail::kCanvasRole, false)
                                           : nullptr;
  // A nested canvas gives null here, so its object is laid out like an ordinary rectangle.
  return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

// 0 stands for having no parent, which matches the initial _writtenParent.
uint64_t ParentId(const Transform* t) {
  const Transform* p = t ? t->Parent() : nullptr;
  return p ? p->InstanceId() : 0;
}

}  // namespace

// The record of the last write is left at its defaults. Drift() is then zero for the copy, and its
// first write places it from the anchored position instead of taking the Transform's position as a
// move.
RectTransform::RectTransform(const RectTransform& other) : Component(other), _spec(other._spec) {}

Vec2 RectTransform::Drift() const {
  const Transform* t = GetTransform();
  if (!_hasWritten || !t) return {};
  const Vec2 local = t->LocalPosition().XY();
  // Under a new parent the last written position belongs to another space and can't be compared.
  // The result is then chosen so that adding the stored anchored position gives the local position
  // measured from the new anchor reference.
  if (ParentId(t) != _writtenParent)
    return local - AnchorReference(ParentRect(), _spec) - _spec.anchoredPosition;
  return local - _written;
}

Vec2 RectTransform::AnchoredPosition() const { return _spec.anchoredPosition + Drift(); }

RectSpec RectTransform::Spec() const {
  RectSpec spec = _spec;
  spec.anchoredPosition = AnchoredPosition();
  return spec;
}

void RectTransform::WriteTransform() {
  Transform* t = GetTransform();
  // A root canvas takes its rectangle from the screen, so anchor data never moves its Transform
  // here.
  if (!t || RootCanvasOn(*this)) return;
  detail::RectAccess::Write(*this, ParentRect());
}

void RectTransform::SetSpec(const RectSpec& spec) {
  // Setting what it already has changes nothing, so an unchanged frame stays unchanged.
  if (_hasWritten && spec == Spec() && Drift() == Vec2{}) return;
  _spec = spec;
  WriteTransform();
  detail::MarkUiChanged(this);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  RectSpec spec = Spec();
  spec.anchorMin = anchor;
  SetSpec(spec);
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
  RectSpec spec = Spec();
  spec.anchorMax = anchor;
  SetSpec(spec);
}

void RectTransform::SetPivot(Vec2 pivot) {
  RectSpec spec = Spec();
  spec.pivot = pivot;
  SetSpec(spec);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  RectSpec spec = Spec();
  spec.anchoredPosition = position;
  SetSpec(spec);
}

void RectTransform::SetSizeDelta(Vec2 size) {
  RectSpec spec = Spec();
  spec.sizeDelta = size;
  SetSpec(spec);
}

Vec2 RectTransform::OffsetMin() const { return eng::OffsetMin(Spec()); }
Vec2 RectTransform::OffsetMax() const { return eng::OffsetMax(Spec()); }

void RectTransform::SetOffsetMin(Vec2 offset) {
  RectSpec spec = Spec();
  eng::SetOffsetMin(spec, offset);
  SetSpec(spec);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  RectSpec spec = Spec();
  eng::SetOffsetMax(spec, offset);
  SetSpec(spec);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectSpec spec = Spec();
  eng::SetSizeWithCurrentAnchors(spec, ParentRect(), axis, size);
  SetSpec(spec);
}

Rect RectTransform::ParentRect() const {
  const Transform* t = GetTransform();
  const Transform* parent = t ? t->Parent() : nullptr;
  if (!parent) return {};
  // The parent's GetRect() covers a root canvas that has a RectTransform; the check below is for
  // one without.
  if (const RectTransform* rect = parent->GetComponent<RectTransform>()) return rect->GetRect();
  if (const Canvas* canvas = RootCanvasOn(*parent)) return canvas->RootRect();
  return {};
}

Rect RectTransform::GetRect() const {
  if (const Canvas* canvas = RootCanvasOn(*this)) return canvas->RootRect();
  // The stored spec is enough without the drift, because the anchored position affects only where
  // the pivot goes, not the rectangle around it.
  return PlaceRect(ParentRect(), _spec).rect;
}

Vec2 RectTransform::Size() const {
  const Rect r = GetRect();
  return {r.width, r.height};
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  const Rect r = GetRect();
  const Transform* t = GetTransform();
  const Affine2D m = t ? t->LocalToWorld() : Affine2D{};
  corners[0] = m.Apply(Vec3{r.x, r.y, 0});
  corners[1] = m.Apply(Vec3{r.x, r.YMax(), 0});
  corners[2] = m.Apply(Vec3{r.XMax(), r.YMax(), 0});
  corners[3] = m.Apply(Vec3{r.XMax(), r.y, 0});
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  // The offsets are another view of anchoredPosition and sizeDelta, not separate data: setting an
  // offset rewrites both, using the pivot held at that moment.
  t.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
  t.Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
  t.Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot);
  t.Property("anchoredPosition", &RectTransform::AnchoredPosition,
             &RectTransform::SetAnchoredPosition);
  t.Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
  t.Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin);
  t.Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax);
}

namespace {
float ScreenHeight() {
  const RenderSystem* render = RenderSystem::Current();
  // Without a current render system, a height of 960 is used so that conversions still give a
  // result.
  return render ? static_cast<float>(render->Height()) : 960.0f;
}
}  // namespace

// With a height of 960, screen y 100 becomes world y 860. The same flip turns it back.
Vec2 ScreenToCanvasWorld(Vec2 screen) { return {screen.x, ScreenHeight() - screen.y}; }
Vec2 CanvasWorldToScreen(Vec2 world) { return {world.x, ScreenHeight() - world.y}; }

bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local) {
  const Transform* t = rect.GetTransform();
  if (!t) return false;
  const Affine2D m = t->LocalToWorld();
  // A determinant near zero, as from a scale of 0 on one axis, means there is no inverse. The
  // output argument is then left untouched.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  local = m.Inverse().Apply(Vec3{ScreenToCanvasWorld(screen)}).XY();
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
  Vec2 local;
  if (!ScreenPointToLocalPoint(rect, screen, local)) return false;
  const Rect r = rect.GetRect();
  // The test runs in the rectangle's own space, so it follows rotation and scale. The right and
  // top edges are excluded, so a point on the edge shared by two adjoining rectangles hits only
  // one of them.
  return local.x >= r.x && local.x < r.XMax() && local.y >= r.y && local.y < r.YMax();
}

Vec2 ScreenCenterOf(const RectTransform& rect) {
  const Transform* t = rect.GetTransform();
  if (!t) return {};
  return CanvasWorldToScreen(t->TransformPoint(Vec3{rect.GetRect().Center()}).XY());
}

namespace detail {

// The rectangle must have a Transform; WriteTransform checks this before calling. Any move since
// the last write is taken into the anchored position first, so placing the rectangle doesn't undo
// it. If 10 was written and a tween moved x to 14, the anchored position grows by 4 and the
// placement gives 14 again.
void RectAccess::Write(RectTransform& rect, const Rect& parentRect) {
  Transform* t = rect.GetTransform();
  const uint64_t parent = ParentId(t);
  if (rect._hasWritten) {
    const Vec2 local = t->LocalPosition().XY();
    if (parent != rect._writtenParent)
      rect._spec.anchoredPosition = local - AnchorReference(parentRect, rect._spec);
    else
      rect._spec.anchoredPosition += local - rect._written;
  }
  const RectPlacement placement = PlaceRect(parentRect, rect._spec);
  // Starting from the full local position keeps its z.
  Vec3 local = t->LocalPosition();
  local.x = placement.pivotPosition.x;
  local.y = placement.pivotPosition.y;
  t->SetLocalPosition(local);
  // This is the new baseline for measuring moves. Without it, the next write would add the same
  // move a second time.
  rect._written = placement.pivotPosition;
  rect._writtenParent = parent;
  rect._hasWritten = true;
}

const RectSpec& RectAccess::Raw(const RectTransform& rect) { return rect._spec; }

void RectAccess::Drive(RectTransform& rect, const RectSpec& spec) {
  // The layout pass owns these values; they follow from inputs already hashed. A move of the
  // Transform since the last write is overridden, not added on top.
  rect._spec = spec;
  // Taking the current position as the baseline makes the next Write see no move and place the
  // rectangle purely from the given spec. Nothing is needed before the first write, which doesn't
  // look for a move.
  if (const Transform* t = rect.GetTransform(); t && rect._hasWritten) {
    rect._written = t->LocalPosition().XY();
    rect._writtenParent = ParentId(t);
  }
}

}  // namespace detail

}  // namespace eng
