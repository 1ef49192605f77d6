#pragma once
// Base of the plain-object singletons (PlayerModel, GameSettingsModel, ...): `T::Instance()` is
// created with T's parameterless constructor on first use and lives for the rest of the process
// (it is deliberately not destroyed at exit, so no exit-time ordering can reach a dead one).
//
//   class PlayerModel : public Singleton<PlayerModel> { ... };
//   PlayerModel::Instance()->...;
//
// A T with a private constructor befriends Singleton<T>. Tests replace the instance with
// InstallInstance or drop it with ResetInstance; StaticRegistry::ResetAll drops it too, and the
// next access creates a fresh one. Main thread only.

#include <memory>
#include <string>

#include "engine/core/TypeName.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

template <class T>
class Singleton {
 public:
  static T* Instance() {
    T*& instance = Slot();
    if (!instance) instance = new T();
    return instance;
  }

  // Takes ownership of `instance` (null drops the current one); the old instance is deleted.
  static void InstallInstance(std::unique_ptr<T> instance) {
    T*& slot = Slot();
    T* old = slot;
    slot = instance.release();
    delete old;
  }
  static void ResetInstance() { InstallInstance(nullptr); }
  static bool HasInstance() { return Slot() != nullptr; }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static T*& Slot() {
    static T* instance = [] {
      StaticRegistry::Register("Singleton<" + eng::TypeName<T>() + ">", [] { ResetInstance(); });
      return static_cast<T*>(nullptr);
    }();
    return instance;
  }
};

}  // namespace ropefall
