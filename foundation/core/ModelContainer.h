#pragma once
// When its object is created, creates every registered model in registration order, registers
// it (SetInstance with itself) and runs its Execute. The registration list is static and in
// declaration order within a file; ROPEFALL_REGISTER_MODEL adds to it.
//
// A model's constructor, SetInstance or Execute that throws ends the pass (logged as an error);
// the models registered before stay registered. The created models live as long as the process
// (or until StaticRegistry::ResetAll). Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "foundation/core/BaseModel.h"

namespace ropefall {

class ModelContainer : public eng::Behaviour {
 public:
  using Factory = std::function<std::unique_ptr<BaseModel<>>()>;

  void Awake() override;

  // Registrations made before any engine exists (static initialisers) are permanent; those made
  // while an engine runs (a test's own models) are dropped by StaticRegistry::ResetAll.
  static bool RegisterModel(std::string name, Factory factory);
  template <class T>
  static bool RegisterModel(std::string name) {
    return RegisterModel(std::move(name), [] { return std::unique_ptr<BaseModel<>>(new T()); });
  }
  static std::vector<std::string> RegisteredModels();
  // The models created so far, in creation order.
  static size_t CreatedModelCount();

  static void Reflect(eng::TypeBuilder<ModelContainer>& t);
};

}  // namespace ropefall

#define ROPEFALL_MODEL_CONCAT_INNER(a, b) a##b
#define ROPEFALL_MODEL_CONCAT(a, b) ROPEFALL_MODEL_CONCAT_INNER(a, b)
#define ROPEFALL_REGISTER_MODEL(T)                                       \
  static const bool ROPEFALL_MODEL_CONCAT(kModelRegistered_, __LINE__) = \
      ::ropefall::ModelContainer::RegisterModel<T>(#T)
