#pragma once
// Loads one extra scene at a time beside the main scene: a map scene by number ("Map0{N}") or
// any scene by name. Loads are additive, complete on a later frame and make the new scene the
// active one; unloading it makes "MainScene" active again.
//
//   SceneLoader::Instance()->LoadMapSceneAsync(2);   // unloads Map01 if it is loaded, loads Map02
//
// The loader's own record of what is loaded changes when an unload is accepted, before the
// scene is gone at the end of the frame, so a load asked right after it starts from a clean
// record. A load overtaken by a newer request is unloaded as soon as it completes. Scenes have
// no load priority here; they load in request order. Main thread only.

#include <memory>
#include <string>

#include "engine/content/ReflectionFwd.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace eng {
class AsyncOperation;
class Scene;
}  // namespace eng

namespace ropefall {

class SceneLoader : public SceneObjectSingleton<SceneLoader> {
 public:
  SceneLoader() = default;
  // A clone tracks no scene.
  SceneLoader(const SceneLoader& other) : SceneObjectSingleton(other) {}

  // The loaded scene named "MainScene"; null when there is none.
  static eng::Scene* MainScene();

  // True when no load is running.
  bool IsSceneLoaded() const;
  bool IsSameSceneMap(int mapScene) const;

  void LoadMapSceneAsync(int mapScene);
  void LoadAdditiveSceneAsync(const std::string& sceneName);
  void UnloadMapSceneAsync();
  void UnloadAdditiveScene(const std::string& sceneName);

  // The scene this loader loaded, while it is still loaded; null otherwise.
  eng::Scene* CurrentLoadedScene() const;
  bool IsHasLoadedScene() const { return _isHasLoadedScene; }
  int CurrentIndexOfMap() const { return _currentIndexOfMap; }
  const std::string& CurrentAdditiveSceneName() const { return _currentAdditiveSceneName; }
  // The name of the scene being loaded or loaded; empty when none.
  const std::string& CurrentSceneName() const { return _currentSceneName; }

  static void Reflect(eng::TypeBuilder<SceneLoader>& t);

 private:
  void StartLoad(const std::string& sceneName);
  // True when the unload was accepted (or nothing was loaded).
  bool UnloadCurrent();

  eng::Scene* _currentLoadedScene = nullptr;  // checked against the loaded scenes before use
  bool _isHasLoadedScene = false;
  std::shared_ptr<eng::AsyncOperation> _currentTask;
  int _currentIndexOfMap = -1;
  std::string _currentAdditiveSceneName;
  std::string _currentSceneName;
};

}  // namespace ropefall
