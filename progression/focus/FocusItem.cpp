/*
 * Puts a hole over a tutorial target and covers the rest of the holder with four panels. Open()
 * measures the target in the holder's space, ShowViews() shrinks the hole from beyond the screen
 * onto it, and UpdateViewByCover() refits the panels on each tween update. A tap on the target
 * completes the stored step and hides the item. _showAnim holds the running tween, which is killed
 * before another starts, so two never pull at the hole together.
 */
#include "progression/focus/FocusItem.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "progression/focus/TutorialClickHandler.h"
#include "progression/tutorial/TutorialBeginGameData.h"
#include "progression/tutorial/TutorialData.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

namespace {
// How far past the screen the hole starts, and how far it opens when a step is done.
constexpr eng::Vec2 kOpenBeyond{200, 200};
constexpr eng::Vec2 kCloseBeyond{200, 800};
// Added to the whole size: 40 leaves 20 on each side of the target.
constexpr eng::Vec2 kStepGrow{40, 40};
constexpr eng::Vec2 kPlainGrow{30, 30};

void Place(eng::RectTransform* rect, eng::Vec2 anchor, eng::Vec2 pivot, eng::Vec2 position,
           eng::Vec2 size, bool fullHeight) {
  if (!rect) return;
  eng::RectSpec spec;
  // Anchors stretched from 0 to 1 make sizeDelta.y an addition to the parent's height, so the side
  // panels pass 0 to get exactly full height.
  spec.anchorMin = fullHeight ? eng::Vec2{anchor.x, 0} : anchor;
  spec.anchorMax = fullHeight ? eng::Vec2{anchor.x, 1} : anchor;
  spec.pivot = pivot;
  spec.anchoredPosition = position;
  // A hole reaching past the holder's edge gives a negative panel size; zero folds that panel
  // away.
  spec.sizeDelta = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  rect->SetSpec(spec);
}
}  // namespace

// Copies the scene references and settings only; a running tween and pending steps stay with the
// original.
FocusItem::FocusItem(const FocusItem& other)
    : eng::Behaviour(other),
      holderTrs(other.holderTrs),
      rightTrs(other.rightTrs),
      leftTrs(other.leftTrs),
      upTrs(other.upTrs),
      downTrs(other.downTrs),
      focusTrs(other.focusTrs),
      bgTrs(other.bgTrs),
      durationSizeDelta(other.durationSizeDelta),
      sizeOffset(other.sizeOffset) {}

eng::Vec2 FocusItem::HolderSize() const {
  eng::RectTransform* holder = holderTrs.Get();
  return holder ? holder->Size() : eng::Vec2{};
}

// Boxes the target's four corners in the holder's space, so the target may sit under another
// parent, scaled or rotated. Returns false with the outputs untouched when either rect is missing.
bool FocusItem::TargetInHolder(eng::RectTransform* target, eng::Vec2 grow, eng::Vec2& position,
                               eng::Vec2& size) const {
  eng::RectTransform* holder = holderTrs.Get();
  if (!target || !holder) return false;
  eng::Vec3 corners[4];
  target->GetWorldCorners(corners);
  // The box starts from a real corner; starting from zero would stretch it to the holder's origin.
  const eng::Vec3 first = holder->GetTransform()->InverseTransformPoint(corners[0]);
  eng::Vec2 lo{first.x, first.y};
  eng::Vec2 hi = lo;
  for (const eng::Vec3& world : corners) {
    const eng::Vec3 local = holder->GetTransform()->InverseTransformPoint(world);
    lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
    hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
  }
  // Local points are measured from the holder's pivot, while the hole's position counts from its
  // centre. With the centre at x 500, a target from 600 to 800 gives position 200 and, grown by
  // 40, width 240.
  const eng::Vec2 centre = holder->GetRect().Center();
  position = {(lo.x + hi.x) / 2 - centre.x, (lo.y + hi.y) / 2 - centre.y};
  size = {hi.x - lo.x + grow.x, hi.y - lo.y + grow.y};
  return true;
}

void FocusItem::SetBlocker(bool shown) {
  if (eng::RectTransform* bg = bgTrs.Get()) bg->GetGameObject()->SetActive(shown);
}

// onTap is the member a tap runs, which differs by step type. The blocker goes on here and off
// again when the hole's tween completes.
void FocusItem::Open(eng::RectTransform* target, eng::Vec2 grow, void (FocusItem::*onTap)()) {
  SetBlocker(true);
  GetGameObject()->SetActive(true);
  eng::Vec2 position, size;
  if (!TargetInHolder(target, grow, position, size)) return;
  _showAnim = ShowViews(position, size);
  // The handler sits on the target and may outlive this item, so it holds a checkable handle.
  eng::Ref<FocusItem> self = this;
  TutorialClickHandler::AddTo(target->GetGameObject())->SetClickAction([self, onTap] {
    if (FocusItem* me = self.Get()) (me->*onTap)();
  });
}

void FocusItem::ShowView(eng::RectTransform* target, std::shared_ptr<TutorialStep> step) {
  _isTutorialBegin = false;
  _step = std::move(step);
  Open(target, kStepGrow, &FocusItem::MarkComplete);
}

