/*
 * Tracks one additive scene through a small record: name, map number, task, scene pointer and
 * loaded flag. A load request first clears the record through UnloadCurrent, then StartLoad enters
 * the new name and task. The scene pointer and the flag are set only by the completion callback,
 * and only while its task is still the current one.
 */
#include "foundation/content/SceneLoader.h"

#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/content/SceneName.h"

namespace ropefall {
namespace {

eng::SceneManager* Scenes() {
  eng::Engine* engine = eng::Engine::Current();
  return engine ? &engine->Scenes() : nullptr;
}

bool IsLoadedScene(const eng::Scene* scene) {
  eng::SceneManager* scenes = Scenes();
  if (!scene || !scenes) return false;
  // The pointer may belong to a scene that is already gone, so it is only compared until a match
  // in the manager's list shows that it can be dereferenced.
  for (int i = 0; i < scenes->SceneCount(); ++i)
    if (scenes->GetSceneAt(i) == scene) return scene->IsLoaded();
  return false;
}

// The newest loaded scene of that name (a load has just appended it).
eng::Scene* NewestScene(const std::string& name) {
  eng::SceneManager* scenes = Scenes();
  if (!scenes) return nullptr;
  // Searches from the end because an older scene of the same name may still be listed while it
  // waits to be unloaded.
  for (int i = scenes->SceneCount() - 1; i >= 0; --i)
    if (scenes->GetSceneAt(i)->Name() == name) return scenes->GetSceneAt(i);
  return nullptr;
}

}  // namespace

eng::Scene* SceneLoader::MainScene() {
  eng::SceneManager* scenes = Scenes();
  return scenes ? scenes->GetSceneByName(SceneName::MAIN_SCENE) : nullptr;
}

// Says nothing about success: it is also true before the first request and after a failed load.
bool SceneLoader::IsSceneLoaded() const { return !_currentTask || _currentTask->IsDone(); }

bool SceneLoader::IsSameSceneMap(int mapScene) const {
  (void)mapScene;
  return true;
}

eng::Scene* SceneLoader::CurrentLoadedScene() const {
  return IsLoadedScene(_currentLoadedScene) ? _currentLoadedScene : nullptr;
}

void SceneLoader::LoadMapSceneAsync(int mapScene) {
  // Asking again for the same map is ignored while it loads or is loaded. After a failed load the
  // task is done and the flag is false, so the same number tries again.
  const bool loadingOrLoaded = _isHasLoadedScene || (_currentTask && !_currentTask->IsDone());
  if (mapScene == _currentIndexOfMap && loadingOrLoaded) return;
  UnloadCurrent();
  StartLoad("Map0" + std::to_string(mapScene));
  // Set after UnloadCurrent, which resets it to -1.
  _currentIndexOfMap = mapScene;
}

void SceneLoader::LoadAdditiveSceneAsync(const std::string& sceneName) {
  UnloadCurrent();
  _currentAdditiveSceneName = sceneName;
  StartLoad(sceneName);
}

void SceneLoader::UnloadMapSceneAsync() {
  if (_isHasLoadedScene) UnloadCurrent();
}

void SceneLoader::UnloadAdditiveScene(const std::string& sceneName) {
  if (_isHasLoadedScene && sceneName == _currentAdditiveSceneName) UnloadCurrent();
}

void SceneLoader::StartLoad(const std::string& sceneName) {
  eng::SceneManager* scenes = Scenes();
  if (!scenes) return;
  _currentSceneName = sceneName;
  auto task = scenes->LoadSceneAsync(sceneName, eng::LoadSceneMode::Additive);
  _currentTask = task;
  std::weak_ptr<eng::AsyncOperation> weakTask = task;
  // The task keeps this callback, so it captures itself weakly to avoid a cycle. The loader is
  // held through a Ref because it may be destroyed before the load ends.
  task->OnCompleted([self = eng::Ref<SceneLoader>(this), weakTask,
                     sceneName](eng::AsyncOperation& done) {
    if (!done.Succeeded()) return;  // logged by the scene manager; nothing changes
    eng::Scene* scene = NewestScene(sceneName);
    SceneLoader* loader = self.Get();
    // If map 2 is requested while map 1 still loads, _currentTask holds the second task when the
    // first completes, so Map01 is unloaded again. Checking _currentTask first keeps an empty task
    // and an expired weakTask from comparing equal as two nulls.
    const bool current = loader && loader->_currentTask && loader->_currentTask == weakTask.lock();
    if (!current) {
      // Overtaken by a newer request: it must not stay beside the one that replaced it.
      if (eng::SceneManager* scenes = Scenes(); scenes && scene) scenes->UnloadScene(sceneName);
      return;
    }
    loader->_currentLoadedScene = scene;
    loader->_isHasLoadedScene = true;
    if (eng::SceneManager* scenes = Scenes(); scenes && scene) scenes->SetActiveScene(scene);
  });
}

bool SceneLoader::UnloadCurrent() {
  eng::SceneManager* scenes = Scenes();
  const bool pending = _currentTask && !_currentTask->IsDone();
  if (!_isHasLoadedScene && !pending) return true;
  // A scene that someone else unloaded already only needs forgetting.
  if (eng::Scene* scene = _isHasLoadedScene ? CurrentLoadedScene() : nullptr) {
    // A refused unload leaves the whole record as it was, so the scene stays tracked and can be
    // unloaded later.
    if (!scenes || !scenes->UnloadScene(scene->Name())) {
      eng::Log::Warning("Scene", "could not unload \"" + scene->Name() + "\"");
      return false;
    }
  }
  // A load still running is dropped by its completion (no longer current).
  _currentTask.reset();
  _currentLoadedScene = nullptr;
  _currentAdditiveSceneName.clear();
  _currentSceneName.clear();
  _currentIndexOfMap = -1;
  _isHasLoadedScene = false;
  // The main scene becomes active at once, without waiting for the old scene to go; a following
  // load takes over when it completes.
  if (scenes)
    if (eng::Scene* main = MainScene()) scenes->SetActiveScene(main);
  return true;
}

// No fields are reflected: the loader's state exists only at run time.
void SceneLoader::Reflect(eng::TypeBuilder<SceneLoader>&) {}

ENG_REGISTER_TYPE(SceneLoader);

}  // namespace ropefall
