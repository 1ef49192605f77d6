#include "battle/effects/BaseStatusEffect.h"

#include "engine/content/Reflection.h"
#include "engine/render/TextRenderer.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

BaseStatusEffect* BaseStatusEffect::ShowObj() {
  GameExtension::Show(GetGameObject());
  return this;
}

void BaseStatusEffect::Reflect(eng::TypeBuilder<BaseStatusEffect>& t) {
  t.Field("Type", &BaseStatusEffect::Type);
  t.Field("particle", &BaseStatusEffect::particle);
  t.Field("ObjIcon", &BaseStatusEffect::ObjIcon);
  t.Field("txtAmount", &BaseStatusEffect::txtAmount);
}

ENG_REGISTER_TYPE(BaseStatusEffect);

}  // namespace ropefall
