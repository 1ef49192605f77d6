/*
 * Registers the bounce gate's speed as map data on top of the base gate's fields.
 */
#include "puzzle/gates/GateBounce.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void GateBounce::Reflect(eng::TypeBuilder<GateBounce>& t) {
  t.Base<BaseGateTriggerBall>();
  t.Field("bounceValue", &GateBounce::bounceValue);
}

ENG_REGISTER_TYPE(GateBounce);

}  // namespace ropefall
