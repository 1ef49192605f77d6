/*
 * Builds and caches one inactive instance of each map asset, keyed by the asset's address. Open
 * has to run first, because For builds under the holder and returns null for an unbuilt map
 * without it.
 */
#include "puzzle/controller/PuzzleMapTemplates.h"

#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "puzzle/maps/MapPuzzleInfo.h"

namespace ropefall {

void PuzzleMapTemplates::Open(eng::Transform* parent) {
  eng::GameObject* holder = eng::GameObject::Create("Map Templates", parent);
  holder->SetActive(false);
  _holder = holder;
}

MapPuzzleInfo* PuzzleMapTemplates::For(const std::shared_ptr<eng::Prefab>& map) {
  if (!map) return nullptr;
  if (auto it = _entries.find(map.get()); it != _entries.end()) {
    // The address alone proves nothing, since it can be reused: the weak pointer must still lead
    // to this same asset, and the built object must still exist.
    if (it->second.map.lock() == map && it->second.info) return it->second.info.Get();
    if (MapPuzzleInfo* stale = it->second.info.Get()) eng::Destroy(stale->GetGameObject());
    _entries.erase(it);
  }
  eng::GameObject* holder = _holder.Get();
  if (!holder) return nullptr;
  eng::GameObject* built = map->Instantiate(holder->GetTransform());
  MapPuzzleInfo* info = built ? built->GetComponent<MapPuzzleInfo>() : nullptr;
  if (!info) {
    eng::Log::Error("Puzzle", map->Label() + ": a puzzle map needs a MapPuzzleInfo at its root");
    if (built) eng::Destroy(built);
    return nullptr;
  }
  _entries[map.get()] = Entry{map, info};
  return info;
}

}  // namespace ropefall
