/*
 * Stores whether a tutorial has been finished and registers the fields of the tutorial asset.
 * Completion goes through the done flag, which asks local storage only while its cache is empty
 * and writes each save to both.
 */
#include "progression/tutorial/TutorialData.h"

#include "engine/content/Reflection.h"
#include "foundation/storage/LocalStorageUtils.h"

namespace ropefall {

std::string TutorialData::KeyOf(TutorialType type) { return "Tut_" + eng::EnumName(type); }

bool TutorialDoneFlag::Read(const std::string& key) {
  // Only a stored 1 counts as done; a key never saved reads as the default 0.
  if (!_done) _done = LocalStorageUtils::GetInt(key, 0) == 1;
  return *_done;
}

void TutorialDoneFlag::Save(const std::string& key, bool done) {
  _done = done;
  LocalStorageUtils::SetInt(key, done ? 1 : 0);
}

bool TutorialData::IsComplete() { return _isComplete.Read(Key()); }

void TutorialData::SetComplete() { _isComplete.Save(Key(), true); }

void TutorialData::UnComplete() {
  for (TutorialStep& step : stepInfos) step.UnComplete();
  _isComplete.Save(Key(), false);
  _isComplete.Forget();
}

// A step's completion is left out here, so it is not part of the asset data.
void TutorialStep::Reflect(eng::TypeBuilder<TutorialStep>& t) {
  t.Field("isFocusItem", &TutorialStep::isFocusItem);
  t.Field("isHand", &TutorialStep::isHand);
  t.Field("destinationType", &TutorialStep::destinationType);
}

void TutorialData::Reflect(eng::TypeBuilder<TutorialData>& t) {
  t.Field("tutorialType", &TutorialData::tutorialType);
  t.Field("stepInfos", &TutorialData::stepInfos);
}

ENG_REGISTER_TYPE(TutorialData);

}  // namespace ropefall
