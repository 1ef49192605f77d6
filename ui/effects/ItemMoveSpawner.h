#pragma once
// Flying reward icons. A volley of `spawnCount` icons springs out of the spawner one every
// `timeBwSpawnItem` seconds (the first at once), each scatters within `maxRadius` (raised by
// `offsetY`) while growing from nothing, holds, then flies in a straight line to the target of
// its kind registered last (DestinationPoint), taking `baseMoveSpeedPerUnit` seconds per unit of
// the way. The spawner goes back to the pool 3 s after the wait that follows its last icon.
//
// A reward volley tells the counters of its currency (GameSignal.Currency): how many icons will
// come when it starts, each arrival, and the last arrival. Each kind of target tells its own
// currency: gold and coin points gold, gem points gems, experience points experience, token and
// card points tokens and upgrade cards; targets of other kinds tell none. A counted volley
// (icons showing a sprite, to a button) tells nothing, plays no sound and flies on unscaled time.

#include <string>

#include "engine/canvas/Image.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "ui/effects/DestinationPoint.h"

namespace ropefall {

enum class PlayerCurrencyType : int;

// The counter a kind of target feeds; false for kinds that feed none.
bool CurrencyOfDestination(DestinationType type, PlayerCurrencyType& currency);

// A generic icon whose image shows the volley's sprite.
class SetModelItemMove : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> model;
  void Init(const std::string& currentModel);
  static void Reflect(eng::TypeBuilder<SetModelItemMove>& t);
};

class ItemMoveSpawner : public eng::Behaviour {
 public:
  float offsetY = 0;
  float maxRadius = 60;
  float baseMoveSpeedPerUnit = 0.001f;
  float timeMoveStep1 = 0.3f;
  float timeBwSpawnItem = 0.05f;
  float timeDelayMove = 0.1f;
  int spawnCount = 10;

  ItemMoveSpawner() = default;
  ItemMoveSpawner(const ItemMoveSpawner& other)
      : eng::Behaviour(other),
        offsetY(other.offsetY),
        maxRadius(other.maxRadius),
        baseMoveSpeedPerUnit(other.baseMoveSpeedPerUnit),
        timeMoveStep1(other.timeMoveStep1),
        timeBwSpawnItem(other.timeBwSpawnItem),
        timeDelayMove(other.timeDelayMove),
        spawnCount(other.spawnCount) {}

  void SpawnItems(eng::GameObject* iconTemplate, DestinationType type);
  void SpawnItemsSetModel(SetModelItemMove* iconTemplate, const std::string& model,
                          DestinationType type);
  void SetSpawnCount(int count) { spawnCount = count; }

  DestinationType CurrentDestination() const { return _destinationType; }

  static void Reflect(eng::TypeBuilder<ItemMoveSpawner>& t);

 private:
  eng::Routine Emit(eng::Ref<eng::GameObject> iconTemplate, std::string model, bool counted);
  void EmitOne(eng::GameObject* iconTemplate, const std::string& model, eng::Vec3 destination,
               bool counted, bool isLast);

  DestinationType _destinationType = DestinationType::None;
};

}  // namespace ropefall
