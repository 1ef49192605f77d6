#pragma once
// A popup that stops the game while it is up: once its opening animation completes it sets the
// time scale to 0, and whatever closes it (its own buttons, the priority rule, CloseAllPopup,
// a close while it is still opening) first sets the time scale back to 1 if it was the one
// that stopped it, so the game never stays frozen and its closing animation can run.

#include <functional>

#include "ui/popups/UIPopup.h"

namespace ropefall {

class PausingPopup : public UIPopup {
 public:
  // Resumes the game and closes.
  void HideView();
  bool PausedTheGame() const { return _paused; }

  void OnClose(std::function<void()> onComplete) override;
  void OnEnable() override;

 protected:
  PausingPopup() = default;
  PausingPopup(const PausingPopup& other) : UIPopup(other) {}

 private:
  void Resume();
  bool _paused = false;
};

}  // namespace ropefall
