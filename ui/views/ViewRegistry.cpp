/*
 * Turns a class name into a live view and hands it to the caller's `show`. Request checks the
 * factory and then the catalogue load, and either goes on at once or waits for the load to
 * complete. Both ways end in InstanceOf, which returns the instance already listed in `_views` or
 * makes one and lists it. On a failure the reason is logged and `show` is not called.
 */
#include "ui/views/ViewRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/views/UIBaseView.h"

namespace ropefall {

UIBaseView* ViewRegistry::Registered(const std::string& typeName) const {
  for (const auto& [name, view] : _views)
    if (name == typeName) return view.Get();
  return nullptr;
}

std::string ViewRegistry::NameOf(const UIBaseView* view) const {
  // The null check matters: without it a null `view` would match an entry whose reference reads
  // null.
  for (const auto& [name, v] : _views)
    if (view && v.Get() == view) return name;
  return {};
}

UIBaseView* ViewRegistry::InstanceOf(const std::string& typeName, const ViewFactory& factory,
                                     const ComponentOperation<UIBaseView>& load,
                                     eng::Transform* holder) {
  // Checked again here because, without `oneRequestPerLoad`, several requests can wait on the same
  // load; the first makes the instance and the rest show that one.
  if (UIBaseView* ins = Registered(typeName)) return ins;
  UIBaseView* templ = load.Result();
  if (!load.Succeeded() || !templ) {
    eng::Log::Error("UI", std::string(KindName()) + " " + typeName +
                              ": its template could not be loaded (" +
                              (load.Error().empty() ? "no view on it" : load.Error()) + ")");
    return nullptr;
  }
  UIBaseView* ins = factory.Make(*templ->GetGameObject(), holder);
  if (!ins) {
    eng::Log::Error(
        "UI", std::string(KindName()) + " " + typeName + ": its template carries no " + typeName);
    return nullptr;
  }
  _views.emplace_back(typeName, ins);
  return ins;
}

void ViewRegistry::Request(const std::string& typeName, const ComponentOperation<UIBaseView>* load,
                           eng::Transform* holder, std::function<void(UIBaseView*)> show,
                           bool oneRequestPerLoad) {
  const ViewFactory* factory = ViewFactories::Find(_kind, typeName);
  if (!factory) {
    eng::Log::Warning("UI", "not built: " + typeName);
    return;
  }
  if (!load) {
    eng::Log::Error("UI", std::string(KindName()) + " " + typeName + " has no catalogue entry");
    return;
  }
  eng::Ref<eng::Transform> parent = holder;
  if (load->IsDone()) {
    if (UIBaseView* ins = InstanceOf(typeName, *factory, *load, parent.Get())) show(ins);
    return;
  }
  // `insert` reports false for a name already in the set, so only the first waiting request goes
  // on. Names stay in the set, which does no harm later: a finished load returns above.
  if (oneRequestPerLoad && !_requestLoaded.insert(typeName).second) return;
  load->OnCompleted([this, typeName, factory, parent,
                     show = std::move(show)](const ComponentOperation<UIBaseView>& done) {
    if (UIBaseView* ins = InstanceOf(typeName, *factory, done, parent.Get())) show(ins);
  });
}

}  // namespace ropefall
