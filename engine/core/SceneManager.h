#pragma once
// Scenes are registered by name with a function that builds their objects. A single-mode load
// replaces every loaded scene (objects marked DontDestroyOnLoad survive); an additive load adds
// one. Loads asked for inside a frame are applied at the end of that frame, with the deferred
// destruction; asynchronous loads report progress and complete on a later frame.
// While a scene is unloaded (by a single-mode load, UnloadScene or shutdown) it stays the active
// scene: what its objects' OnDisable and OnDestroy spawn at the root goes into it and is destroyed
// with it, through OnDestroy like the rest. DontDestroyOnLoad, or a parent in a scene that stays,
// keeps such an object.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene;
class GameObject;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool Succeeded() const { return _succeeded; }
  // Called once, on the main thread, when the load has completed or failed.
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

 private:
  friend class SceneManager;
  void Finish(bool ok);
  float _progress = 0;
  bool _done = false;
  bool _succeeded = false;
  std::vector<std::function<void(AsyncOperation&)>> _callbacks;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  SceneManager();
  ~SceneManager();

  // The builder creates the scene's objects; it runs with the new scene active.
  void Register(const std::string& name, Builder builder);
  bool IsRegistered(const std::string& name) const;

  // False (logged) when the name is not registered.
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Completes on a later frame; progress runs from 0 to 0.9 while waiting, then 1 when done.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single,
                                                 int framesToLoad = 2);
  // Unloads a scene that was loaded additively (deferred like a load).
  bool UnloadScene(const std::string& name);

  // An empty scene for code that builds objects by hand (tools, tests).
  Scene* CreateScene(const std::string& name);

  Scene* GetActiveScene() const { return _active; }
  void SetActiveScene(Scene* scene);
  int SceneCount() const { return static_cast<int>(_scenes.size()); }
  Scene* GetSceneAt(int index) const { return _scenes[static_cast<size_t>(index)].get(); }
  Scene* GetSceneByName(const std::string& name) const;
  // Holds the objects marked DontDestroyOnLoad; created on first use, listed last.
  Scene* DontDestroyScene();

  // Engine side: advance asynchronous loads, and apply what was asked during the frame.
  void AdvanceAsync();
  void ApplyPending();
  // Destroys every scene now (engine shutdown).
  void UnloadAll();
  // No scene is left, the DontDestroyOnLoad one included.
  bool Empty() const;

 private:
  struct Pending {
    std::string name;
    LoadSceneMode mode;
    bool unload = false;
    std::shared_ptr<AsyncOperation> operation;
    int framesLeft = 0;
  };
  void Apply(const Pending& pending);
  void DestroyScene(Scene* scene);

  std::vector<std::pair<std::string, Builder>> _builders;
  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _dontDestroy;
  Scene* _active = nullptr;
  std::vector<Pending> _pending;
  std::vector<Pending> _async;
};

}  // namespace eng
