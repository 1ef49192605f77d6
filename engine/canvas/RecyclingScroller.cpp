/*
 * Shows a long list with views for just the rows in sight. ReloadData asks the source for the
 * count and sizes, lays the rows out, sizes the content and sets the scroll position. From there,
 * and again on each LateUpdate, ShowVisible compares the visible range with the views in use,
 * recycles those that left and asks the source for the missing ones. The source usually calls back
 * into GetCellView, which reuses a recycled view before making a new one. Timed jumps are advanced
 * in LateUpdate.
 */
#include "engine/canvas/RecyclingScroller.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
// ReloadData clamps the source's row count to this, which bounds the size list it builds.
constexpr int kMaxCells = 1000000;
}  // namespace

void RecyclingCell::Reflect(TypeBuilder<RecyclingCell>&) {}

// The copy starts unloaded, so ShowVisible does nothing until the copy loads data itself.
RecyclingScroller::RecyclingScroller(const RecyclingScroller& other)
    : Behaviour(other),
      _spacing(other._spacing),
      _paddingStart(other._paddingStart),
      _paddingEnd(other._paddingEnd) {}

void RecyclingScroller::SetDataSource(IRecyclingDataSource* source) {
  _source = source;
  auto* object = dynamic_cast<Object*>(source);
  // The flag tells a source that never was an engine object from one that has been destroyed,
  // since the reference is empty in both cases.
  _sourceIsObject = object != nullptr;
  _sourceObject = object;
  ReloadData(0);
}

IRecyclingDataSource* RecyclingScroller::DataSource() const {
  if (_sourceIsObject && !_sourceObject) return nullptr;
  return _source;
}

ScrollRect* RecyclingScroller::Scroll() const { return GetComponent<ScrollRect>(); }

RectTransform* RecyclingScroller::ContentRect() const {
  const ScrollRect* scroll = Scroll();
  return scroll ? scroll->Content() : nullptr;
}

bool RecyclingScroller::IsVertical() const {
  const ScrollRect* scroll = Scroll();
  // Vertical wins when the scroll rect allows both directions or neither, and when there is no
  // scroll rect.
  return !scroll || scroll->Vertical() || !scroll->Horizontal();
}

float RecyclingScroller::ViewportSize() const {
  const ScrollRect* scroll = Scroll();
  const Rect view = scroll ? scroll->ViewBounds() : Rect{};
  return IsVertical() ? view.height : view.width;
}

float RecyclingScroller::ScrollPosition() const {
  const RectTransform* content = ContentRect();
  if (!content) return 0;
  const Vec2 p = content->AnchoredPosition();
  // Scrolling on moves the content up or to the left. A scroll position of 300 is therefore y 300
  // in a vertical list and x -300 in a horizontal one.
  return IsVertical() ? p.y : -p.x;
}

float RecyclingScroller::MaxScrollPosition() const {
  return detail::MaxScrollPosition(_layout, ViewportSize());
}

void RecyclingScroller::SetScrollPosition(float position) {
  RectTransform* content = ContentRect();
  if (!content) return;
  position = std::clamp(position, 0.0f, MaxScrollPosition());
  Vec2 p = content->AnchoredPosition();
  (IsVertical() ? p.y : p.x) = IsVertical() ? position : -position;
  content->SetAnchoredPosition(p);
  ShowVisible();
}

RecyclingCell* RecyclingScroller::GetCellView(const RecyclingCell* cellTemplate) {
  RectTransform* content = ContentRect();
  if (!cellTemplate || !content) return nullptr;
  // Views are matched by the name of the template's object, so templates with equal names share
  // their recycled views.
  const std::string identifier = cellTemplate->GetGameObject()->Name();
  for (auto it = _recycled.begin(); it != _recycled.end(); ++it) {
    RecyclingCell* cell = it->Get();
    if (cell && cell->_identifier == identifier) {
      _recycled.erase(it);
      cell->GetGameObject()->SetActive(true);
      return cell;
    }
  }
  RecyclingCell* cell = Instantiate(cellTemplate, content->GetTransform());
  if (!cell) return nullptr;
  cell->_identifier = identifier;
  cell->GetGameObject()->SetActive(true);
  return cell;
}

