/*
 * Lays the active children of the scroll content out as pages and moves the content so that one of
 * them sits in the middle. Both directions share one coordinate along the pages, in which page i
 * is centred at -i * Step(). GoToPage, Start and the end of a drag go through StartMove, which
 * jumps or sets up a move that LateUpdate then carries out. LateUpdate also repeats the layout,
 * samples the drag speed and reports the arrival through CheckCentred.
 */
#include "engine/canvas/PagedScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng {

// Only the settings are copied: the copy has no move running and no page reported as centred.
PagedScroller::PagedScroller(const PagedScroller& other)
    : Behaviour(other),
      _pageSize(other._pageSize),
      _spacing(other._spacing),
      _moveTime(other._moveTime),
      _swipeSpeed(other._swipeSpeed),
      _startingPage(other._startingPage) {}

ScrollRect* PagedScroller::Scroll() const { return GetComponent<ScrollRect>(); }

// Vertical only if the scroll allows vertical and not horizontal; with both, neither or no
// ScrollRect it is horizontal.
bool PagedScroller::Horizontal() const {
  const ScrollRect* scroll = Scroll();
  return !scroll || scroll->Horizontal() || !scroll->Vertical();
}

float PagedScroller::ViewSize() const {
  const ScrollRect* scroll = Scroll();
  const Rect view = scroll ? scroll->ViewBounds() : Rect{};
  return Horizontal() ? view.width : view.height;
}

float PagedScroller::Step() const {
  const float page = _pageSize > 0 ? _pageSize : ViewSize();
  return page + _spacing;
}

// Inactive children are not pages, so a page's index counts active children only, as in
// LayOutPages.
int PagedScroller::PageCount() const {
  const ScrollRect* scroll = Scroll();
  const RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content) return 0;
  int n = 0;
  const GameObject* go = content->GetGameObject();
  for (int i = 0; i < go->ChildCount(); ++i) n += go->ChildAt(i)->ActiveSelf() ? 1 : 0;
  return n;
}

// Page 0 centred at position 0; each next page one step further along (left, or up).
float PagedScroller::PositionOf(int page) const { return -static_cast<float>(page) * Step(); }

// The sign of y is turned so that later pages lie at lower values on both axes: with a step of
// 400, page 2 is at -800, which is x = -800 or y = 800.
float PagedScroller::Position() const {
  const ScrollRect* scroll = Scroll();
  if (!scroll) return 0;
  const Vec2 p = scroll->ContentPosition();
  return Horizontal() ? p.x : -p.y;
}

void PagedScroller::SetPosition(float position) {
  ScrollRect* scroll = Scroll();
  if (!scroll) return;
  Vec2 p = scroll->ContentPosition();
  (Horizontal() ? p.x : p.y) = Horizontal() ? position : -position;
  scroll->SetContentPosition(p);
}

int PagedScroller::CurrentPage() const {
  const int n = PageCount();
  const float step = Step();
  if (n == 0 || step <= 0) return 0;
  // At -950 with a step of 400 this rounds 2.375 to page 2; the clamp covers content pulled past
  // either end.
  return std::clamp(static_cast<int>(std::lround(-Position() / step)), 0, n - 1);
}

void PagedScroller::LayOutPages() {
  ScrollRect* scroll = Scroll();
  RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content) return;
  const bool horizontal = Horizontal();
  const Rect view = scroll->ViewBounds();
  const float viewLength = horizontal ? view.width : view.height;
  const float across = horizontal ? view.height : view.width;
  const float page = _pageSize > 0 ? _pageSize : viewLength;
  // For a view of 500, three pages of 400 and a spacing of 20: lead is 50, length 1340, and the
  // page centres lie at 250, 670 and 1090, one step of 420 apart.
  const float lead = (viewLength - page) / 2;
  const int n = PageCount();
  // The content runs from the first page's lead-in to the last page's lead-out, so every page can
  // sit in the middle; it hangs from the viewport's centre by page 0's centre, so its position is
  // 0 with page 0 centred and one step less for each page further on.
  const float length = 2 * lead + n * page + std::max(n - 1, 0) * _spacing;
  const float first = length > 0 ? (lead + page / 2) / length : 0;
  // Starts from the present spec so that the position along the pages, which is the scroll offset,
  // survives a layout in every frame.
  RectSpec spec = content->Spec();
  spec.anchorMin = spec.anchorMax = {0.5f, 0.5f};
  if (horizontal) {
    spec.pivot = {first, 0.5f};
    spec.sizeDelta = {length, across};
    spec.anchoredPosition.y = 0;
  } else {
    // The pivot's y counts from the bottom while page 0 is at the top, hence 1 - first.
    spec.pivot = {0.5f, 1 - first};
    spec.sizeDelta = {across, length};
    spec.anchoredPosition.x = 0;
  }
  content->SetSpec(spec);
  int index = 0;
  const GameObject* go = content->GetGameObject();
  for (int i = 0; i < go->ChildCount(); ++i) {
    GameObject* child = go->ChildAt(i);
    if (!child->ActiveSelf()) continue;
    const float at = lead + index * (page + _spacing) + page / 2;
    // Counted before the RectTransform check: a child without one still takes up a page, which
    // keeps the indices in line with PageCount.
    ++index;
    RectTransform* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    RectSpec p = rect->Spec();
    p.anchorMin = p.anchorMax = horizontal ? Vec2{0, 0.5f} : Vec2{0.5f, 1};
    p.pivot = {0.5f, 0.5f};
    p.anchoredPosition = horizontal ? Vec2{at, 0} : Vec2{0, -at};
    p.sizeDelta = horizontal ? Vec2{page, across} : Vec2{across, page};
    rect->SetSpec(p);
  }
}

