/*
 * Points the content and storage globals at the real content and a temp folder, then loads scenes
 * by name and steps frames until the interface is ready. Readiness is read from the scene's live
 * objects, which are looked up again on every check because a scene load can replace them.
 */
#include "tests/support/ShellRun.h"

#include "engine/BuildPaths.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/storage/BinaryStorageUtils.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "progression/tutorial/TutorialBeginGameData.h"
#include "progression/tutorial/TutorialData.h"
#include "ui/home/BaseScreens.h"
#include "ui/home/UIManager.h"
#include "ui/startup/LoadingScene.h"

namespace test {

ShellRun::ShellRun(Harness& h) : _h(h) {
  eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir);
  ropefall::BinaryStorageUtils::SetDataFolder(_data.Path());
}

void ShellRun::PastTheFirstTutorial() {
  ropefall::TutorialData first;
  first.tutorialType = ropefall::TutorialType::FirstGame;
  first.SetComplete();
  ropefall::LocalStorageUtils::SetInt(ropefall::TutorialBeginGameData::Key, 1);
}

void ShellRun::StartAtLoadingScene() { _h.GetEngine().Scenes().LoadScene("LoadingScene"); }

bool ShellRun::OpenMainScene(int maxFrames) {
  if (!_h.GetEngine().Scenes().LoadScene("MainScene")) return false;
  // A selected panel below 0 means that none is centred yet, so finding the manager is not enough.
  return _h.StepUntil([this] { return Manager() && Manager()->SelectedPanel() >= 0; }, maxFrames);
}

bool ShellRun::StepUntilHome(int maxFrames) {
  return _h.StepUntil([this] { return !Loading() && Manager() && Manager()->SelectedPanel() >= 0; },
                      maxFrames);
}

ropefall::UIManager* ShellRun::Manager() const {
  return eng::FindObjectOfType<ropefall::UIManager>();
}

ropefall::LoadingScene* ShellRun::Loading() const {
  return eng::FindObjectOfType<ropefall::LoadingScene>(true);
}

std::string ShellRun::CentredScreen() const {
  ropefall::UIManager* ui = Manager();
  // The negative case must leave here: cast to size_t below, -1 would become a huge index.
  if (!ui || ui->SelectedPanel() < 0) return {};
  ropefall::BaseScreens* screen = ui->listScreens[static_cast<size_t>(ui->SelectedPanel())].Get();
  return screen ? eng::EnumName(screen->screenType) : std::string();
}

eng::GameObject* ShellRun::Find(std::string_view path) const { return eng::FindGameObject(path); }

}  // namespace test
