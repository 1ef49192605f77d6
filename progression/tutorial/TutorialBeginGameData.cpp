/*
 * Maps the authored step list onto its structs, tests whether a step's spotlight target exists,
 * and reads or saves the tutorial's done flag under Key.
 */
#include "progression/tutorial/TutorialBeginGameData.h"

#include "engine/content/Reflection.h"

namespace ropefall {

bool TutorialBeginGameStep::CheckPoint() const {
  // A step without isFocusItem passes without the lookup, whatever destinationFocus holds.
  return !isFocusItem || DestinationPoint::HasDestination(destinationFocus);
}

bool TutorialBeginGameData::IsComplete() { return _isComplete.Read(Key); }

void TutorialBeginGameData::SetComplete() { _isComplete.Save(Key, true); }

// The strings are the keys of the asset's JSON. _isComplete is left out, so a loaded step starts
// incomplete.
void TutorialBeginGameStep::Reflect(eng::TypeBuilder<TutorialBeginGameStep>& t) {
  t.Field("tutorialType", &TutorialBeginGameStep::tutorialType);
  t.Field("isFocusItem", &TutorialBeginGameStep::isFocusItem);
  t.Field("isTalk", &TutorialBeginGameStep::isTalk);
  t.Field("isClickOutToClose", &TutorialBeginGameStep::isClickOutToClose);
  t.Field("destinationFocus", &TutorialBeginGameStep::destinationFocus);
  t.Field("destinationTalk", &TutorialBeginGameStep::destinationTalk);
}

void TutorialBeginGameData::Reflect(eng::TypeBuilder<TutorialBeginGameData>& t) {
  t.Field("stepInfos", &TutorialBeginGameData::stepInfos);
}

ENG_REGISTER_TYPE(TutorialBeginGameData);

}  // namespace ropefall
