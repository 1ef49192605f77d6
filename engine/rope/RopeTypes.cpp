// Ropes as prefabs and maps write them.

#include <string>

#include "engine/content/EngineTypes.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Reflection.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeRenderer.h"

namespace eng {

void RopePin::Reflect(TypeBuilder<RopePin>& t) {
  t.Field("particle", &RopePin::particle);
  t.Field("target", &RopePin::target);
  t.Field("offset", &RopePin::offset);
}

namespace {

// A number field of the rope that content must keep within `range`, worded as the JSON reader
// words its own ranges.
template <class V>
void Ranged(TypeBuilder<Rope>& t, const char* name, V Rope::*member, NumberRange range) {
  // The lambdas capture the member pointer and the range by value, so they stay valid after this
  // call returns.
  t.Property(
      name, [member](const Rope& r) { return r.*member; },
      [member, range](Rope& r, V v) -> std::string {
        // A refused value returns the message before the write, so the rope keeps its old one; an
        // empty string means accepted. The cast lets int and float members share one range type.
        if (!range.Contains(static_cast<double>(v))) return "must be " + range.Describe();
        r.*member = v;
        return {};
      });
}

}  // namespace

void Rope::Reflect(TypeBuilder<Rope>& t) {
  t.Field("path", &Rope::path).MinCount(2);
  // These ranges are checked only when a value comes in through the property; code that writes the
  // members directly bypasses them.
  Ranged(t, "resolution", &Rope::resolution, NumberRange::AboveUpTo(0, 100));
  Ranged(t, "thickness", &Rope::thickness, NumberRange::AboveUpTo(0, 2));
  Ranged(t, "particleMass", &Rope::particleMass, NumberRange::AboveUpTo(0, 1000));
  Ranged(t, "friction", &Rope::friction, NumberRange::Between(0, 10));
  Ranged(t, "damping", &Rope::damping, NumberRange::Between(0, 50));
  Ranged(t, "substeps", &Rope::substeps, NumberRange::Between(1, 32));
  Ranged(t, "iterations", &Rope::iterations, NumberRange::Between(1, 64));
  t.Field("pins", &Rope::pins);
  // Goes through the getter and setter instead of Ranged, which would write a member directly and
  // skip SetStretchingScale.
  t.Property("stretchingScale", &Rope::StretchingScale, [](Rope& r, float v) -> std::string {
    constexpr NumberRange kScale = NumberRange::AboveUpTo(0, 100);
    if (!kScale.Contains(v)) return "must be " + kScale.Describe();
    r.SetStretchingScale(v);
    return {};
  });
}

namespace {

void RegisterRopeTypes() {
  RegisterType<RopePin>("RopePin");
  RegisterType<Rope>("Rope");
  // RopeRenderer declares no Reflect of its own, so its fields are described here.
  RegisterType<RopeRenderer>("RopeRenderer", [](TypeBuilder<RopeRenderer>& t) {
    t.Base<Renderer>();
    t.Field("width", &RopeRenderer::width);
    t.Field("color", &RopeRenderer::color);
  });
}

}  // namespace
}  // namespace eng

ENG_ENGINE_TYPES(eng::RegisterRopeTypes);
