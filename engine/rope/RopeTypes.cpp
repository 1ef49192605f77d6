// Ropes as prefabs and maps write them.

#include "engine/content/Reflection.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeRenderer.h"

namespace eng {

void RopePin::Reflect(TypeBuilder<RopePin>& t) {
  t.Field("particle", &RopePin::particle);
  t.Field("target", &RopePin::target);
  t.Field("offset", &RopePin::offset);
}

void Rope::Reflect(TypeBuilder<Rope>& t) {
  t.Field("path", &Rope::path).MinCount(2);
  t.Field("resolution", &Rope::resolution);
  t.Field("thickness", &Rope::thickness);
  t.Field("particleMass", &Rope::particleMass);
  t.Field("friction", &Rope::friction);
  t.Field("damping", &Rope::damping);
  t.Field("substeps", &Rope::substeps);
  t.Field("iterations", &Rope::iterations);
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

const bool kRegistered = (RegisterRopeTypes(), true);

}  // namespace
}  // namespace eng
