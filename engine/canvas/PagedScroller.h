#pragma once
// Pages the children of a ScrollRect's content (on the same object) side by side, each the
// viewport's size unless a page size is set, `spacing` apart, and snaps to a page: let go, the
// list moves to the nearest page, or to the next one in the direction of a quick swipe.
//
// It reports when a move toward a page starts (every release of a drag and every GoToPage, also
// toward the page already shown) and when the page a move goes to comes to the centre, within a
// tenth of its width (once per arrival at another page than the last one reported; pages passed
// on the way and pages under a held finger are not reported).

#include <functional>

#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/UiEvent.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class GameObject;
class RectTransform;
class ScrollRect;

class PagedScroller : public Behaviour, public IBeginDragHandler, public IEndDragHandler {
 public:
  PagedScroller() = default;
  // A copy has no listeners.
  PagedScroller(const PagedScroller& other);

  // Along the pages' axis; 0 or less: the viewport's.
  float PageSize() const { return _pageSize; }
  void SetPageSize(float size) { _pageSize = size; }
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  // Seconds an animated move takes (unscaled).
  float MoveTime() const { return _moveTime; }
  void SetMoveTime(float seconds) { _moveTime = seconds; }
  // Canvas units per second above which a release turns the page.
  float SwipeSpeed() const { return _swipeSpeed; }
  void SetSwipeSpeed(float speed) { _swipeSpeed = speed; }
  int StartingPage() const { return _startingPage; }
  void SetStartingPage(int page) { _startingPage = page; }

  int PageCount() const;
  // The page nearest the centre now.
  int CurrentPage() const;
  // The page the last or running move goes to.
  int TargetPage() const { return _target; }
  // The last page reported centred, -1 before the first.
  int CentredPage() const { return _centred; }

  // Moves to `page` (clamped), animated or at once (a move at once reports the centring before
  // it returns).
  void GoToPage(int page, bool animated = true);
  // A copy of `pageTemplate`'s object as the new last page; null when there is no content.
  GameObject* AddPage(const GameObject* pageTemplate);

  // (target page, page centred before): a move toward the target starts.
  UiEvent<int, int>& OnPageChangeStart() { return _onChangeStart; }
  // (page, page centred before): a page came to the centre.
  UiEvent<int, int>& OnPageCentred() { return _onCentred; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void Start() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<PagedScroller>& t);

 private:
  ScrollRect* Scroll() const;
  bool Horizontal() const;
  float Step() const;
  float ViewSize() const;
  // The content position that centres `page`.
  float PositionOf(int page) const;
  float Position() const;
  void SetPosition(float position);
  void LayOutPages();
  void CheckCentred();
  void StartMove(int page, bool animated);

  float _pageSize = 0;
  float _spacing = 0;
  float _moveTime = 0.25f;
  float _swipeSpeed = 800;
  int _startingPage = 0;

  int _target = 0;
  int _centred = -1;
  bool _moving = false;
  float _from = 0, _to = 0, _time = 0;
  float _dragSpeed = 0;  // units per second along the pages, while dragged
  float _dragLast = 0;
  UiEvent<int, int> _onChangeStart;
  UiEvent<int, int> _onCentred;
};

}  // namespace eng
