#pragma once
// Returns its object to the pool `DeSpawnAfterTime` seconds of scaled time after each enabling.
// A pending return is dropped when the object is handed out again before it fires.

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace ropefall {

class AutoDeSpawn : public eng::Behaviour {
 public:
  float DeSpawnAfterTime = 2;

  AutoDeSpawn() = default;
  AutoDeSpawn(const AutoDeSpawn&) = default;

  void OnEnable() override;
  void DeSpawn();

  static void Reflect(eng::TypeBuilder<AutoDeSpawn>& t);
};

}  // namespace ropefall
