#pragma once
// The pointer events a component can take, one interface each. The event system finds the
// receiver from the object under the pointer up through its parents: the first object with an
// enabled component of that kind gets it, on every such component of the object. Enter and exit
// reach every object the pointer moves onto or off, parents included.
//
// A click is a release over the object that took the press. A click handler that does not
// consume (ConsumesClick() false) only watches: it gets clicks on its object and everything under
// it, and the object that would have taken the click still takes it. Add one at run time to
// follow a tap on a control without taking the control's click (a tutorial does).
//
// Handlers run inside the event system's pass at the start of the frame; they may change, show,
// hide or destroy objects (destruction is deferred as always).

namespace eng {

struct PointerEventData;

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
  virtual bool ConsumesClick() const { return true; }
};

// Before the drag threshold is tested: may turn useDragThreshold off.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

// The selected object changes: a press selects the first object with a select handler above
// what it hit (or nothing).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};

class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace eng
