/*
 * Runs the part of component operations that does not depend on the component type.
 * StartComponentOp loads a prefab, and Finish then fetches the shared template or makes an
 * instance and records the outcome in the state the caller holds. Callbacks added by
 * WhenComponentOpDone sit on the same prefab handle, so they see a finished state. Templates live
 * in one process-wide table, shared with the synchronous TemplateOf.
 */
#include "foundation/content/ComponentReference.h"

#include <unordered_map>
#include <utility>

#include "engine/core/Transform.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall::detail {
namespace {

struct Templates {
  eng::Ref<eng::GameObject> root;
  std::unordered_map<std::string, eng::Ref<eng::GameObject>> byId;
};

Templates& SharedTemplates() {
  // The initialiser runs once, at first use, and registers the reset along with it. The reset
  // calls SharedTemplates again, which works only because it runs after this initialisation has
  // ended.
  static Templates templates = [] {
    StaticRegistry::Register("ComponentReference templates",
                             [] { SharedTemplates() = Templates{}; });
    return Templates{};
  }();
  return templates;
}

eng::GameObject* TemplateFor(const std::string& id, const eng::Prefab& prefab) {
  Templates& t = SharedTemplates();
  // Indexing adds an empty entry for a new id, which is filled below. A reference to a destroyed
  // object gives null, so a lost template or root is simply built again.
  if (eng::GameObject* built = t.byId[id].Get()) return built;
  eng::GameObject* root = t.root.Get();
  if (!root) {
    root = eng::GameObject::Create("ComponentReference Templates");
    // The root must be inactive before anything is built under it, or the template's components
    // would wake.
    root->SetActive(false);
    eng::DontDestroyOnLoad(root);
    t.root = root;
  }
  eng::GameObject* built = prefab.Instantiate(root->GetTransform());
  t.byId[id] = built;
  return built;
}

void Finish(ComponentOpState& state, const ComponentOpRequest& request,
            const eng::AssetHandle<eng::Prefab>& done) {
  state.done = true;
  const eng::Prefab* prefab = done.Succeeded() ? done.Get() : nullptr;
  eng::GameObject* object = nullptr;
  if (prefab) {
    switch (request.kind) {
      case ComponentOpKind::Load:
        object = TemplateFor(done.Id(), *prefab);
        break;
      case ComponentOpKind::InstantiateAt:
        // parentGiven tells "no parent wanted" from "parent destroyed while loading": both leave
        // request.parent null, but only the second skips the build and ends as a failure.
        if (!request.parentGiven || request.parent)
          object = prefab->Instantiate(request.position, request.rotation, request.parent.Get());
        break;
      case ComponentOpKind::InstantiateUnder:
        if (!request.parentGiven || request.parent) {
          object = prefab->Instantiate(request.parent.Get());
          if (object && request.worldSpace) {
            eng::Transform* tr = object->GetTransform();
            // The authored values are read as local and written back as world. Authored at (2, 0)
            // under an unrotated, unscaled parent at (10, 0), the object first stands at world
            // (12, 0) and ends at world (2, 0).
            const eng::Vec3 authoredPosition = tr->LocalPosition();
            const float authoredRotation = tr->LocalRotation();
            tr->SetPosition(authoredPosition);
            tr->SetRotation(authoredRotation);
          }
        }
        break;
    }
  }
  if (!object) {
    state.succeeded = false;
    state.error = kOperaResultNull;
    return;
  }
  // A Load result belongs to the shared template, so it is not recorded as an instance;
  // ReleaseComponentOp destroys whatever is recorded here.
  if (request.kind != ComponentOpKind::Load) state.instance = object;
  state.result = request.find ? request.find(*object) : nullptr;
  state.succeeded = true;
}

}  // namespace

std::shared_ptr<ComponentOpState> StartComponentOp(const std::string& id,
                                                   ComponentOpRequest request) {
  auto state = std::make_shared<ComponentOpState>();
  state->kind = request.kind;
  state->prefab = eng::AssetDatabase::Get().LoadAsync<eng::Prefab>(id);
  // Registered first, so it runs before any callback the caller adds.
  state->prefab.OnCompleted(
      [weak = std::weak_ptr<ComponentOpState>(state),
       request = std::move(request)](const eng::AssetHandle<eng::Prefab>& done) {
        // The state holds the handle, so a strong capture here could keep the two alive through
        // each other. With a weak one, an operation nobody holds any more builds nothing.
        if (auto live = weak.lock()) Finish(*live, request, done);
      });
  return state;
}

void WhenComponentOpDone(const std::shared_ptr<ComponentOpState>& state,
                         std::function<void()> callback) {
  // The template's handle orders the callbacks and defers late ones to the next frame.
  state->prefab.OnCompleted(
      [cb = std::move(callback)](const eng::AssetHandle<eng::Prefab>&) { cb(); });
}

void ReleaseComponentOp(const std::shared_ptr<ComponentOpState>& state) {
  if (!state) return;
  if (eng::GameObject* instance = state->instance.Get()) eng::Destroy(instance);
  state->instance.Reset();
  eng::AssetDatabase::Get().Release(state->prefab);
}

eng::GameObject* BuildTemplate(const std::string& id, const eng::Prefab& prefab) {
  return TemplateFor(id, prefab);
}

eng::GameObject* ComponentTemplate(const std::string& id) {
  auto& byId = SharedTemplates().byId;
  // Uses find so that asking about an unknown id adds no entry.
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second.Get();
}

}  // namespace ropefall::detail

namespace ropefall {

eng::GameObject* TemplateOf(const eng::AssetRef<eng::Prefab>& prefab) {
  if (prefab.Empty()) return nullptr;
  if (eng::GameObject* built = detail::ComponentTemplate(prefab.Id())) return built;
  const eng::Prefab* asset = prefab.Get();
  return asset ? detail::BuildTemplate(prefab.Id(), *asset) : nullptr;
}

}  // namespace ropefall
