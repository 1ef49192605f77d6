#pragma once
// The templates the pool clones maps from: each map asset built once, inactive, under a holder
// of the controller's. A map asset that went away (its catalogue replaced) takes its template
// with it, and a new asset at the same address gets one of its own.

#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Prefab;
class Transform;
}  // namespace eng

namespace ropefall {

class MapPuzzleInfo;

class PuzzleMapTemplates {
 public:
  // Makes the inactive holder under `parent`.
  void Open(eng::Transform* parent);
  // The template of `map`, built on first use; null (logged) when the map has no MapPuzzleInfo
  // at its root or nothing could be built.
  MapPuzzleInfo* For(const std::shared_ptr<eng::Prefab>& map);

 private:
  struct Entry {
    std::weak_ptr<eng::Prefab> map;
    eng::Ref<MapPuzzleInfo> info;
  };
  eng::Ref<eng::GameObject> _holder;
  std::unordered_map<const eng::Prefab*, Entry> _entries;
};

}  // namespace ropefall
