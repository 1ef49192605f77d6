// Ropes as prefabs and maps write them.

#include <sstream>
#include <string>

#include "engine/content/EngineTypes.h"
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

template <class V>
std::string Text(V v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// A number field of the rope that content must keep within [lo, hi] (lo itself excluded when
// `aboveLo`).
template <class V>
void Ranged(TypeBuilder<Rope>& t, const char* name, V Rope::*member, V lo, V hi, bool aboveLo) {
  t.Property(
      name, [member](const Rope& r) { return r.*member; },
      [member, lo, hi, aboveLo](Rope& r, V v) -> std::string {
        if (!(aboveLo ? v > lo : v >= lo) || !(v <= hi))
          return std::string("must be ") + (aboveLo ? "greater than " : "at least ") + Text(lo) +
                 " and at most " + Text(hi);
        r.*member = v;
        return {};
      });
}

}  // namespace

void Rope::Reflect(TypeBuilder<Rope>& t) {
  t.Field("path", &Rope::path).MinCount(2);
  Ranged(t, "resolution", &Rope::resolution, 0.f, 100.f, true);
  Ranged(t, "thickness", &Rope::thickness, 0.f, 2.f, true);
  Ranged(t, "particleMass", &Rope::particleMass, 0.f, 1000.f, true);
  Ranged(t, "friction", &Rope::friction, 0.f, 10.f, false);
  Ranged(t, "damping", &Rope::damping, 0.f, 50.f, false);
  Ranged(t, "substeps", &Rope::substeps, 1, 32, false);
  Ranged(t, "iterations", &Rope::iterations, 1, 64, false);
  t.Field("pins", &Rope::pins);
  t.Property("stretchingScale", &Rope::StretchingScale, &Rope::SetStretchingScale);
}

namespace {

void RegisterRopeTypes() {
  RegisterType<RopePin>("RopePin");
  RegisterType<Rope>("Rope");
  RegisterType<RopeRenderer>("RopeRenderer", [](TypeBuilder<RopeRenderer>& t) {
    t.Base<Renderer>();
    t.Field("width", &RopeRenderer::width);
    t.Field("color", &RopeRenderer::color);
  });
}

}  // namespace
}  // namespace eng

ENG_ENGINE_TYPES(eng::RegisterRopeTypes);
