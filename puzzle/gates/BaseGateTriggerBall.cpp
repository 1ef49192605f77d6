/*
 * Holds the state and looks the gate kinds share: the value, the cover, the text, the hit
 * animation and the stop of a moving gate. Init without arguments settles the value and passes it
 * to the virtual Init(value), which resets the gate for a puzzle. After that a ball's touch goes
 * through TouchedByBall.
 */
#include "puzzle/gates/BaseGateTriggerBall.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/render/TextRenderer.h"
#include "foundation/extension/GameExtension.h"
#include "puzzle/gates/GateCanMove.h"

namespace ropefall {

void BaseGateTriggerBall::Init() {
  int value = valueInit;
  // Range excludes its upper bound; the authored maximum is included.
  if (isRandomValue) value = eng::Platform::Get().GetRandom().Range(valueInitMin, valueInitMax + 1);
  // A virtual call, so a derived gate's own Init(value) runs here and calls back into the base
  // version below.
  Init(value);
}

void BaseGateTriggerBall::Init(int value) {
  CurrentValue = value;
  // Set before SetGateSecret, which reads this flag to choose what to show. It also covers again a
  // gate that was uncovered in the previous puzzle.
  IsInGateSecret = isGateSecret;
  SetValueText("x" + std::to_string(value));
  SetGateSecret();
  GameExtension::Show(GetGameObject());
}

void BaseGateTriggerBall::StopIfMoving() {
  GateCanMove* mover = gateCanMove.Get();
  if (isCanMove && mover && !mover->IsStop()) mover->Stop();
}

void BaseGateTriggerBall::UnlockSecret() {
  // Only the first touch switches the looks; later balls leave them alone.
  if (!IsInGateSecret) return;
  IsInGateSecret = false;
  SetGateSecret();
}

void BaseGateTriggerBall::SetGateSecret() {
  if (eng::GameObject* cover = showIfGateSecret.Get()) cover->SetActive(IsInGateSecret);
  for (const eng::Ref<eng::GameObject>& hidden : hideIfGateSecrets)
    if (eng::GameObject* go = hidden.Get()) go->SetActive(!IsInGateSecret);
}

void BaseGateTriggerBall::OnTriggerBall() {
  eng::ClipAnimation* anim = animationTrigger.Get();
  // Balls arriving in quick succession let the running clip finish instead of restarting it.
  if (anim && !anim->IsPlaying("ScaleEffectGate")) anim->Play();
}

void BaseGateTriggerBall::TouchedByBall() {
  UnlockSecret();
  OnTriggerBall();
  StopIfMoving();
}

// Tells which kinds have a meaningful number; the text itself is written by Init for every kind.
bool BaseGateTriggerBall::IsShowText() const {
  return gateType == GateType::ScaleGate || gateType == GateType::SubtractionGate ||
         gateType == GateType::LockGate;
}

void BaseGateTriggerBall::SetValueText(const std::string& text) {
  if (eng::TextRenderer* label = currentValueTxt.Get()) label->SetText(text);
}

void BaseGateTriggerBall::Reflect(eng::TypeBuilder<BaseGateTriggerBall>& t) {
  t.Field("id", &BaseGateTriggerBall::id);
  t.Field("gateType", &BaseGateTriggerBall::gateType);
  t.Field("isRandomValue", &BaseGateTriggerBall::isRandomValue);
  t.Field("valueInitMin", &BaseGateTriggerBall::valueInitMin);
  t.Field("valueInitMax", &BaseGateTriggerBall::valueInitMax);
  t.Field("valueInit", &BaseGateTriggerBall::valueInit);
  t.Field("isGateSecret", &BaseGateTriggerBall::isGateSecret);
  t.Field("showIfGateSecret", &BaseGateTriggerBall::showIfGateSecret);
  t.Field("hideIfGateSecrets", &BaseGateTriggerBall::hideIfGateSecrets);
  t.Field("currentValueTxt", &BaseGateTriggerBall::currentValueTxt);
  t.Field("animationTrigger", &BaseGateTriggerBall::animationTrigger);
  t.Field("isCanMove", &BaseGateTriggerBall::isCanMove);
  t.Field("gateCanMove", &BaseGateTriggerBall::gateCanMove);
}

ENG_REGISTER_ENUM(GateType, {{"ScaleGate", 0},
                             {"SubtractionGate", 1},
                             {"TeleGate", 2},
                             {"BounceGate", 3},
                             {"RandomGate", 4},
                             {"LockGate", 5}});
ENG_REGISTER_TYPE(BaseGateTriggerBall);

}  // namespace ropefall
