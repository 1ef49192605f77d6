#pragma once
// What the event system tells handlers about one pointer (the mouse or a finger) and what it
// remembers of it between frames. Positions are screen pixels with the origin at the top left,
// as Input reports them.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace eng {

struct PointerEventData {
  PointerId pointerId = kMousePointerId;
  Vec2 position;       // now
  Vec2 delta;          // since the last frame
  Vec2 pressPosition;  // where it went down
  Vec2 scrollDelta;    // the wheel, for scroll handlers

  Ref<GameObject> pointerEnter;     // the object it is over now
  Ref<GameObject> rawPointerPress;  // the object hit when it went down
  Ref<GameObject> pointerPress;     // the object that took the press (it gets the up)
  Ref<GameObject>
      pointerDrag;  // the object that takes the drag; a begin-drag handler may hand it on
  bool dragging = false;
  bool eligibleForClick = false;  // false once a drag took over from the press
  bool useDragThreshold = true;   // an initialise-drag handler may turn it off

  // Engine side: the objects a release over them clicks: the one that takes the click (all its
  // click handlers run) and those that only watch (only their watchers run).
  struct ClickTarget {
    Ref<GameObject> object;
    bool takes = false;
  };
  std::vector<ClickTarget> clickTargets;
};

}  // namespace eng
