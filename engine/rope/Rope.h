#pragma once
// A rope: a chain of particles held together by distance constraints and solved by position
// (several sub-steps a fixed step), pinned to objects, simulated in the local space of its own
// object (the map it belongs to carries it). Its ordered structural elements join neighbouring
// particles; balls rest on them through thin kinematic shapes that follow the particles every
// step, and push back on the rope (a load sags it). Tearing an element and rebuilding the
// constraints separates the pieces, and what rested on the torn part falls.
//
// Authored as data (prefabs, maps):
//   { "type": "Rope", "path": [[-2, 0], [2, 0]], "resolution": 10,
//     "pins": [ { "particle": 0, "target": "PinLeft" }, { "particle": -1, "target": "PinRight" } ]
//     }
// The fields are read when the rope is enabled and whenever it is reset to whole: an enabled
// rope (a map taken from the pool) always starts whole.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/detail/FixtureTag.h"

class b2Body;

namespace eng::detail {
class PhysicsWorld;
}

namespace eng {

// Holds one particle where an object is (its position plus `offset` in its local space), or,
// without a target, where the path put it in the rope's space.
struct RopePin {
  int particle = 0;  // negative counts from the end: -1 is the last particle
  Ref<GameObject> target;
  Vec2 offset;
  static void Reflect(TypeBuilder<RopePin>& t);
};

struct RopeElement {
  int particle1 = 0;
  int particle2 = 0;
};

class Rope : public Behaviour {
 public:
  // --- authoring (read at enable and reset)
  std::vector<Vec2> path{{-1, 0}, {1, 0}};  // in the object's local space
  float resolution = 10;                    // particles per unit of path length
  float thickness = 0.1f;                   // of the shapes balls rest on
  float particleMass = 0.2f;
  float friction = 0.4f;
  float damping = 0.5f;  // share of velocity lost per second
  int substeps = 4;
  int iterations = 6;  // constraint passes per sub-step
  std::vector<RopePin> pins;

  static void Reflect(TypeBuilder<Rope>& t);

  Rope();
  Rope(const Rope& other);
  ~Rope() override;

  // Rest lengths are the path's times this (1: as authored; more sags more).
  float StretchingScale() const { return _stretchingScale; }
  void SetStretchingScale(float scale);

  int ParticleCount() const { return static_cast<int>(_position.size()); }
  Vec2 ParticleLocalPosition(int index) const;
  Vec2 ParticlePosition(int index) const;  // world
  // Every particle's world position, in order.
  void ParticlePositions(std::vector<Vec2>& out) const;
  Vec2 ParticleVelocity(int index) const;  // local units per second

  // The whole elements in order. Indices stay valid until RebuildConstraints.
  const std::vector<RopeElement>& Elements() const { return _elements; }
  // Marks an element torn (true when it was whole); the rope separates there once the
  // constraints are rebuilt, here or at the start of the next step.
  bool Tear(int elementIndex);
  bool TornPending() const { return _tornPending; }
  // Drops the torn elements, their constraints and their shapes, and wakes what rested on them.
  void RebuildConstraints();
  // Back to the authored rope: all elements whole, particles on the path, at rest.
  void ResetToWhole();
  int TornCount() const { return static_cast<int>(_blueprint.size() - _elements.size()); }

  // Ranges of particles joined by whole elements, for drawing: {first, last} each.
  std::vector<std::pair<int, int>> Pieces() const;

  // Called at the start of every simulation step of this rope, with the step and sub-step
  // durations. A listener may tear elements there (a swipe waiting for the step). The listener
  // is owned by the rope until removed; it must not outlive what it captures.
  using StepListener = std::function<void(float step, float substep)>;
  uint64_t AddStepStartListener(StepListener listener);
  void RemoveStepStartListener(uint64_t id);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Build();
  void FindAnchors();
  void Step(float dt);
  void ApplyLoads();
  void Solve(float dt);
  void UpdateShapes(float dt, bool teleport);
  void CreateShape(size_t element);
  void DestroyShape(size_t element);
  void DestroyShapes();
  int PinnedParticle(const RopePin& pin) const;

  float _stretchingScale = 1;
  std::vector<Vec2> _position;  // rope-local
  std::vector<Vec2> _velocity;
  std::vector<Vec2> _predicted;
  std::vector<float> _invMass;  // of the particle with the load it carries
  std::vector<float> _load;     // mass resting on each particle, smoothed over steps
  std::vector<int> _pinOf;      // per particle: index into pins, or -1
  std::vector<Vec2> _restPosition;
  struct Element {
    RopeElement e;
    float rest = 0;
    bool torn = false;
    size_t blueprint = 0;  // index into _blueprint and _tags
    b2Body* body = nullptr;
    float halfLength = 0;
  };
  std::vector<RopeElement> _blueprint;  // every element of the whole rope
  std::vector<RopeElement> _elements;   // the whole ones, in order
  std::vector<Element> _live;           // parallel to _elements
  // Per blueprint element; the shapes point into it, so it is never resized while they exist.
  std::vector<detail::FixtureTag> _tags;
  // Rest length along the rope up to each particle, and the pinned particles each particle
  // hangs from (those in its piece): a particle never gets farther from them than the rope
  // between allows, however few passes the solver makes.
  std::vector<float> _arc;
  std::vector<std::vector<int>> _anchorsOf;  // per piece
  std::vector<int> _pieceOf;                 // per particle, -1 when in no piece
  bool _tornPending = false;
  bool _built = false;
  bool _active = false;
  struct Listener {
    uint64_t id;
    std::shared_ptr<StepListener> fn;
  };
  std::vector<Listener> _listeners;
  uint64_t _nextListener = 1;
  // The world the shapes and the stage are in; it may go first when its engine does.
  std::weak_ptr<detail::PhysicsWorld> _world;
  uint64_t _stage = 0;
  bool _hasStage = false;
};

}  // namespace eng
