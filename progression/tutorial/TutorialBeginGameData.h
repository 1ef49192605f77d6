#pragma once
// The first battle's tutorial: its steps (a talk at the start, the rope-cut hint in the first
// puzzle, ...) and whether it has once run to its end, saved as "TutBeginGame" (1 = done). A
// step's completion lives in memory only; the rope-cut step is expected second in the list.
//
//   { "type": "TutorialBeginGameData",
//     "stepInfos": [ { "tutorialType": "Intro", "isTalk": true, "destinationTalk": "..." } ] }

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/ReflectionFwd.h"
#include "progression/tutorial/TutorialData.h"
#include "progression/tutorial/TutorialType.h"
#include "ui/effects/DestinationPoint.h"

namespace ropefall {

struct TutorialBeginGameStep {
  TutBeginGameType tutorialType = TutBeginGameType::None;
  bool isFocusItem = false;
  bool isTalk = false;             // show the talk bubble
  bool isClickOutToClose = false;  // authored, not read
  DestinationType destinationFocus = DestinationType::None;
  std::string destinationTalk;  // the bubble's text

  bool Complete() const { return _isComplete; }
  void MarkComplete() { _isComplete = true; }
  void UnComplete() { _isComplete = false; }
  // The step needs no spotlight, or its spotlight's target is registered.
  bool CheckPoint() const;

  static void Reflect(eng::TypeBuilder<TutorialBeginGameStep>& t);

 private:
  bool _isComplete = false;
};

class TutorialBeginGameData : public eng::DataAsset {
 public:
  static constexpr const char* Key = "TutBeginGame";

  std::vector<TutorialBeginGameStep> stepInfos;

  // Read from the store once, then cached.
  bool IsComplete();
  void SetComplete();

  static void Reflect(eng::TypeBuilder<TutorialBeginGameData>& t);

 private:
  TutorialDoneFlag _isComplete;
};

}  // namespace ropefall
