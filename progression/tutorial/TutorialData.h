#pragma once
// One guided tutorial of the home screens: its steps, each pointing at an on-screen target by
// kind, and whether it has run to its end. Only the whole tutorial is saved, under "Tut_" + the
// type's name (1 = done); a step's completion lives in memory, in the one asset of the run.
//
//   { "type": "TutorialData", "tutorialType": "FirstGame",
//     "stepInfos": [ { "isFocusItem": true, "isHand": true, "destinationType": "PlayBtn" } ] }

#include <optional>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/ReflectionFwd.h"
#include "progression/tutorial/TutorialType.h"
#include "ui/effects/DestinationPoint.h"

namespace ropefall {

// The saved "done" flag of a tutorial (1 = done), read from the store once and then cached.
class TutorialDoneFlag {
 public:
  bool Read(const std::string& key);
  void Save(const std::string& key, bool done);
  void Forget() { _done.reset(); }

 private:
  std::optional<bool> _done;
};

struct TutorialStep {
  bool isFocusItem = false;  // show the spotlight on the target
  bool isHand = false;       // show the pointing hand on it
  DestinationType destinationType = DestinationType::None;

  bool Complete() const { return _isComplete; }
  void MarkComplete() { _isComplete = true; }
  void UnComplete() { _isComplete = false; }

  static void Reflect(eng::TypeBuilder<TutorialStep>& t);

 private:
  bool _isComplete = false;
};

class TutorialData : public eng::DataAsset {
 public:
  TutorialType tutorialType = TutorialType::None;
  std::vector<TutorialStep> stepInfos;

  static std::string KeyOf(TutorialType type);
  std::string Key() const { return KeyOf(tutorialType); }
  // Read from the store once, then cached.
  bool IsComplete();
  void SetComplete();
  // Forgets the cache, clears every step and saves the tutorial as not done.
  void UnComplete();

  static void Reflect(eng::TypeBuilder<TutorialData>& t);

 private:
  TutorialDoneFlag _isComplete;
};

}  // namespace ropefall
