/*
 * Turns the wishes of groups, fitters and elements into rectangle data in two passes, widths
 * before heights, because a height may depend on the width an object ends up with. Measure
 * recurses through nested groups and writes nothing to the rectangles. FitOwnSize and
 * ArrangeChildren use its answers to edit a copy of a RectSpec, and hand it to RectAccess::Drive
 * only if it differs from the stored one. Both read the stored spec through RectAccess::Raw, so
 * the Transform's drift does not enter the sums.
 */
#include "engine/canvas/detail/LayoutEngine.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/detail/ComponentRoles.h"
#include "engine/canvas/detail/RectAccess.h"
#include "engine/core/GameObject.h"

namespace eng::detail {
namespace {

RectTransform* RectOf(const GameObject& go) {
  return FirstWithRole<RectTransform>(go, kRectRole, false);
}
const LayoutGroup* GroupOf(const GameObject& go) {
  return FirstWithRole<LayoutGroup>(go, kLayoutGroupRole, true);
}
const LayoutElement* ElementOf(const GameObject& go) {
  return FirstWithRole<LayoutElement>(go, kLayoutElementRole, true);
}

// A child that fails this test is neither measured nor placed by the group and takes no space in
// it. Callers may use RectOf on a child that passes without a null check.
bool InLayout(const GameObject& go) {
  if (!go.IsAlive() || !go.ActiveSelf() || !RectOf(go)) return false;
  const LayoutElement* element = ElementOf(go);
  return !element || !element->IgnoreLayout();
}

std::vector<LayoutGroup::Child> ChildrenOf(const GameObject& go, const Rect& rect) {
  std::vector<LayoutGroup::Child> out;
  for (int i = 0; i < go.ChildCount(); ++i) {
    GameObject* child = go.ChildAt(i);
    if (!InLayout(*child)) continue;
    LayoutGroup::Child c;
    c.rect = RectOf(*child);
    // The size the child has now, from its stored spec inside `rect`. It is the width handed to
    // Measure when the child's own width is asked for, before the group has placed it.
    const Rect now = PlaceRect(rect, RectAccess::Raw(*c.rect)).rect;
    c.current = {now.width, now.height};
    out.push_back(c);
  }
  return out;
}

// The group's children with their widths placed inside a group `width` wide.
void PlaceWidths(const LayoutGroup& group, std::vector<LayoutGroup::Child>& children, float width) {
  for (LayoutGroup::Child& c : children)
    c.sizes[0] = Layout::Measure(*c.rect->GetGameObject(), 0, c.current.x);
  // Only the x axis is arranged here, so the height of the rectangle is left at 0.
  group.Arrange(0, Rect{0, 0, width, 0}, children);
}

}  // namespace

LayoutSizes Layout::Measure(const GameObject& go, int axis, float width) {
  LayoutSizes out;
  if (const LayoutGroup* group = GroupOf(go)) {
    const RectTransform* rect = RectOf(go);
    const Rect own = rect ? rect->GetRect() : Rect{};
    std::vector<LayoutGroup::Child> children = ChildrenOf(go, own);
    if (axis == 0) {
      for (LayoutGroup::Child& c : children)
        c.sizes[0] = Measure(*c.rect->GetGameObject(), 0, c.current.x);
    } else {
      // Each child's height is asked for at the width this group would give it, so the widths are
      // placed first even though only heights are wanted.
      PlaceWidths(*group, children, width);
      for (LayoutGroup::Child& c : children)
        c.sizes[1] = Measure(*c.rect->GetGameObject(), 1, c.placed.width);
    }
    out = group->Measure(axis, children, width);
  } else {
    // Without a group, the object asks for the largest value among its enabled sources, field by
    // field: preferred widths of 80 and 50 give 80. With a group these components are not
    // consulted.
    for (int i = 0; i < go.ComponentCount(); ++i) {
      Component* c = go.ComponentAt(i);
      if (!c->IsAlive() || !c->IsBehaviour() || !static_cast<Behaviour*>(c)->Enabled()) continue;
      if (!(RolesOf(*c) & kLayoutSourceRole)) continue;
      if (auto* source = dynamic_cast<const ILayoutSource*>(c)) {
        const LayoutSizes s = source->GetLayoutSizes(axis, width);
        out.min = std::max(out.min, s.min);
        out.preferred = std::max(out.preferred, s.preferred);
        out.flexible = std::max(out.flexible, s.flexible);
      }
    }
  }
  // Applied last, so the element has the final say over a group's result as well as over the
  // sources'.
  if (const LayoutElement* element = ElementOf(go)) out = element->Override(axis, out);
  return out;
}

void Layout::FitOwnSize(GameObject& go, RectTransform& rect, const Rect& parentRect) {
  const ContentSizeFitter* fitter = FirstWithRole<ContentSizeFitter>(go, kFitterRole, true);
  if (!fitter) return;
  RectSpec spec = RectAccess::Raw(rect);
  for (int axis = 0; axis < 2; ++axis) {
    const FitMode mode = fitter->Fit(axis);
    if (mode == FitMode::Unconstrained) continue;
    // Computed afresh for each axis from the edited spec: on the second turn it includes the width
    // just fitted, which the height is then measured against.
    const float width = PlaceRect(parentRect, spec).rect.width;
    const LayoutSizes sizes = Measure(go, axis, width);
    SetSizeWithCurrentAnchors(spec, parentRect, axis,
                              mode == FitMode::MinSize ? sizes.min : sizes.preferred);
  }
  if (!(spec == RectAccess::Raw(rect))) RectAccess::Drive(rect, spec);
}

void Layout::ArrangeChildren(GameObject& go, const Rect& rect) {
  const LayoutGroup* group = GroupOf(go);
  if (!group) return;
  std::vector<LayoutGroup::Child> children = ChildrenOf(go, rect);
  if (children.empty()) return;
  for (LayoutGroup::Child& c : children)
    c.sizes[0] = Measure(*c.rect->GetGameObject(), 0, c.current.x);
  group->Arrange(0, rect, children);
  for (LayoutGroup::Child& c : children)
    c.sizes[1] = Measure(*c.rect->GetGameObject(), 1, c.placed.width);
  // The y pass must come second, since the heights above were measured with the `placed.width`
  // that the x pass filled in.
  group->Arrange(1, rect, children);
  for (LayoutGroup::Child& c : children) {
    RectSpec spec = RectAccess::Raw(*c.rect);
    // Both anchors go to the parent's top-left corner, so sizeDelta is the size itself. Placed y
    // runs down while anchoredPosition runs up, hence the minus sign. A child placed at (10, 20),
    // sized 100 by 40 with its pivot at (0.5, 0.5), gets anchoredPosition (60, -40).
    spec.anchorMin = spec.anchorMax = {0, 1};
    spec.sizeDelta = {c.placed.width, c.placed.height};
    spec.anchoredPosition = {c.placed.x + c.placed.width * spec.pivot.x,
                             -(c.placed.y + c.placed.height * (1 - spec.pivot.y))};
    if (!(spec == RectAccess::Raw(*c.rect))) RectAccess::Drive(*c.rect, spec);
  }
}

}  // namespace eng::detail
