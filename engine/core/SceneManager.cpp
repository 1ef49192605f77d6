/*
 * Turns requests to load or unload scenes into changes of the loaded list. Inside a frame a
 * request waits in _pending until ApplyPending; outside one, Apply runs at once. Asynchronous
 * loads count down in _async and then join _pending, so they complete in the next ApplyPending
 * after their count ends. Apply does the work for all of them, and DestroyScene empties a scene
 * before its memory is freed.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/ObjectOps.h"

namespace eng {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (!callback) return;
  // Finish has already run its callbacks, so a late one is called at once.
  if (_done) {
    callback(*this);
    return;
  }
  _callbacks.push_back(std::move(callback));
}

void AsyncOperation::Finish(bool ok) {
  _done = true;
  _succeeded = ok;
  _progress = 1;
  // The state is set and the list moved out first, so a callback that calls OnCompleted again is
  // answered at once instead of growing the vector being walked.
  auto callbacks = std::move(_callbacks);
  _callbacks.clear();
  for (auto& cb : callbacks) cb(*this);
}

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(const std::string& name, Builder builder) {
  for (auto& [n, b] : _builders)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  _builders.emplace_back(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) const {
  return std::any_of(_builders.begin(), _builders.end(),
                     [&](const auto& p) { return p.first == name; });
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!IsRegistered(name)) {
    Log::Error("Scene", "cannot load '" + name + "': no scene of that name");
    return false;
  }
  Pending pending{name, mode, false, nullptr, 0};
  auto* engine = Engine::Current();
  if (engine && engine->InFrame())
    _pending.push_back(std::move(pending));
  else
    Apply(pending);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode, int framesToLoad) {
  auto op = std::make_shared<AsyncOperation>();
  if (!IsRegistered(name)) {
    Log::Error("Scene", "cannot load '" + name + "': no scene of that name");
    op->_done = true;  // failed; reported through Succeeded()
    op->_progress = 1;
    return op;
  }
  _async.push_back(Pending{name, mode, false, op, std::max(1, framesToLoad)});
  return op;
}

bool SceneManager::UnloadScene(const std::string& name) {
  Scene* scene = GetSceneByName(name);
  if (!scene) return false;
  // The request holds the name, not the pointer: Apply looks it up again and does nothing if no
  // such scene is left by then.
  Pending pending{name, LoadSceneMode::Additive, true, nullptr, 0};
  auto* engine = Engine::Current();
  if (engine && engine->InFrame())
    _pending.push_back(std::move(pending));
  else
    Apply(pending);
  return true;
}

Scene* SceneManager::CreateScene(const std::string& name) {
  _scenes.push_back(std::make_unique<Scene>(name));
  Scene* scene = _scenes.back().get();
  if (!_active) _active = scene;
  return scene;
}

void SceneManager::SetActiveScene(Scene* scene) {
  if (scene) _active = scene;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : _scenes)
    if (s->Name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::DontDestroyScene() {
  if (!_dontDestroy) _dontDestroy = std::make_unique<Scene>("DontDestroyOnLoad");
  return _dontDestroy.get();
}

void SceneManager::AdvanceAsync() {
  // The index stays put after an erase, because the next entry has moved into that place.
  for (size_t i = 0; i < _async.size();) {
    Pending& p = _async[i];
    // With framesToLoad 3 the first pass leaves 2 and adds 0.9/3 (0.3), the second leaves 1 and
    // adds 0.9/2 (0.75), and the third queues the load at 0.9. Finish sets the last step to 1.
    if (--p.framesLeft > 0) {
      // Progress up to 0.9 while loading, as the loading screens expect.
      p.operation->_progress =
          std::min(0.9f, p.operation->_progress + 0.9f / static_cast<float>(p.framesLeft + 1));
      ++i;
      continue;
    }
    p.operation->_progress = 0.9f;
    _pending.push_back(std::move(p));
    _async.erase(_async.begin() + static_cast<long>(i));
  }
}

void SceneManager::ApplyPending() {
  // Builders and callbacks may ask for more loads while a batch runs. The batch is moved out so
  // its vector cannot change underfoot, and the loop goes round again for the new requests.
  while (!_pending.empty()) {
    auto batch = std::move(_pending);
    _pending.clear();
    for (auto& p : batch) Apply(p);
  }
}

void SceneManager::DestroyScene(Scene* scene) {
  scene->_loaded = false;
  // Active meanwhile, so what its callbacks spawn at the root lands here and goes with it.
  Scene* active = std::exchange(_active, scene);
  // Every root goes through the same OnDisable/OnDestroy path as Destroy.
  while (!scene->_roots.empty()) {
    // FinishDestroy unlinks the root, which shrinks the list. The last root is read afresh each
    // time, since callbacks may have added others.
    GameObject* root = scene->_roots.back().get();
    ObjectOps::FinishDestroy(root);
  }
  _active = active;
}

void SceneManager::Apply(const Pending& pending) {
  if (pending.unload) {
    Scene* scene = GetSceneByName(pending.name);
    if (!scene) return;
    // The scene stays in _scenes until its objects are gone, so the pointer and lookups by name
    // hold during their callbacks.
    DestroyScene(scene);
    std::erase_if(_scenes, [scene](const auto& s) { return s.get() == scene; });
    if (_active == scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
    return;
  }
  if (pending.mode == LoadSceneMode::Single) {
    // Moved out first, so the old scenes are no longer found or counted while their objects'
    // callbacks run.
    auto old = std::move(_scenes);
    _scenes.clear();
    _active = nullptr;
    for (auto& s : old) DestroyScene(s.get());
    detail::DrainDestroyQueue();
  }
  auto it = std::find_if(_builders.begin(), _builders.end(),
                         [&](const auto& b) { return b.first == pending.name; });
  Scene* scene = CreateScene(pending.name);
  // Read after CreateScene: if nothing was active, this is already the new scene, so an additive
  // load into an empty manager leaves it active.
  Scene* previousActive = _active;
  _active = scene;
  if (it != _builders.end() && it->second) it->second(*scene);
  if (pending.mode == LoadSceneMode::Additive && previousActive) _active = previousActive;
  if (pending.operation) pending.operation->Finish(true);
}

bool SceneManager::Empty() const { return _scenes.empty() && !_dontDestroy; }

void SceneManager::UnloadAll() {
  auto old = std::move(_scenes);
  _scenes.clear();
  _active = nullptr;
  for (auto& s : old) DestroyScene(s.get());
  if (_dontDestroy) DestroyScene(_dontDestroy.get());
  _dontDestroy.reset();
  // Cleared last, so requests queued by callbacks during the destruction are dropped too.
  _pending.clear();
  _async.clear();
}

}  // namespace eng
