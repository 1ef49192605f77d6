#pragma once
// Plain models that ModelContainer creates and registers when it comes alive. None exists yet.
//
//   class ShopModel : public BaseModel<ShopModel> {
//    public:
//     void Execute() override { ... }   // runs once, right after registration
//   };
//   ROPEFALL_REGISTER_MODEL(ShopModel);  // in its .cpp, at namespace scope
//   ShopModel* shop = ShopModel::Instance();
//
// BaseModel<> (no argument) is the common base ModelContainer works with; BaseModel<T> keeps the
// registered instance of T. Main thread only.

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

class ISingletonRegister {
 public:
  virtual ~ISingletonRegister() = default;
  virtual void SetInstance(ISingletonRegister* instance) = 0;
};

class IExecuteOnStartModel {
 public:
  virtual ~IExecuteOnStartModel() = default;
  virtual void Execute() = 0;
};

template <class T = void>
class BaseModel;

template <>
class BaseModel<void> : public ISingletonRegister, public IExecuteOnStartModel {
 public:
  ~BaseModel() override = default;
};

template <class T>
class BaseModel : public BaseModel<void> {
 public:
  // The registered model; null (logged as an error) before registration.
  static T* Instance() {
    T* instance = Slot();
    if (!instance)
      eng::Log::Error("Null instance of " + eng::TypeName<T>() + " - InitDmg on start game");
    return instance;
  }

  // Registers `instance` when it is a T, otherwise clears the registration. The model is owned
  // by ModelContainer's list, not by this slot.
  void SetInstance(ISingletonRegister* instance) override { Slot() = dynamic_cast<T*>(instance); }

 private:
  static T*& Slot() {
    static T* slot = [] {
      StaticRegistry::Register("BaseModel<" + eng::TypeName<T>() + ">", [] { Slot() = nullptr; });
      return static_cast<T*>(nullptr);
    }();
    return slot;
  }
};

}  // namespace ropefall
