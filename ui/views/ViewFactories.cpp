#include "ui/views/ViewFactories.h"

#include <deque>
#include <utility>

#include "engine/core/Log.h"
#include "ui/views/UIBaseView.h"

namespace ropefall {

namespace {
// A deque keeps the entries where they are, so pointers handed out stay good.
std::deque<ViewFactory>& Factories() {
  static std::deque<ViewFactory> factories;
  return factories;
}
}  // namespace

UIBaseView* ViewFactory::Make(const eng::GameObject& templateObject, eng::Transform* parent) const {
  if (!find || !find(templateObject)) return nullptr;
  eng::GameObject* instance = eng::Instantiate(&templateObject, parent);
  // Named as its template, so paths and log lines name the view and not a copy.
  if (instance) instance->SetName(templateObject.Name());
  UIBaseView* view = instance ? find(*instance) : nullptr;
  if (!view && instance) eng::Destroy(instance);
  return view;
}

void ViewFactories::Add(ViewFactory factory) {
  for (const ViewFactory& f : Factories()) {
    if (f.kind == factory.kind && f.name == factory.name) {
      eng::Log::Error("UI", "view class \"" + factory.name + "\" registered twice");
      return;
    }
  }
  Factories().push_back(std::move(factory));
}

const ViewFactory* ViewFactories::Find(ViewKind kind, std::string_view name) {
  for (const ViewFactory& f : Factories())
    if (f.kind == kind && f.name == name) return &f;
  return nullptr;
}

std::vector<const ViewFactory*> ViewFactories::All(ViewKind kind) {
  std::vector<const ViewFactory*> out;
  for (const ViewFactory& f : Factories())
    if (f.kind == kind) out.push_back(&f);
  return out;
}

}  // namespace ropefall
