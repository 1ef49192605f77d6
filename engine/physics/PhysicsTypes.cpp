// Physics components and assets as prefabs, scenes and data files write them, registered with
// the other engine folders' types.

#include <cmath>

#include "engine/content/AssetRef.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

bool Finite(float v) { return std::isfinite(v); }

// The outline of a polygon, edge or chain collider: at least `min` finite points.
template <class C>
void Points(TypeBuilder<C>& t, size_t min) {
  // The setter returns a message when it refuses the list and an empty string when it takes it.
  // min is captured by value, so the lambda does not depend on this call's parameter after Points
  // returns.
  t.Property("points", &C::Points, [min](C& c, const std::vector<Vec2>& in) -> std::string {
    if (in.size() < min) return "needs at least " + std::to_string(min) + " points";
    // Every point is checked before SetPoints runs, so a list with one bad point leaves the
    // collider's outline as it was.
    for (Vec2 p : in)
      if (!Finite(p.x) || !Finite(p.y)) return "every point must be finite";
    c.SetPoints(in);
    return {};
  });
}

void RegisterPhysicsTypes() {
  RegisterType<PhysicsMaterial2D>("PhysicsMaterial2D");
  RegisterType<LayerPair2D>("LayerPair2D");
  RegisterType<PhysicsSettings2D>("PhysicsSettings2D");
  RegisterEnum<BodyType2D>({{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});

  RegisterType<Rigidbody2D>("Rigidbody2D", [](TypeBuilder<Rigidbody2D>& t) {
    // These bind straight to the body's own setters, which decide what to do with an out-of-range
    // value.
    t.Property("bodyType", &Rigidbody2D::BodyType, &Rigidbody2D::SetBodyType);
    t.Property("mass", &Rigidbody2D::Mass, &Rigidbody2D::SetMass);
    t.Property("gravityScale", &Rigidbody2D::GravityScale, &Rigidbody2D::SetGravityScale);
    t.Property("linearDamping", &Rigidbody2D::LinearDamping, &Rigidbody2D::SetLinearDamping);
    t.Property("angularDamping", &Rigidbody2D::AngularDamping, &Rigidbody2D::SetAngularDamping);
    t.Property("freezeRotation", &Rigidbody2D::FreezeRotation, &Rigidbody2D::SetFreezeRotation);
    t.Property("maxSpeed", &Rigidbody2D::MaxSpeed, &Rigidbody2D::SetMaxSpeed);
    t.Property("sleepingAllowed", &Rigidbody2D::SleepingAllowed, &Rigidbody2D::SetSleepingAllowed);
    t.Property("velocity", &Rigidbody2D::Velocity, &Rigidbody2D::SetVelocity);
  });

  // The material comes first, so friction or bounciness written beside it override it.
  RegisterType<Collider2D>("Collider2D", [](TypeBuilder<Collider2D>& t) {
    t.Property(
        "material", [](const Collider2D& c) { return AssetRef<PhysicsMaterial2D>(c.MaterialId()); },
        [](Collider2D& c, AssetRef<PhysicsMaterial2D> ref) {
          // When the reference yields no material, the collider keeps the friction and bounciness
          // it already has.
          if (const PhysicsMaterial2D* m = ref.Get()) c.SetMaterial(*m);
        });
    t.Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger);
    t.Property("offset", &Collider2D::Offset, &Collider2D::SetOffset);
    t.Property("friction", &Collider2D::Friction, &Collider2D::SetFriction);
    t.Property("bounciness", &Collider2D::Bounciness, &Collider2D::SetBounciness);
    t.Property("density", &Collider2D::Density, &Collider2D::SetDensity);
  });

  RegisterType<CircleCollider2D>("CircleCollider2D", [](TypeBuilder<CircleCollider2D>& t) {
    // Brings in the properties registered for Collider2D above, so each concrete type lists only
    // what it adds.
    t.Base<Collider2D>();
    t.Property("radius", &CircleCollider2D::Radius,
               [](CircleCollider2D& c, float r) -> std::string {
                 // Stricter than SetRadius, which would quietly turn -1 into 0. Here the author of
                 // the data gets a message and the collider keeps its old radius. NaN needs the
                 // Finite test, because r <= 0 is false for it.
                 if (!Finite(r) || r <= 0) return "must be greater than 0";
                 c.SetRadius(r);
                 return {};
               });
  });

  RegisterType<BoxCollider2D>("BoxCollider2D", [](TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>();
    t.Property("size", &BoxCollider2D::Size, [](BoxCollider2D& c, Vec2 s) -> std::string {
      // One bad side refuses the whole size: (2, 0) is reported and not applied, although SetSize
      // itself would accept it.
      if (!Finite(s.x) || !Finite(s.y) || s.x <= 0 || s.y <= 0)
        return "both sides must be greater than 0";
      c.SetSize(s);
      return {};
    });
    // Bound to the setter without a message: a negative radius becomes 0 there, which means no
    // rounding and is a valid value, unlike a zero size.
    t.Property("edgeRadius", &BoxCollider2D::EdgeRadius, &BoxCollider2D::SetEdgeRadius);
  });

  RegisterType<PolygonCollider2D>("PolygonCollider2D", [](TypeBuilder<PolygonCollider2D>& t) {
    t.Base<Collider2D>();
    // Three points are the fewest that can enclose an area; the edge and chain types below need
    // only two, enough for one segment.
    Points(t, 3);
  });

  RegisterType<EdgeCollider2D>("EdgeCollider2D", [](TypeBuilder<EdgeCollider2D>& t) {
    t.Base<Collider2D>();
    Points(t, 2);
    t.Property("edgeRadius", &EdgeCollider2D::EdgeRadius, &EdgeCollider2D::SetEdgeRadius);
  });

  RegisterType<ChainCollider2D>("ChainCollider2D", [](TypeBuilder<ChainCollider2D>& t) {
    t.Base<Collider2D>();
    Points(t, 2);
    // The loop flag and the points are separate properties, and each setter calls ShapeChanged, so
    // a change to either one is noticed whichever is written first.
    t.Property("loop", &ChainCollider2D::Loop, &ChainCollider2D::SetLoop);
    t.Property("edgeRadius", &ChainCollider2D::EdgeRadius, &ChainCollider2D::SetEdgeRadius);
  });
}

}  // namespace
}  // namespace eng

// Nothing else here calls RegisterPhysicsTypes, and its unnamed namespace hides it from other
// source files, so this line is what passes it on. The macro stands outside eng, hence the
// qualified name.
ENG_ENGINE_TYPES(eng::RegisterPhysicsTypes);
