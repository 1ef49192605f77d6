/*
 * Registrations pile up in a process-wide list, and Awake turns each one into a live model: the
 * factory creates it, the list takes ownership, SetInstance publishes it and Execute runs last.
 * The list is created on first use, so static initialisers can register before anything else is
 * set up.
 */
#include "foundation/core/ModelContainer.h"

#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {
namespace {

struct Registration {
  std::string name;
  ModelContainer::Factory factory;
  bool permanent = false;
};

struct Models {
  std::vector<Registration> registrations;
  std::vector<std::unique_ptr<BaseModel<>>> created;
};

// Never destroyed: models may be registered by static initialisers in any order.
Models& TheModels() {
  static Models* models = [] {
    auto* m = new Models;
    StaticRegistry::Register("ModelContainer", [m] {
      std::erase_if(m->registrations, [](const Registration& r) { return !r.permanent; });
      m->created.clear();
    });
    return m;
  }();
  return *models;
}

}  // namespace

bool ModelContainer::RegisterModel(std::string name, Factory factory) {
  if (!factory) return false;
  TheModels().registrations.push_back(
      {std::move(name), std::move(factory), eng::Engine::Current() == nullptr});
  return true;
}

std::vector<std::string> ModelContainer::RegisteredModels() {
  std::vector<std::string> names;
  for (const Registration& r : TheModels().registrations) names.push_back(r.name);
  return names;
}

size_t ModelContainer::CreatedModelCount() { return TheModels().created.size(); }

void ModelContainer::Awake() {
  Models& models = TheModels();
  // Iterating the live list would break when push_back reallocates it. A model registered during
  // the pass is not created in this pass.
  const std::vector<Registration> registrations =
      models.registrations;  // a model may register another
  for (const Registration& r : registrations) {
    // An exception must not leave this engine callback: it ends the pass instead.
    const bool created = eng::Guarded("ModelContainer", "creating " + r.name, [&] {
      std::unique_ptr<BaseModel<>> model = r.factory();
      // A factory that returns null skips only its own entry; the pass goes on.
      if (!model) return;
      BaseModel<>* raw = model.get();
      // Ownership comes before SetInstance, so the published pointer stays valid even if Execute
      // throws: that model remains created and registered.
      models.created.push_back(std::move(model));
      raw->SetInstance(raw);
      raw->Execute();
    });
    if (!created) return;
  }
}

void ModelContainer::Reflect(eng::TypeBuilder<ModelContainer>&) {}

ENG_REGISTER_TYPE(ModelContainer);

}  // namespace ropefall
