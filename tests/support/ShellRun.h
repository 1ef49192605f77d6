#pragma once
// The game's real content in a headless run, for the shell's tests, the end-to-end run and the
// benchmarks: the data folder is a fresh temp folder (the content packs' cache lives there), and
// the run either starts where the app does, in the loading scene, or loads the main scene
// directly.

#include <string>
#include <string_view>

#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace ropefall {
class UIManager;
class LoadingScene;
}  // namespace ropefall

namespace eng {
class GameObject;
}

namespace test {

class ShellRun {
 public:
  explicit ShellRun(Harness& h);

  // A returning player, whose first visit's and first battle's tutorials are done: on a first
  // visit the spotlight takes every tap but the fight button's, and the first puzzle waits for
  // its tutorial rope to be cut.
  static void PastTheFirstTutorial();
  // Loads the loading scene; it runs on the next frame.
  void StartAtLoadingScene();
  // Loads the main scene and steps until its pager has centred its first panel.
  bool OpenMainScene(int maxFrames = 30);
  // Steps until the loading scene is gone and the home is up; false at `maxFrames`.
  bool StepUntilHome(int maxFrames = 900);

  ropefall::UIManager* Manager() const;
  ropefall::LoadingScene* Loading() const;
  // The screen type name of the pager's centred panel, or "".
  std::string CentredScreen() const;
  // An active object by scene path.
  eng::GameObject* Find(std::string_view path) const;

  const TempDir& Data() const { return _data; }

 private:
  Harness& _h;
  TempDir _data;
};

}  // namespace test
