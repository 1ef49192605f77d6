#pragma once
// A plain Box2D world that holds a twin of every body of the engine's world, made when the body
// appears there, so both worlds grow through the same history (a pour) and differ only in what
// the engine adds around Box2D. Each twin fixture carries Box2D's own category and mask bits for
// its layer, so pairs meet in the twin exactly when the engine's layer matrix lets them meet.
// Kinematic twins (the ropes' shapes) are given the engine's velocities before each step, as the
// engine gives its own. Header only: the physics and puzzle benchmarks share it, and a folder of
// bench sources would be a program.

#include <memory>
#include <unordered_map>

#include <box2d/box2d.h>

#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/FixtureTag.h"

namespace bench {

class RawTwin {
 public:
  static constexpr float kStep = 0.02f;

  explicit RawTwin(b2World& from)
      : _from(from), _raw(std::make_unique<b2World>(_from.GetGravity())) {
    _raw->SetContinuousPhysics(false);
    Catch();
  }
  b2World& World() { return *_raw; }

  // Twins for the bodies the engine made since the last call.
  void Catch() {
    for (b2Body* b = _from.GetBodyList(); b; b = b->GetNext())
      if (b->IsEnabled() && !_twins.count(b)) _twins.emplace(b, Copy(*b));
  }
  void Step(int velocity, int position) {
    for (auto& [ours, twin] : _twins)
      if (ours->GetType() == b2_kinematicBody) {
        twin->SetLinearVelocity(ours->GetLinearVelocity());
        twin->SetAngularVelocity(ours->GetAngularVelocity());
      }
    _raw->Step(kStep, velocity, position);
  }

 private:
  b2Body* Copy(b2Body& b) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearVelocity = b.GetLinearVelocity();
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.gravityScale = b.GetGravityScale();
    def.fixedRotation = b.IsFixedRotation();
    def.allowSleep = b.IsSleepingAllowed();
    b2Body* copy = _raw->CreateBody(&def);
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      if (const auto* tag =
              reinterpret_cast<const eng::detail::FixtureTag*>(f->GetUserData().pointer)) {
        fd.filter.categoryBits = static_cast<uint16>(1u << tag->layer);
        fd.filter.maskBits = 0;
        for (int other = 0; other < 16; ++other)
          if (!eng::Physics2D::GetIgnoreLayerCollision(tag->layer, other))
            fd.filter.maskBits = static_cast<uint16>(fd.filter.maskBits | (1u << other));
      }
      copy->CreateFixture(&fd);
    }
    if (b.GetType() == b2_dynamicBody) {
      b2MassData md;
      b.GetMassData(&md);
      copy->SetMassData(&md);
    }
    return copy;
  }

  b2World& _from;
  std::unique_ptr<b2World> _raw;
  std::unordered_map<b2Body*, b2Body*> _twins;
};

}  // namespace bench
