#pragma once
// The Box2D world of one engine and everything that keeps it in step with the scene: bodies and
// colliders synced with their transforms around each step, contact pairs counted per collider
// pair, contact events queued during the step and dispatched after it. Created on first use and
// kept for as long as its engine (the engine's fixed-step hook owns it).
//
// One fixed step: pre-step stages (ropes) -> transforms into bodies -> Box2D step -> bodies
// into transforms -> contact events. Nothing of ours runs while Box2D is locked.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {
class Collider2D;
class Engine;
class GameObject;
class Rigidbody2D;
}  // namespace eng

namespace eng::detail {

struct FixtureTag;

// World poses of the parents met in one sync pass, each computed once.
struct SyncMemo {
  struct Entry {
    const Transform* transform = nullptr;
    Affine2D world;
    Affine2D inverse;
    float rotation = 0;
    Vec3 lossyScale{1, 1, 1};
  };
  const Entry& Get(const Transform* t);
  void Clear();

 private:
  std::vector<Entry> _entries;
  std::unordered_map<const Transform*, size_t> _index;
  size_t _last = SIZE_MAX;
};

class PhysicsWorld {
 public:
  // The current engine's world, created on first use.
  static PhysicsWorld& Get();
  // Null when the current engine has none yet.
  static PhysicsWorld* Find();
  // As Get, for what keeps Box2D objects of its own and must know whether the world still is.
  static std::shared_ptr<PhysicsWorld> Shared();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  b2World& World() { return *_world; }
  bool Locked() const { return _world->IsLocked(); }
  int64_t StepCount() const { return _steps; }
  // Seconds the last step spent inside Box2D, and in all (for the benchmark's breakdown).
  double LastBox2DSeconds() const { return _lastBox2D; }
  double LastStepSeconds() const { return _lastStep; }

  // --- settings
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;
  bool Collides(int layerA, int layerB) const;
  void SetCollides(int layerA, int layerB, bool collide);
  std::string layerNames[32];

  // --- members of the world
  void Add(Rigidbody2D* body);
  void Remove(Rigidbody2D* body);
  void Add(Collider2D* collider);
  void Remove(Collider2D* collider);
  uint32_t NextSerial() { return ++_serial; }

  // Runs at the start of every step, before transforms are synced (ropes). Owned by the world
  // until removed; must not outlive what it captures.
  using StageId = uint64_t;
  StageId AddPreStep(std::function<void(float dt)> stage);
  void RemovePreStep(StageId id);

  // One fixed step of `dt` seconds (the engine's hook calls it with 0.02).
  void Step(float dt);
  // Pushes moved transforms into the world now, as a step would (queries do not).
  void SyncTransforms();

  // Wakes whatever touches the fixture, so it does not hang in the air when the fixture goes.
  static void WakeTouching(b2Fixture* fixture);
  // While set, pairs of this collider that stop touching because its fixtures are made anew are
  // kept for one step, and end only when the new fixtures do not touch again.
  void SetRebuilding(const Collider2D* collider) { _rebuilding = collider; }
  bool Touching(const Collider2D& a, const Collider2D& b) const;

  // Box2D's callbacks (called by the listener inside the step or inside fixture removal).
  void BeginContact(b2Contact* contact);
  void EndContact(b2Contact* contact);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;

  size_t PendingEvents() const { return _queue.size(); }
  // Colliders in the order they were first enabled.
  static uint32_t Serial(const Collider2D& collider);

 private:
  explicit PhysicsWorld(Engine* engine);

  struct Episode {
    Ref<Collider2D> a, b;
    Ref<GameObject> bodyObjectA, bodyObjectB;  // the bodies' objects when not the colliders'
    std::string tagA, tagB;
    uint64_t key = 0;
    int count = 0;
    bool trigger = false;
    bool silent = false;  // neither side listens: no events
    bool reportedA = false, reportedB = false;
    bool lingering = false;
    bool open = false;  // counted in _pairs
  };
  enum class EventType : uint8_t { Enter, Exit };
  struct Event {
    uint32_t episode = 0;
    EventType type = EventType::Enter;
    int pointCount = 0;
    Vec2 point, normal, relativeVelocity;  // as seen from side A
  };

  template <class T>
  static void AddMember(std::vector<T*>& list, T* item);
  template <class T>
  static void RemoveMember(std::vector<T*>& list, T* item);
  uint32_t NewEpisode();
  void EndEpisode(uint32_t index);
  void FreeEpisode(uint32_t index);
  void Dispatch();
  void DeliverEnter(const Event& ev);
  void DeliverExit(const Event& ev);
  void SettleLingering();
  void PreSync(float dt, bool drive);
  void PostSync();

  Engine* _engine;
  std::unique_ptr<b2World> _world;
  std::unique_ptr<b2ContactListener> _listener;
  std::unique_ptr<b2ContactFilter> _filter;
  uint32_t _collides[32];
  uint32_t _serial = 0;
  int64_t _steps = 0;
  double _lastBox2D = 0;
  double _lastStep = 0;

  std::vector<Rigidbody2D*> _bodies;
  std::vector<Collider2D*> _colliders;
  struct Stage {
    StageId id;
    std::shared_ptr<std::function<void(float)>> fn;
  };
  std::vector<Stage> _stages;
  StageId _nextStage = 1;
  SyncMemo _memo;

  std::unordered_map<uint64_t, uint32_t> _pairs;  // collider pair -> open episode
  std::vector<Episode> _episodes;
  std::vector<uint32_t> _freeEpisodes;
  std::vector<uint32_t> _lingering;
  std::vector<Event> _queue;
  const Collider2D* _rebuilding = nullptr;
  bool _dispatching = false;
};

// The tag of a fixture of ours; null for one that is not.
FixtureTag* TagOf(const b2Fixture* fixture);

}  // namespace eng::detail
