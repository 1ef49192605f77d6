#include "engine/canvas/detail/UiVersion.h"

#include <unordered_map>

#include "engine/canvas/detail/Hash.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng::detail {
namespace {

// Past this many roots marked, the table starts again and every canvas looks once more.
constexpr size_t kMaxRoots = 4096;

uint64_t g_version = 1;
uint64_t g_shared = 1;
// The version of the last change under each root, by the root's instance id.
std::unordered_map<uint64_t, uint64_t> g_roots;

}  // namespace

void MarkUiChanged() {
  ++g_version;
  g_shared = g_version;
}

void MarkUiChanged(const Component* where) {
  const GameObject* go = where ? where->GetGameObject() : nullptr;
  if (!go) {
    MarkUiChanged();
    return;
  }
  if (g_roots.size() >= kMaxRoots) {
    g_roots.clear();
    MarkUiChanged();
  }
  g_roots[TopAncestor(go)->InstanceId()] = ++g_version;
}

uint64_t UiVersion() { return g_version; }

uint64_t RootVersion(const GameObject* root) {
  auto it = root ? g_roots.find(root->InstanceId()) : g_roots.end();
  return Mix(g_shared, it != g_roots.end() ? it->second : 0);
}

const GameObject* TopAncestor(const GameObject* go) {
  while (go && go->ParentObject()) go = go->ParentObject();
  return go;
}

}  // namespace eng::detail