void FocusItem::ShowView(eng::RectTransform* target, std::shared_ptr<TutorialBeginGameStep> step) {
  _isTutorialBegin = true;
  _stepBegin = std::move(step);
  Open(target, kStepGrow, &FocusItem::MarkCompleteTutBeginGame);
}

// The plain form has no step: the hole is placed at once, with no tween, blocker or tap action.
void FocusItem::ShowView(eng::RectTransform* target) {
  GetGameObject()->SetActive(true);
  eng::Vec2 position, size;
  eng::RectTransform* hole = focusTrs.Get();
  if (!hole || !TargetInHolder(target, kPlainGrow, position, size)) return;
  // A tween still running would overwrite the size set below.
  _showAnim.Kill();
  hole->SetAnchoredPosition(position);
  hole->SetSizeDelta(size);
  UpdateViewByCover();
}

eng::Tween FocusItem::AnimateHoleTo(eng::Vec2 size, std::function<void()> onDone) {
  eng::Ref<FocusItem> self = this;
  return ViewTweens::SizeTo(focusTrs.Get(), size.x, size.y, durationSizeDelta)
      .OnUpdate([self] {
        if (FocusItem* me = self.Get()) me->UpdateViewByCover();
      })
      .OnComplete([self, onDone = std::move(onDone)] {
        // The blocker goes off before onDone, so onDone may turn it on again. onDone runs even
        // when the item is gone and must check what it uses.
        if (FocusItem* me = self.Get()) me->SetBlocker(false);
        if (onDone) onDone();
      });
}

eng::Tween FocusItem::ShowViews(eng::Vec2 position, eng::Vec2 size, std::function<void()> onShown) {
  _showAnim.Kill();
  eng::RectTransform* hole = focusTrs.Get();
  if (!hole) return eng::Tween();
  const eng::Vec2 screen = HolderSize();
  hole->SetAnchoredPosition(position);
  // A holder of 1000 by 2000 starts the hole at 1200 by 2200.
  hole->SetSizeDelta({screen.x + kOpenBeyond.x, screen.y + kOpenBeyond.y});
  UpdateViewByCover();
  _showAnim = AnimateHoleTo(size, std::move(onShown));
  return _showAnim;
}

// Needs the hole's position to be the offset of its middle from the holder's centre. The side
// panels take the full height; the upper and lower ones are only as wide as the hole and follow
// its x, so the four do not overlap.
void FocusItem::UpdateViewByCover() {
  eng::RectTransform* hole = focusTrs.Get();
  if (!hole) return;
  const eng::Vec2 holder = HolderSize();
  const float W = holder.x, H = holder.y;
  const eng::Vec2 hs = hole->SizeDelta();
  const eng::Vec2 at = hole->AnchoredPosition();
  // With W 1000, position 200 and hole width 240, the right panel is 500 - 200 - 120 = 180 and the
  // left 500 + 200 - 120 = 580; with the hole they make 1000.
  Place(rightTrs.Get(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {W / 2 - at.x - hs.x / 2, 0}, true);
  Place(leftTrs.Get(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {W / 2 + at.x - hs.x / 2, 0}, true);
  Place(upTrs.Get(), {0.5f, 1}, {0.5f, 1}, {at.x, 0}, {hs.x, H / 2 - at.y - hs.y / 2}, false);
  Place(downTrs.Get(), {0.5f, 0}, {0.5f, 0}, {at.x, 0}, {hs.x, H / 2 + at.y - hs.y / 2}, false);
}

// Widens the hole around its present position. It neither marks a step nor deactivates the item;
// the returned tween lets the caller follow its progress.
eng::Tween FocusItem::CloseToComplete() {
  _showAnim.Kill();
  const eng::Vec2 screen = HolderSize();
  SetBlocker(true);
  _showAnim = AnimateHoleTo({screen.x + kCloseBeyond.x, screen.y + kCloseBeyond.y}, {});
  return _showAnim;
}

void FocusItem::MarkComplete() {
  if (_step) _step->MarkComplete();
  // Once released, a repeated tap marks nothing and just hides the item again.
  _step.reset();
  Hide();
}

void FocusItem::MarkCompleteTutBeginGame() {
  if (_stepBegin) _stepBegin->MarkComplete();
  _stepBegin.reset();
  Hide();
}

void FocusItem::Hide() {
  // Killed first, so no tween goes on resizing the hole of a hidden item.
  _showAnim.Kill();
  GetGameObject()->SetActive(false);
}

void FocusItem::Reflect(eng::TypeBuilder<FocusItem>& t) {
  t.Field("holderTrs", &FocusItem::holderTrs);
  t.Field("rightTrs", &FocusItem::rightTrs);
  t.Field("leftTrs", &FocusItem::leftTrs);
  t.Field("upTrs", &FocusItem::upTrs);
  t.Field("downTrs", &FocusItem::downTrs);
  t.Field("focusTrs", &FocusItem::focusTrs);
  t.Field("bgTrs", &FocusItem::bgTrs);
  t.Field("durationSizeDelta", &FocusItem::durationSizeDelta);
  t.Field("sizeOffset", &FocusItem::sizeOffset);
}

ENG_REGISTER_TYPE(FocusItem);

}  // namespace ropefall
