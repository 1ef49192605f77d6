/*
 * Resolves gateOut to the exit's transform afresh on each call, so callers must expect null
 * whenever the reference is empty.
 */
#include "puzzle/gates/GateTele.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace ropefall {

eng::Transform* GateTele::TrsGateOut() const {
  GateTele* out = gateOut.Get();
  return out ? out->GetTransform() : nullptr;
}

void GateTele::Reflect(eng::TypeBuilder<GateTele>& t) {
  t.Base<BaseGateTriggerBall>();
  t.Field("gateOut", &GateTele::gateOut);
}

ENG_REGISTER_TYPE(GateTele);

}  // namespace ropefall