void RecyclingScroller::Recycle(RecyclingCell* cell) {
  if (!cell) return;
  cell->GetGameObject()->SetActive(false);
  // A recycled view stands for no row. It stays under the content, inactive, until GetCellView
  // hands it out.
  cell->_dataIndex = -1;
  _recycled.emplace_back(cell);
}

void RecyclingScroller::RecycleAll() {
  for (const Ref<RecyclingCell>& cell : _active) Recycle(cell.Get());
  _active.clear();
  _shown = {};
}

void RecyclingScroller::ReloadData(float factor) {
  _jumpTime = -1;
  // The old views go back before the new layout is made, because their data indices refer to the
  // old rows.
  RecycleAll();
  IRecyclingDataSource* source = DataSource();
  std::vector<float> sizes;
  if (source) {
    const int count = std::clamp(source->GetNumberOfCells(*this), 0, kMaxCells);
    sizes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) sizes.push_back(source->GetCellViewSize(*this, i));
  }
  // Spacing and padding take effect only here, so a change to either shows at the next reload.
  _layout = detail::LayOutCells(sizes, _spacing, _paddingStart, _paddingEnd);
  if (RectTransform* content = ContentRect()) {
    RectSpec spec = content->Spec();
    if (IsVertical()) {
      // The content hangs from the top edge at the full width of its parent, with its pivot on
      // that edge, so its anchored y is the scroll position.
      spec.anchorMin = {0, 1};
      spec.anchorMax = {1, 1};
      spec.pivot = {0.5f, 1};
      spec.sizeDelta = {0, _layout.contentSize};
    } else {
      spec.anchorMin = {0, 0};
      spec.anchorMax = {0, 1};
      spec.pivot = {0, 0.5f};
      spec.sizeDelta = {_layout.contentSize, 0};
    }
    content->SetSpec(spec);
  }
  // This must come before SetScrollPosition, which ends in ShowVisible and would show nothing
  // while the list is not loaded.
  _loaded = true;
  if (ScrollRect* scroll = Scroll()) scroll->StopMovement();
  SetScrollPosition(math::Clamp01(factor) * MaxScrollPosition());
}

void RecyclingScroller::Place(RecyclingCell& cell, int index) {
  RectTransform* rect = cell.GetComponent<RectTransform>();
  if (!rect) return;
  // The index must lie within the current layout, as there is no range check.
  const float start = _layout.starts[static_cast<size_t>(index)];
  const float size = _layout.sizes[static_cast<size_t>(index)];
  RectSpec spec = rect->Spec();
  if (IsVertical()) {
    spec.anchorMin = {0, 1};
    spec.anchorMax = {1, 1};
    spec.pivot = {0.5f, 1};
    // Since y points up, a row starting 300 units into the list gets y -300.
    spec.anchoredPosition = {0, -start};
    spec.sizeDelta = {0, size};
  } else {
    spec.anchorMin = {0, 0};
    spec.anchorMax = {0, 1};
    spec.pivot = {0, 0.5f};
    spec.anchoredPosition = {start, 0};
    spec.sizeDelta = {size, 0};
  }
  rect->SetSpec(spec);
}

RecyclingCell* RecyclingScroller::ActiveCell(int dataIndex) const {
  for (const Ref<RecyclingCell>& cell : _active)
    if (cell && cell->_dataIndex == dataIndex) return cell.Get();
  return nullptr;
}

