#pragma once
// Base of the colliders: the shapes of the nearest Rigidbody2D at or above its object, or of a
// static body of its own when there is none. Its object's tag and layer are the collider's;
// the layer collision matrix (Physics2D) decides which layers meet. Scaling the object scales
// the shapes; moving a collider without a body (or on a static or kinematic body) moves it in
// the world at the next step.
//
// A trigger reports overlaps (OnTriggerEnter2D/Exit2D) and pushes nothing. Switching between
// trigger and solid makes the collider anew: its contacts end at once and the next step reports
// fresh enters. Changing a shape (a radius, a path) keeps its contacts: nothing exits and
// enters again because of it.
//
// Shapes that cannot be made (a zero radius, a path that folds onto itself) are left out with
// one warning naming the object; nothing throws.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/FixtureTag.h"

class b2Body;
class b2Fixture;

namespace eng {

class Rigidbody2D;
class PhysicsMaterial2D;
namespace detail {
class PhysicsWorld;
class ShapeList;
struct SyncMemo;
}  // namespace detail

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  Vec2 Offset() const { return _offset; }
  void SetOffset(Vec2 offset);

  float Friction() const { return _friction; }
  void SetFriction(float friction);
  float Bounciness() const { return _bounciness; }
  void SetBounciness(float bounciness);
  float Density() const { return _density; }
  void SetDensity(float density);
  // Takes the material's friction and bounciness (a copy: later changes to it do not reach).
  void SetMaterial(const PhysicsMaterial2D& material);
  // The asset id of the material given last; empty when none was.
  const std::string& MaterialId() const { return _materialId; }

  // The body this collider belongs to now; null when it has a static body of its own or is not
  // in the world.
  Rigidbody2D* AttachedRigidbody() const { return _rigidbody; }
  bool InWorld() const { return _inWorld; }
  int ShapeCount() const { return static_cast<int>(_fixtures.size()); }
  // World-space box around the shapes (empty when not in the world).
  Rect Bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // True while the two touch, as of the last step or shape change.
  bool IsTouching(const Collider2D& other) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D& other);

  // Adds this collider's shapes, its local space mapped into its body's by `toBody`.
  virtual void BuildShapes(const Affine2D& toBody, detail::ShapeList& out) const = 0;
  // Subclasses call this when a field that shapes the collider changed.
  void ShapeChanged();

 private:
  friend class detail::PhysicsWorld;
  friend class Rigidbody2D;

  void Attach();
  void Detach();
  void Rebuild(bool keepContacts, const Affine2D* toBody = nullptr);
  Affine2D ToBody(const Affine2D* bodyScale) const;
  void PreStep(detail::SyncMemo& memo);
  bool BodyStillNearest() const;
  void ApplyMaterial();
  bool HasReceivers();
  void WarnOnce(const std::string& what) const;

  bool _isTrigger = false;
  Vec2 _offset;
  float _friction = 0.4f;
  float _bounciness = 0;
  float _density = 1;
  std::string _materialId;

  detail::PhysicsWorld* _world = nullptr;
  Rigidbody2D* _rigidbody = nullptr;
  b2Body* _body = nullptr;     // the body the fixtures are on
  b2Body* _ownBody = nullptr;  // a static body of its own when there is no Rigidbody2D
  std::vector<b2Fixture*> _fixtures;
  bool _inWorld = false;
  uint32_t _serial = 0;
  size_t _worldIndex = SIZE_MAX;
  detail::FixtureTag _tag;
  // What the shapes were last built from.
  Affine2D _builtToBody;
  // The pose of our own static body.
  Vec2 _ownPosition;
  float _ownRotation = 0;
  // Receivers on our object and on the body's object, looked up again when they gain or lose
  // components.
  int _receiverScanCounts[2] = {-1, -1};
  bool _hasReceivers = false;
  mutable bool _warned = false;
};

}  // namespace eng
