#pragma once
// Base of every scene manager: `T::Instance()` is the live component of type T.
//
// The cache is filled on first access and whenever the cached component was destroyed: the
// access then writes "Dont has InstanceOf <T> class", searches every loaded scene (inactive
// objects included) and, when nothing carries a T, creates a scene object "<T> Singleton" with a
// fresh T on it. No manager registers itself when it is created, so the first access in a run
// always searches. Main thread only.
//
//   class AudioManager : public SceneObjectSingleton<AudioManager> { ... };
//   AudioManager::Instance()->PlaySound(...);
//
// Tests may install an instance (InstallInstance) or forget the cache (ResetInstance); every
// cache also resets through StaticRegistry::ResetAll.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace detail {
// False (logged once per type name) when no engine runs: a scene manager cannot exist then.
bool SceneSingletonCanResolve(const std::string& typeName);
}  // namespace detail

template <class T>
class SceneObjectSingleton : public eng::Behaviour {
 public:
  // Never null while an engine runs; null (logged) without one.
  static T* Instance() {
    if (T* live = Cache().Get()) return live;
    return Resolve();
  }

  // Tests and start-up code: make `instance` the cached one (null forgets the cache).
  static void InstallInstance(T* instance) { Cache() = eng::Ref<T>(instance); }
  static void ResetInstance() { Cache().Reset(); }
  // The cached component, without searching (null when none is cached or it was destroyed).
  static T* CachedInstance() { return Cache().Get(); }
  // The cached component, else the first in the loaded scenes (inactive ones included), cached
  // then; never makes one, so callers that must not create a manager ask this (null: none).
  static T* Existing() {
    if (T* cached = CachedInstance()) return cached;
    T* found = eng::FindObjectOfType<T>(true);
    if (found) InstallInstance(found);
    return found;
  }

 protected:
  SceneObjectSingleton() = default;
  SceneObjectSingleton(const SceneObjectSingleton& other) = default;

 private:
  static eng::Ref<T>& Cache() {
    static eng::Ref<T> cache = [] {
      StaticRegistry::Register("SceneObjectSingleton<" + eng::TypeName<T>() + ">",
                               [] { Cache().Reset(); });
      return eng::Ref<T>();
    }();
    return cache;
  }

  static T* Resolve() {
    const std::string name = eng::TypeName<T>();
    if (!detail::SceneSingletonCanResolve(name)) return nullptr;
    eng::Log::Info("Dont has InstanceOf " + name + " class");
    T* found = eng::FindObjectOfType<T>(true);
    if (!found) {
      // Built inactive so that T's own Awake and OnEnable already see it cached.
      eng::GameObject* go = eng::GameObject::Create(name + " Singleton");
      go->SetActive(false);
      found = go->AddComponent<T>();
      Cache() = eng::Ref<T>(found);
      go->SetActive(true);
      return Cache().Get();
    }
    Cache() = eng::Ref<T>(found);
    return found;
  }
};

}  // namespace ropefall
