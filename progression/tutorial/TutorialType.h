#pragma once
// The guided tutorials of the home screens, and the steps of the first battle's own tutorial.

namespace ropefall {

enum class TutorialType : int {
  FirstGame = 0,
  Upgrade = 1,
  HeroUpgrade = 2,
  Equipment = 3,
  None = 1000
};

enum class TutBeginGameType : int { None = 0, Intro = 1, CutRope = 2, SelectSpell = 3 };

}  // namespace ropefall
