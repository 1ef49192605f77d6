// The physics data assets: their fields and the checks that need more than one field's type.

#include <cmath>
#include <set>

#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsSettings2D.h"

#include "engine/content/Reflection.h"

namespace eng {

void PhysicsMaterial2D::Reflect(TypeBuilder<PhysicsMaterial2D>& t) {
  t.Field("friction", &PhysicsMaterial2D::friction);
  t.Field("bounciness", &PhysicsMaterial2D::bounciness);
}

void PhysicsMaterial2D::OnLoaded(std::vector<std::string>& problems) {
  // The isfinite test is needed for NaN, for which friction < 0 is false. Problems are collected,
  // not returned at the first, so one load can report both fields.
  if (!std::isfinite(friction) || friction < 0) problems.push_back("friction: must be at least 0");
  if (!std::isfinite(bounciness) || bounciness < 0 || bounciness > 1)
    problems.push_back("bounciness: must be from 0 to 1");
}

void LayerPair2D::Reflect(TypeBuilder<LayerPair2D>& t) {
  t.Field("a", &LayerPair2D::a).Required();
  t.Field("b", &LayerPair2D::b).Required();
}

void PhysicsSettings2D::Reflect(TypeBuilder<PhysicsSettings2D>& t) {
  t.Field("gravity", &PhysicsSettings2D::gravity);
  t.Field("velocityIterations", &PhysicsSettings2D::velocityIterations);
  t.Field("positionIterations", &PhysicsSettings2D::positionIterations);
  t.Field("queriesHitTriggers", &PhysicsSettings2D::queriesHitTriggers);
  // Only the lower limit is set here; the limit of 32 and the checks on names are in OnLoaded.
  t.Field("layers", &PhysicsSettings2D::layers).MinCount(1);
  t.Field("ignore", &PhysicsSettings2D::ignore);
}

int PhysicsSettings2D::LayerIndex(const std::string& name) const {
  // The position in the list is the layer number: in {"Default", "Ball"}, "Ball" gives 1. The
  // first match wins.
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

void PhysicsSettings2D::OnLoaded(std::vector<std::string>& problems) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || gravity.Length() > 1000)
    problems.push_back("gravity: must be finite and at most 1000 long");
  // The same range that Physics2D::SetIterations clamps to, so counts that pass here are applied
  // unchanged.
  if (velocityIterations < 1 || velocityIterations > 100)
    problems.push_back("velocityIterations: must be from 1 to 100");
  if (positionIterations < 1 || positionIterations > 100)
    problems.push_back("positionIterations: must be from 1 to 100");
  if (layers.size() > 32) problems.push_back("layers: at most 32 layers");
  std::set<std::string> seen;
  for (size_t i = 0; i < layers.size(); ++i) {
    const std::string at = "layers[" + std::to_string(i) + "]: ";
    if (layers[i].empty())
      problems.push_back(at + "a layer needs a name");
    else if (!seen.insert(layers[i]).second)
      problems.push_back(at + "\"" + layers[i] + "\" is named twice");
  }
  for (size_t i = 0; i < ignore.size(); ++i) {
    // Looping over pointers lets the message tell the two fields apart by address, even when both
    // hold the same text.
    for (const std::string* name : {&ignore[i].a, &ignore[i].b})
      if (LayerIndex(*name) < 0)
        problems.push_back("ignore[" + std::to_string(i) + "]." +
                           (name == &ignore[i].a ? "a" : "b") + ": no layer is named \"" + *name +
                           "\"");
  }
}

}  // namespace eng
