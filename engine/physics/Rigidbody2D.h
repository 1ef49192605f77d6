#pragma once
// A simulated body. Colliders on its object and on child objects (down to the next body) are
// its shapes. In metres and degrees; the world steps it once per fixed step (0.02 s).
//
// Dynamic bodies are moved by the simulation: their transform is written after every step
// they moved in, and a parent's motion does not carry them. Setting their transform (position,
// local position, parent) teleports them at the next step, keeping their velocity. Kinematic
// bodies move by their velocity, or follow their transform: a transform moved by code or a
// tween is reached over the next step, so whatever rests on the body is carried along. Static
// bodies follow their transform by teleport.
//
// Deactivating the object (returning it to a pool) takes the body out of the world and ends its
// contacts; it comes back where its transform is, with the velocity it had.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Body;

namespace eng {

class Collider2D;
namespace detail {
class PhysicsWorld;
struct SyncMemo;
}  // namespace detail

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Behaviour {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);  // the settings and velocity; a clone gets its own body
  ~Rigidbody2D() override;

  BodyType2D BodyType() const { return _type; }
  void SetBodyType(BodyType2D type);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);  // wakes the body
  float AngularVelocity() const;    // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  // Dynamic bodies weigh this much whatever their colliders' densities; 0 takes the mass from
  // the densities instead.
  float Mass() const;
  void SetMass(float mass);
  float LinearDamping() const { return _linearDamping; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return _angularDamping; }
  void SetAngularDamping(float damping);
  bool FreezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);
  // Speed in metres per second the body never exceeds at the start of a step (0: no cap).
  // Balls run without continuous collision: a capped speed keeps them from tunnelling.
  float MaxSpeed() const { return _maxSpeed; }
  void SetMaxSpeed(float speed) { _maxSpeed = speed > 0 ? speed : 0; }
  bool SleepingAllowed() const { return _allowSleep; }
  void SetSleepingAllowed(bool allow);
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // Where the simulation has the body (world metres, degrees); the transform's pose when it is
  // not in the world.
  Vec2 Position() const;
  float Rotation() const;
  // Kinematic bodies: reach this pose over the next step (what rests on them is carried).
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // The colliders whose shapes this body carries now.
  const std::vector<Collider2D*>& AttachedColliders() const { return _colliders; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class detail::PhysicsWorld;

  b2Body* EnsureBody();
  void ApplySettings();
  void UpdateMass();
  void ReleaseBody();
  // Sync with the transform around a step (detail/PhysicsWorld.cpp).
  void PreStep(detail::SyncMemo& memo, float dt);
  // Kinematic bodies: velocities that reach the pose (radians) over the coming step, so what
  // rests on the body rides along; the step's end puts back the velocities it had.
  void DriveTo(Vec2 target, float angle, float dt);
  void PostStep(detail::SyncMemo& memo);
  void RecordWritten(const Transform& t);

  BodyType2D _type = BodyType2D::Dynamic;
  float _gravityScale = 1;
  float _mass = 1;
  float _linearDamping = 0;
  float _angularDamping = 0.05f;
  float _maxSpeed = 0;
  bool _freezeRotation = false;
  bool _allowSleep = true;
  // The velocity kept while the body is out of the world.
  Vec2 _velocity;
  float _angularVelocity = 0;

  b2Body* _body = nullptr;
  detail::PhysicsWorld* _world = nullptr;
  std::weak_ptr<detail::PhysicsWorld> _worldAlive;  // a disabled body outlives nothing it should
  size_t _worldIndex = SIZE_MAX;
  std::vector<Collider2D*> _colliders;

  // What the last sync wrote, to tell our own writes from code that moved the transform.
  Transform* _writtenParent = nullptr;
  Affine2D _writtenParentWorld;
  Vec3 _writtenLocalPosition;
  float _writtenLocalRotation = 0;
  bool _synced = false;
  bool _mustWrite = false;
  // Kinematic motion toward a target over one step.
  bool _driven = false;
  bool _hasMoveTarget = false;
  bool _hasMoveRotation = false;
  Vec2 _moveTarget;
  float _moveRotation = 0;
  Vec2 _driveSavedVelocity;
  float _driveSavedAngular = 0;
  Vec2 _driveTarget;
  float _driveTargetAngle = 0;
  Vec2 _worldScale{1, 1};
};

}  // namespace eng
