/*
 * Gives status effects their common ground: showing the object, finding the effect on a prefab,
 * and the fields that content can set.
 */
#include "battle/effects/BaseStatusEffect.h"

#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

BaseStatusEffect* BaseStatusEffect::ShowObj() {
  GameExtension::Show(GetGameObject());
  return this;
}

// The result belongs to the shared template, not to a carrier. It is null without a template or
// when the template has no such component.
BaseStatusEffect* BaseStatusEffect::Of(const eng::AssetRef<eng::Prefab>& effect) {
  eng::GameObject* templateObject = TemplateOf(effect);
  return templateObject ? templateObject->GetComponent<BaseStatusEffect>() : nullptr;
}

// `target`, `origin` and `_Amount` are left out: they describe one application and are set when
// the effect is laid.
void BaseStatusEffect::Reflect(eng::TypeBuilder<BaseStatusEffect>& t) {
  t.Field("Type", &BaseStatusEffect::Type);
  t.Field("particle", &BaseStatusEffect::particle);
  t.Field("ObjIcon", &BaseStatusEffect::ObjIcon);
  t.Field("txtAmount", &BaseStatusEffect::txtAmount);
}

ENG_REGISTER_TYPE(BaseStatusEffect);

}  // namespace ropefall
