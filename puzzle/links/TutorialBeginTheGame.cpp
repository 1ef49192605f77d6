/*
 * Keeps a reference to the last registered cutter in a static made on first use, which the
 * registered reset empties. The cut step counts as done only when the saved value is exactly 1; a
 * missing key reads as 0.
 */
#include "puzzle/links/TutorialBeginTheGame.h"

#include "foundation/core/StaticRegistry.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "puzzle/maps/RopeSweepCut.h"

namespace ropefall {

namespace {
eng::Ref<RopeSweepCut>& Registered() {
  static eng::Ref<RopeSweepCut> rope = [] {
    StaticRegistry::Register("TutorialBeginTheGame", [] { Registered().Reset(); });
    return eng::Ref<RopeSweepCut>();
  }();
  return rope;
}
}  // namespace

bool TutorialBeginTheGame::IsTutCutRopeComplete() { return LocalStorageUtils::GetInt(Key, 0) == 1; }

void TutorialBeginTheGame::SetRopeSweepCutTutorial(RopeSweepCut* rope) {
  Registered() = eng::Ref<RopeSweepCut>(rope);
}

RopeSweepCut* TutorialBeginTheGame::RopeSweepCutTutorial() { return Registered().Get(); }

void TutorialBeginTheGame::OnSetStepComplete(TutBeginGameType) {}

}  // namespace ropefall
