/*
 * Keeps one Box2D body in step with an object's transform. Settings live in the component's own
 * fields and are pushed to the body when there is one, so setters also work before it exists.
 * EnsureBody makes the body on first need, disabling only takes it out of the simulation, and
 * ReleaseBody ends it. Around a step, PreStep carries transform changes into the body and PostStep
 * writes the simulated pose back; the pose saved by RecordWritten tells the two apart. Box2D works
 * in radians, the public interface in degrees.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/Bounds.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {
namespace {

b2BodyType ToB2(BodyType2D t) {
  switch (t) {
    case BodyType2D::Kinematic:
      return b2_kinematicBody;
    case BodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// Brings an angle into -pi..pi by whole turns, so the difference of two angles becomes the shorter
// way round: 3.5 becomes about -2.78.
float WrapRadians(float a) {
  while (a > math::kPi) a -= 2 * math::kPi;
  while (a < -math::kPi) a += 2 * math::kPi;
  return a;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// The velocities come through the getters, so copying a live body takes what the simulation has
// now. The body pointer and sync state stay at their defaults.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour(other),
      _type(other._type),
      _gravityScale(other._gravityScale),
      _mass(other._mass),
      _linearDamping(other._linearDamping),
      _angularDamping(other._angularDamping),
      _maxSpeed(other._maxSpeed),
      _freezeRotation(other._freezeRotation),
      _allowSleep(other._allowSleep),
      _velocity(other.Velocity()),
      _angularVelocity(other.AngularVelocity()) {}

Rigidbody2D::~Rigidbody2D() { ReleaseBody(); }

b2Body* Rigidbody2D::EnsureBody() {
  if (_body) return _body;
  auto world = detail::PhysicsWorld::Shared();
  // The raw pointer is for use, the weak one tells whether the world still exists. A shared
  // pointer here would keep the world alive past its engine.
  _world = world.get();
  _worldAlive = world;
  Transform* t = GetTransform();
  b2BodyDef def;
  def.type = ToB2(_type);
  Vec3 p = t->Position();
  def.position = detail::SafePoint(p.x, p.y);
  def.angle = detail::SafeAngle(t->Rotation() * math::kDeg2Rad);
  def.linearVelocity = detail::SafeVelocity(_velocity.x, _velocity.y);
  def.angularVelocity = detail::SafeSpin(_angularVelocity * math::kDeg2Rad);
  def.enabled = false;
  _body = _world->World().CreateBody(&def);
  ApplySettings();
  return _body;
}

// Does nothing without a body, so OnDestroy and the destructor can both call it. The world's
// destructor calls it too: the weak pointer has expired by then, so the body is left for the Box2D
// world's own teardown.
void Rigidbody2D::ReleaseBody() {
  if (!_body) return;
  // Colliders still on it move to whatever carries them next (or leave the world).
  for (Collider2D* c : std::vector<Collider2D*>(_colliders)) c->Detach();
  _colliders.clear();
  // A world that went first (with its engine) took the body with it.
  if (_world && !_worldAlive.expired()) {
    _world->Remove(this);
    _world->World().DestroyBody(_body);
  }
  _body = nullptr;
  _world = nullptr;
}

void Rigidbody2D::ApplySettings() {
  if (!_body) return;
  _body->SetGravityScale(_gravityScale);
  _body->SetLinearDamping(_linearDamping);
  _body->SetAngularDamping(_angularDamping);
  // Changing this flag makes Box2D recompute the mass from the shapes and drop the one set by
  // UpdateMass, so SetFreezeRotation calls UpdateMass afterwards.
  _body->SetFixedRotation(_freezeRotation);
  _body->SetSleepingAllowed(_allowSleep);
}

// Starts from the mass Box2D derives from the shapes' densities and replaces it unless _mass is 0.
// It must run again after a change of body type, which resets the mass.
void Rigidbody2D::UpdateMass() {
  if (!_body || _body->GetType() != b2_dynamicBody) return;
  _body->ResetMassData();
  if (_mass <= 0) return;
  b2MassData md;
  _body->GetMassData(&md);
  // Keep the shapes' centre and spread their inertia over the asked-for mass.
  float factor = md.mass > 0 ? _mass / md.mass : 1;
  // Inertia scales with mass: shapes of mass 4 and inertia 2 with _mass 1 give a factor of 0.25
  // and an inertia of 0.5.
  md.I = md.mass > 0 ? md.I * factor : 0;
  md.mass = _mass;
  // Without any inertia, torque could not turn the body, so a small one is filled in: 0.01 for a
  // mass of 2.
  if (md.I <= 0 && !_freezeRotation) md.I = 0.5f * _mass * 0.01f;
  _body->SetMassData(&md);
}

void Rigidbody2D::OnEnable() {
  EnsureBody();
  Transform* t = GetTransform();
  Vec3 p = t->Position();
  _body->SetTransform(detail::SafePoint(p.x, p.y),
                      detail::SafeAngle(t->Rotation() * math::kDeg2Rad));
  _body->SetEnabled(true);
  _body->SetAwake(true);
  _world->Add(this);
  // Makes the next PreStep place the body at its transform; a kinematic one would otherwise be
  // driven there from the pose it was last synced at.
  _synced = false;
  // Colliders below that another body or a body of their own carried now belong to this one.
  for (Collider2D* c : GetComponentsInChildren<Collider2D>()) {
    if (!c->_inWorld || c->_rigidbody == this) continue;
    Rigidbody2D* nearest = nullptr;
    for (GameObject* go = c->GetGameObject(); go && !nearest; go = go->ParentObject())
      if (auto* rb = go->GetComponent<Rigidbody2D>(); rb && rb->Enabled()) nearest = rb;
    if (nearest == this) {
      c->Detach();
      c->Attach();
    }
  }
  // Last, since the shapes' mass depends on the colliders attached above.
  UpdateMass();
}

void Rigidbody2D::OnDisable() {
  if (!_body) return;
  // Stored while the body can still be read; they seed a new body in EnsureBody if this one is
  // released before the next enable.
  _velocity = Velocity();
  _angularVelocity = AngularVelocity();
  for (Collider2D* c : std::vector<Collider2D*>(_colliders)) {
    c->Detach();
    // Only the body went: its colliders carry on with the next body above, or their own.
    if (c->IsActiveAndEnabled()) c->Attach();
  }
  _colliders.clear();
  _body->SetEnabled(false);
  if (_world) _world->Remove(this);
}

void Rigidbody2D::OnDestroy() { ReleaseBody(); }

void Rigidbody2D::SetBodyType(BodyType2D type) {
  _type = type;
  if (_body) {
    _body->SetType(ToB2(type));
    UpdateMass();
  }
}

Vec2 Rigidbody2D::Velocity() const {
  if (!_body) return _velocity;
  b2Vec2 v = _body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Finite(v)) return;
  _velocity = v;
  if (_body) {
    _body->SetLinearVelocity(detail::SafeVelocity(v.x, v.y));
    // Box2D itself wakes a body only for a nonzero velocity; this also wakes a sleeping one that
    // is given zero.
    if (_body->IsEnabled() && _type != BodyType2D::Static) _body->SetAwake(true);
  }
}

float Rigidbody2D::AngularVelocity() const {
  return _body ? _body->GetAngularVelocity() * math::kRad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  _angularVelocity = degreesPerSecond;
  if (_body) _body->SetAngularVelocity(detail::SafeSpin(degreesPerSecond * math::kDeg2Rad));
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  _gravityScale = scale;
  ApplySettings();
}

float Rigidbody2D::Mass() const {
  if (_body && _body->GetType() == b2_dynamicBody) return _body->GetMass();
  return _mass;
}

void Rigidbody2D::SetMass(float mass) {
  _mass = std::isfinite(mass) && mass > 0 ? mass : 0;
  UpdateMass();
}

void Rigidbody2D::SetLinearDamping(float damping) {
  _linearDamping = std::isfinite(damping) && damping > 0 ? damping : 0;
  ApplySettings();
}

void Rigidbody2D::SetAngularDamping(float damping) {
  _angularDamping = std::isfinite(damping) && damping > 0 ? damping : 0;
  ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  _freezeRotation = freeze;
  ApplySettings();
  UpdateMass();
}

void Rigidbody2D::SetSleepingAllowed(bool allow) {
  _allowSleep = allow;
  ApplySettings();
}

bool Rigidbody2D::IsSleeping() const { return !_body || !_body->IsEnabled() || !_body->IsAwake(); }
void Rigidbody2D::Sleep() {
  if (_body) _body->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
  if (_body && _body->IsEnabled()) _body->SetAwake(true);
}

Vec2 Rigidbody2D::Position() const {
  if (_body && _body->IsEnabled()) return {_body->GetPosition().x, _body->GetPosition().y};
  return GetTransform()->Position().XY();
}

float Rigidbody2D::Rotation() const {
  if (_body && _body->IsEnabled()) return _body->GetAngle() * math::kRad2Deg;
  return GetTransform()->Rotation();
}

// Only notes the target. The next PreStep uses it for a kinematic body and discards it for other
// types; a later call before then replaces it.
void Rigidbody2D::MovePosition(Vec2 position) {
  if (!Finite(position)) return;
  _moveTarget = position;
  _hasMoveTarget = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  _moveRotation = degrees;
  _hasMoveRotation = true;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!_body || !_body->IsEnabled() || !Finite(force)) return;
  if (mode == ForceMode2D::Impulse)
    _body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else
    _body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!_body || !_body->IsEnabled() || !std::isfinite(torque)) return;
  if (mode == ForceMode2D::Impulse)
    _body->ApplyAngularImpulse(torque, true);
  else
    _body->ApplyTorque(torque, true);
}

// --- sync with the transform ------------------------------------------------------------------

void Rigidbody2D::RecordWritten(const Transform& t) {
  _writtenParent = t.Parent();
  _writtenLocalPosition = t.LocalPosition();
  _writtenLocalRotation = t.LocalRotation();
  _synced = true;
}

// Velocity is distance over time: 0.1 m in a step of 0.02 s gives 5 m/s. The turn goes the short
// way, so from 170 to -170 degrees it is +20, not -340. The body's own velocities are saved first,
// and PostStep must follow to restore them, or the drive speed would stay as the body's own.
void Rigidbody2D::DriveTo(Vec2 target, float angle, float dt) {
  b2Vec2 v = _body->GetLinearVelocity();
  _driveSavedVelocity = {v.x, v.y};
  _driveSavedAngular = _body->GetAngularVelocity();
  b2Vec2 here = _body->GetPosition();
  _body->SetLinearVelocity(
      detail::SafeVelocity((target.x - here.x) / dt, (target.y - here.y) / dt));
  _body->SetAngularVelocity(detail::SafeSpin(WrapRadians(angle - _body->GetAngle()) / dt));
  _driveTarget = target;
  _driveTargetAngle = angle;
  _driven = true;
}

void Rigidbody2D::PreStep(detail::SyncMemo& memo, float dt) {
  if (!_body) return;
  Transform& t = *GetTransform();
  Transform* parent = t.Parent();
  const auto& p = memo.Get(parent);
  _worldScale = {t.LocalScale().x * p.lossyScale.x, t.LocalScale().y * p.lossyScale.y};
  // Exact comparison works because RecordWritten stored the very values the transform held, so
  // rounding alone cannot look like a move.
  const bool moved = !_synced || parent != _writtenParent ||
                     !(t.LocalPosition() == _writtenLocalPosition) ||
                     t.LocalRotation() != _writtenLocalRotation;
  if (moved) {
    const b2Vec2 safe =
        detail::SafePoint(p.world.Apply(t.LocalPosition()).x, p.world.Apply(t.LocalPosition()).y);
    const Vec2 world{safe.x, safe.y};
    const float angle = detail::SafeAngle((p.rotation + t.LocalRotation()) * math::kDeg2Rad);
    if (_type == BodyType2D::Kinematic && _synced && dt > 0) {
      DriveTo(world, angle, dt);
    } else {
      _body->SetTransform(safe, angle);
      if (_type == BodyType2D::Dynamic) _body->SetAwake(true);
    }
    _writtenParentWorld = p.world;
    RecordWritten(t);
  } else if (parent &&
             !(p.world.a == _writtenParentWorld.a && p.world.b == _writtenParentWorld.b &&
               p.world.c == _writtenParentWorld.c && p.world.d == _writtenParentWorld.d &&
               p.world.tx == _writtenParentWorld.tx && p.world.ty == _writtenParentWorld.ty)) {
    if (_type == BodyType2D::Dynamic) {
      _mustWrite = true;  // the parent moved: the body stays, its local pose follows
    } else {
      // Static and kinematic bodies go with their parent.
      _synced = false;
      // Recurses once at most: with _synced cleared the inner call takes the moved branch, which
      // teleports the body to its new place. It also handles any move target, hence the return.
      PreStep(memo, dt);
      return;
    }
  }
  // A changed transform has already set _driven and wins over a move target. If only one of
  // position and angle has a target, the other keeps the body's current value.
  if (_type == BodyType2D::Kinematic && !_driven && (_hasMoveTarget || _hasMoveRotation) &&
      dt > 0) {
    const b2Vec2 to =
        _hasMoveTarget ? detail::SafePoint(_moveTarget.x, _moveTarget.y) : _body->GetPosition();
    const float angle =
        _hasMoveRotation ? detail::SafeAngle(_moveRotation * math::kDeg2Rad) : _body->GetAngle();
    DriveTo({to.x, to.y}, angle, dt);
  }
  // Cleared even when unused, so a target lasts for one step.
  _hasMoveTarget = _hasMoveRotation = false;
  if (_maxSpeed > 0 && _type == BodyType2D::Dynamic) {
    b2Vec2 v = _body->GetLinearVelocity();
    float speed2 = v.LengthSquared();
    // Comparing squares avoids a root for slow bodies. With a cap of 10, a velocity of (12, 16)
    // has speed 20 and is halved to (6, 8), keeping its direction.
    if (speed2 > _maxSpeed * _maxSpeed)
      _body->SetLinearVelocity((_maxSpeed / std::sqrt(speed2)) * v);
  }
}

void Rigidbody2D::PostStep(detail::SyncMemo& memo) {
  if (!_body || _type == BodyType2D::Static) return;
  // Put exactly on the target, since rounding or the velocity clamp may have left the body short
  // of it, then given back the velocities DriveTo saved.
  if (_driven) {
    _body->SetTransform({_driveTarget.x, _driveTarget.y}, _driveTargetAngle);
    _body->SetLinearVelocity({_driveSavedVelocity.x, _driveSavedVelocity.y});
    _body->SetAngularVelocity(_driveSavedAngular);
    _driven = false;
  } else if (!_body->IsAwake() && !_mustWrite) {
    // A sleeping body has not moved, so its transform still holds, unless PreStep asked for a
    // write because the parent moved.
    return;
  }
  _mustWrite = false;
  Transform& t = *GetTransform();
  Transform* parent = t.Parent();
  const auto& p = memo.Get(parent);
  b2Vec2 pos = _body->GetPosition();
  // Takes the world pose into the parent's space and keeps the transform's z. A body at 90 degrees
  // under a parent at 30 gets a local rotation of 60.
  Vec3 local = p.inverse.Apply(Vec3(pos.x, pos.y, 0));
  t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
  t.SetLocalRotation(_body->GetAngle() * math::kRad2Deg - p.rotation);
  _writtenParentWorld = p.world;
  RecordWritten(t);
  // Children of a moved body are parents other bodies may be under.
  if (GetGameObject()->ChildCount() > 0) memo.Clear();
}

}  // namespace eng
