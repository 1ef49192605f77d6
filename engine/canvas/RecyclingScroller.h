#pragma once
// A long list that only makes views for the rows it shows. A data source gives the row count,
// each row's size along the list and the view for a data index; views come from templates
// (GetCellView) and rows scrolled out of sight go back to be handed out again. Works with the
// ScrollRect on the same object, vertical (data index 0 at the top) or horizontal (0 at the
// left), placing the rows itself inside the scroll rect's content.
//
// Positions count from the start of the content, in canvas units; a jump moves at once or
// linearly over a time (unscaled), and a drag stops a running jump.

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/detail/ListMath.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {

class RecyclingScroller;
class RectTransform;
class ScrollRect;

// The view of one row. Derive the game's row views from it.
class RecyclingCell : public Behaviour {
 public:
  int DataIndex() const { return _dataIndex; }
  int CellIndex() const { return _cellIndex; }
  // The template it was made from (recycled views go back to it).
  const std::string& Identifier() const { return _identifier; }
  // The list asks the views it shows to redraw themselves.
  virtual void RefreshCellView() {}

  static void Reflect(TypeBuilder<RecyclingCell>& t);

 protected:
  RecyclingCell() = default;
  RecyclingCell(const RecyclingCell& other) = default;

 private:
  friend class RecyclingScroller;
  int _dataIndex = -1;
  int _cellIndex = -1;
  std::string _identifier;
};

// Implemented by whoever owns the list's data. Its calls come from the list's own updates and
// reloads; they may change the views they return but not reload the list.
class IRecyclingDataSource {
 public:
  virtual ~IRecyclingDataSource() = default;
  virtual int GetNumberOfCells(RecyclingScroller& scroller) = 0;
  virtual float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) = 0;
  // The view for `dataIndex`, usually from scroller.GetCellView(template), filled for it.
  virtual RecyclingCell* GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) = 0;
};

enum class ListTween { Immediate, Linear };

class RecyclingScroller : public Behaviour {
 public:
  RecyclingScroller() = default;
  // A copy has no data source and no views; the copy of its content holds copies of them, which
  // it does not hand out.
  RecyclingScroller(const RecyclingScroller& other);

  // The source is owned by you and must outlive its registration (a source that is an engine
  // object is dropped once destroyed). Reloads the data.
  void SetDataSource(IRecyclingDataSource* source);
  IRecyclingDataSource* DataSource() const;

  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  float PaddingStart() const { return _paddingStart; }
  void SetPaddingStart(float padding) { _paddingStart = padding; }
  float PaddingEnd() const { return _paddingEnd; }
  void SetPaddingEnd(float padding) { _paddingEnd = padding; }

  // A view made from `cellTemplate` (a recycled one when there is one), active, under the content.
  RecyclingCell* GetCellView(const RecyclingCell* cellTemplate);

  // Asks the source for everything again and shows the list at `scrollPositionFactor` of its
  // range (0 the start, 1 the end).
  void ReloadData(float scrollPositionFactor = 0);
  // Scrolls so the point `cellOffset` of the way through row `dataIndex` sits `scrollerOffset` of
  // the way down the viewport (clamped to the list), at once or over `time` seconds;
  // `onComplete` runs when it is there.
  void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0,
                       bool useSpacing = true, ListTween tween = ListTween::Immediate,
                       float time = 0, std::function<void()> onComplete = {});
  // Every view shown redraws itself.
  void RefreshActiveCellViews();

  float ScrollPosition() const;
  void SetScrollPosition(float position);
  float MaxScrollPosition() const;
  int NumberOfCells() const { return static_cast<int>(_layout.sizes.size()); }
  // The rows shown now.
  detail::CellRange VisibleRange() const { return _shown; }
  // The view of a row shown now, or null.
  RecyclingCell* ActiveCell(int dataIndex) const;
  bool Jumping() const { return _jumpTime >= 0; }

  void OnDisable() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<RecyclingScroller>& t);

 private:
  ScrollRect* Scroll() const;
  RectTransform* ContentRect() const;
  bool IsVertical() const;
  float ViewportSize() const;
  void Place(RecyclingCell& cell, int index);
  void ShowVisible();
  void RecycleAll();
  void Recycle(RecyclingCell* cell);
  void FinishJump();

  IRecyclingDataSource* _source = nullptr;
  Ref<Object> _sourceObject;  // set when the source is an engine object
  bool _sourceIsObject = false;
  float _spacing = 0;
  float _paddingStart = 0;
  float _paddingEnd = 0;

  detail::CellLayout _layout;
  detail::CellRange _shown;
  std::vector<Ref<RecyclingCell>> _active;
  std::vector<Ref<RecyclingCell>> _recycled;
  bool _loaded = false;

  float _jumpFrom = 0, _jumpTo = 0, _jumpDuration = 0;
  float _jumpTime = -1;  // negative: no jump running
  std::function<void()> _jumpDone;
};

}  // namespace eng
