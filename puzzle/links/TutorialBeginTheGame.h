#pragma once
// A stand-in for the first-battle tutorial, for as long as the game has none: it answers
// whether the rope-cut step is done from the saved tutorial state ("TutBeginGame" = 1 once the
// whole tutorial ran), and takes the ropes' registration and their reports of a cut without
// acting on them. Delete it when the tutorial itself exists. Main thread only.

#include "engine/core/Object.h"

namespace ropefall {

class RopeSweepCut;

enum class TutBeginGameType : int { None = 0, Intro = 1, CutRope = 2, SelectSpell = 3 };

class TutorialBeginTheGame {
 public:
  static constexpr const char* Key = "TutBeginGame";

  static bool IsTutCutRopeComplete();
  // The rope the tutorial's hand would point at: the cutter created last.
  static void SetRopeSweepCutTutorial(RopeSweepCut* rope);
  static RopeSweepCut* RopeSweepCutTutorial();
  static void OnSetStepComplete(TutBeginGameType type);
};

}  // namespace ropefall