void RecyclingScroller::ShowVisible() {
  if (!_loaded) return;
  // Destroyed views are dropped first, because the loops below dereference every entry and the
  // count test must notice the gap.
  std::erase_if(_active, [](const Ref<RecyclingCell>& c) { return !c; });
  const detail::CellRange range = detail::VisibleCells(_layout, ScrollPosition(), ViewportSize());
  // Rows 4 to 9 need six views. If the range is unchanged but a view is missing, the work goes on
  // and the source is asked for that row again.
  if (range == _shown &&
      static_cast<int>(_active.size()) == (range.Empty() ? 0 : range.last - range.first + 1))
    return;
  // Rows out of sight go back; rows coming into sight are asked for.
  std::vector<Ref<RecyclingCell>> keep;
  for (const Ref<RecyclingCell>& cell : _active) {
    const int i = cell->_dataIndex;
    if (i >= range.first && i <= range.last)
      keep.push_back(cell);
    else
      Recycle(cell.Get());
  }
  // Views that left are recycled by now, so the source can reuse them at once: going from rows 0-5
  // to 1-6, the view of row 0 can serve row 6. ActiveCell below also relies on the updated list.
  _active = std::move(keep);
  _shown = range;
  IRecyclingDataSource* source = DataSource();
  if (!source) return;
  for (int i = range.first; i <= range.last; ++i) {
    if (ActiveCell(i)) continue;
    RecyclingCell* cell = source->GetCellView(*this, i, i - range.first);
    if (!cell) {
      Log::Warning("RecyclingScroller",
                   "no view for row " + std::to_string(i) + " of " + GetGameObject()->Name());
      continue;
    }
    // The indices are set only after the source returns the view, so while filling it the source
    // must go by its arguments.
    cell->_dataIndex = i;
    cell->_cellIndex = i - range.first;
    Place(*cell, i);
    _active.emplace_back(cell);
  }
  // New views were appended, so scrolling back would leave row 3 after row 9 without this sort.
  std::sort(_active.begin(), _active.end(),
            [](const Ref<RecyclingCell>& a, const Ref<RecyclingCell>& b) {
              return a->_dataIndex < b->_dataIndex;
            });
}

void RecyclingScroller::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                                        bool useSpacing, ListTween tween, float time,
                                        std::function<void()> onComplete) {
  const float target = detail::JumpPosition(_layout, dataIndex, scrollerOffset, cellOffset,
                                            useSpacing, ViewportSize());
  if (ScrollRect* scroll = Scroll()) scroll->StopMovement();
  // This replaces the callback of a jump still running, which is then never called.
  _jumpDone = std::move(onComplete);
  // A time of zero or less also jumps at once, so LateUpdate never divides by a zero duration.
  if (tween == ListTween::Immediate || time <= 0) {
    _jumpTime = -1;
    SetScrollPosition(target);
    FinishJump();
    return;
  }
  _jumpFrom = ScrollPosition();
  _jumpTo = target;
  _jumpDuration = time;
  _jumpTime = 0;
}

void RecyclingScroller::FinishJump() {
  _jumpTime = -1;
  // The callback is taken out and the jump ended before it runs, so it can start another jump
  // without having that one's state cleared.
  std::function<void()> done = std::move(_jumpDone);
  _jumpDone = nullptr;
  if (done) done();
}

void RecyclingScroller::RefreshActiveCellViews() {
  // Iterating over a copy keeps the loop valid if a view's refresh changes the list of active
  // views.
  const std::vector<Ref<RecyclingCell>> cells = _active;
  for (const Ref<RecyclingCell>& cell : cells)
    if (RecyclingCell* c = cell.Get()) c->RefreshCellView();
}

// A running jump is dropped without calling its callback.
void RecyclingScroller::OnDisable() {
  _jumpTime = -1;
  _jumpDone = nullptr;
}

void RecyclingScroller::LateUpdate() {
  if (_jumpTime >= 0) {
    const ScrollRect* scroll = Scroll();
    if (scroll && scroll->Dragging()) {
      _jumpTime = -1;  // the player took over
      _jumpDone = nullptr;
    } else {
      _jumpTime += Time::UnscaledDeltaTime();
      // A jump from 100 to 300 over 0.5 seconds is at 150 after 0.125 seconds, when t is 0.25.
      const float t = math::Clamp01(_jumpTime / _jumpDuration);
      SetScrollPosition(math::Lerp(_jumpFrom, _jumpTo, t));
      if (t >= 1) FinishJump();
    }
  }
  // This runs without a jump too, since the content may have been moved by something other than
  // SetScrollPosition.
  ShowVisible();
}

void RecyclingScroller::Reflect(TypeBuilder<RecyclingScroller>& t) {
  t.Property("spacing", &RecyclingScroller::Spacing, &RecyclingScroller::SetSpacing);
  t.Property("paddingStart", &RecyclingScroller::PaddingStart, &RecyclingScroller::SetPaddingStart);
  t.Property("paddingEnd", &RecyclingScroller::PaddingEnd, &RecyclingScroller::SetPaddingEnd);
}

}  // namespace eng
