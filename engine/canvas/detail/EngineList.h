#pragma once
// Objects of one kind that the engine running them has enabled (canvases, event systems), in the
// order they were added. They leave in OnDisable, which every teardown runs, so no entry outlives
// its object; entries of another engine (a test's second one) are kept apart.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace eng::detail {

template <class T>
class EngineList {
 public:
  static void Add(T* object) {
    Remove(object);
    Entries().emplace_back(object, Engine::Current());
  }
  static void Remove(T* object) {
    std::erase_if(Entries(), [object](const auto& e) { return e.first == object; });
  }
  // The current engine's, in the order they were added.
  static std::vector<T*> OfCurrentEngine() {
    std::vector<T*> out;
    Engine* engine = Engine::Current();
    for (const auto& [object, owner] : Entries())
      if (owner == engine) out.push_back(object);
    return out;
  }

 private:
  static std::vector<std::pair<T*, Engine*>>& Entries() {
    static std::vector<std::pair<T*, Engine*>> entries;
    return entries;
  }
};

}  // namespace eng::detail