void PagedScroller::StartMove(int page, bool animated) {
  const int n = PageCount();
  page = n > 0 ? std::clamp(page, 0, n - 1) : 0;
  // Set before the event, so a listener that asks for TargetPage gets the new one.
  _target = page;
  if (ScrollRect* scroll = Scroll()) scroll->StopMovement();
  _onChangeStart.Invoke(page, _centred);
  // A move without a duration jumps too, since the animation divides by the move time.
  if (!animated || _moveTime <= 0) {
    _moving = false;
    SetPosition(PositionOf(page));
    CheckCentred();
    return;
  }
  _moving = true;
  _from = Position();
  _to = PositionOf(page);
  _time = 0;
}

void PagedScroller::GoToPage(int page, bool animated) {
  // The content's pivot and size must fit the present view before a position is worked out from
  // them.
  LayOutPages();
  StartMove(page, animated);
}

GameObject* PagedScroller::AddPage(const GameObject* pageTemplate) {
  ScrollRect* scroll = Scroll();
  RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content || !pageTemplate) return nullptr;
  GameObject* page = Instantiate(pageTemplate, content->GetTransform());
  if (page) {
    // A copy of an inactive template would otherwise not count as a page.
    page->SetActive(true);
    LayOutPages();
  }
  return page;
}

// Taking hold ends a running move and restarts the speed measurement from where the content is
// now.
void PagedScroller::OnBeginDrag(PointerEventData&) {
  _moving = false;
  _dragSpeed = 0;
  _dragLast = Position();
}

void PagedScroller::OnEndDrag(PointerEventData&) {
  const ScrollRect* scroll = Scroll();
  const float step = Step();
  if (!scroll || step <= 0) return;
  const float speed = _dragSpeed;
  int page = CurrentPage();
  // A quick swipe turns at least one page its way.
  if (std::fabs(speed) > _swipeSpeed) {
    // A negative speed heads for later pages. At -300 with a step of 400, `from` is 0: a swipe
    // that way goes to page 1, the other way to page 0.
    const int from = static_cast<int>(std::floor(-Position() / step));
    page = speed < 0 ? from + 1 : from;
    // Resting exactly on a page, floor gives that same page, so a backward swipe has to take one
    // more off. StartMove clamps a result outside the pages.
    if (speed > 0 && -Position() / step == static_cast<float>(from)) page = from - 1;
  }
  StartMove(page, true);
}

void PagedScroller::Start() {
  LayOutPages();
  StartMove(_startingPage, false);
}

void PagedScroller::CheckCentred() {
  const int n = PageCount();
  const ScrollRect* scroll = Scroll();
  if (n == 0 || (scroll && scroll->Dragging())) return;
  // Only the page a move goes to counts: pages passed on the way are not centred.
  const int page = std::clamp(_target, 0, n - 1);
  const float page1 = _pageSize > 0 ? _pageSize : ViewSize();
  // A page of 400 counts as centred within 40 units, so this can be reported before the animation
  // ends.
  if (std::fabs(Position() - PositionOf(page)) > page1 / 10) return;
  if (page == _centred) return;
  const int before = _centred;
  // Updated before the event, so that a listener which starts another move at once does not get
  // the same page reported again.
  _centred = page;
  _onCentred.Invoke(page, before);
}

// The order matters: the layout first, as positions depend on it, and the centring check last, so
// that it sees where this frame's move ended.
void PagedScroller::LateUpdate() {
  LayOutPages();
  if (const ScrollRect* scroll = Scroll(); scroll && scroll->Dragging()) {
    // How fast the finger moves the pages lately, for the release to tell a swipe.
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0) {
      const float now = Position();
      // A running average that weighs recent frames more: with dt = 0.02 the weight is 0.2, so a
      // jump from rest to 400 units per second first reads as 80. From 0.1 seconds up only the
      // latest frame counts.
      _dragSpeed = math::Lerp(_dragSpeed, (now - _dragLast) / dt, math::Clamp01(dt * 10));
      _dragLast = now;
    }
  }
  if (_moving) {
    const ScrollRect* scroll = Scroll();
    if (scroll && scroll->Dragging()) {
      _moving = false;
    } else {
      _time += Time::UnscaledDeltaTime();
      const float t = math::Clamp01(_time / _moveTime);
      // Fast first, then slowing: halfway through the time, 0.875 of the way is done.
      const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // cubic ease-out
      SetPosition(math::Lerp(_from, _to, eased));
      if (t >= 1) _moving = false;
    }
  }
  CheckCentred();
}

// The setters only store, and the next LateUpdate lays the pages out with the new values.
void PagedScroller::Reflect(TypeBuilder<PagedScroller>& t) {
  t.Property("pageSize", &PagedScroller::PageSize, &PagedScroller::SetPageSize);
  t.Property("spacing", &PagedScroller::Spacing, &PagedScroller::SetSpacing);
  t.Property("moveTime", &PagedScroller::MoveTime, &PagedScroller::SetMoveTime);
  t.Property("swipeSpeed", &PagedScroller::SwipeSpeed, &PagedScroller::SetSwipeSpeed);
  t.Property("startingPage", &PagedScroller::StartingPage, &PagedScroller::SetStartingPage);
}

}  // namespace eng
