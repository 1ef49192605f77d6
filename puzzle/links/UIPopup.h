#pragma once
// A stand-in for the view framework's popups, for as long as the game has none: no popup is
// ever open. Delete it when the popups exist.

namespace ropefall {

class UIPopup {
 public:
  // True while any popup is open or still closing.
  static bool IsPopupOn() { return false; }
};

}  // namespace ropefall
