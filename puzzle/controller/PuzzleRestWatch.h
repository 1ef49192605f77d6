#pragma once
// The way out of a puzzle whose last balls came to rest away from the receiver (on a bar, a
// gate's edge, between pins), where no arrival runs the end check: once the player has cut at
// least once, balls that have all been at rest for two seconds of real time with no new cut
// run the check as if a ball had arrived. Balls resting on uncut ropes right after the pour
// never end the puzzle.

namespace ropefall {

class PuzzleRestWatch {
 public:
  static constexpr float kRestSeconds = 2;
  // A ball slower than this (metres per second) counts as at rest.
  static constexpr float kRestSpeed = 0.05f;

  // A new puzzle: no cut yet.
  void Reset();
  // A cut: from now on rest counts, and it starts over.
  void OnCut();
  // One frame of `unscaledDt` seconds; true once each time the balls have been at rest for
  // kRestSeconds since the last cut or the last movement.
  bool Advance(float unscaledDt, bool allAtRest);

  bool HasCut() const { return _hasCut; }
  float RestSeconds() const { return _rest; }

 private:
  bool _hasCut = false;
  bool _fired = false;
  float _rest = 0;
};

}  // namespace ropefall
