/*
 * Counts CurrentValue down by one for each TriggerBall call and hides the object at 0 or below.
 * ShowValue writes the label from CurrentValue, so it must run after each change to it.
 */
#include "puzzle/gates/GateSubtraction.h"

#include <string>

#include "engine/content/Reflection.h"
#include "foundation/extension/GameExtension.h"

namespace ropefall {

void GateSubtraction::Init(int value) {
  BaseGateTriggerBall::Init(value);
  ShowValue();
}

void GateSubtraction::TriggerBall() {
  CurrentValue -= 1;
  ShowValue();
  if (CurrentValue <= 0) GameExtension::Hide(GetGameObject());
}

void GateSubtraction::ShowValue() { SetValueText("-" + std::to_string(CurrentValue)); }

void GateSubtraction::Reflect(eng::TypeBuilder<GateSubtraction>& t) {
  t.Base<BaseGateTriggerBall>();
}

ENG_REGISTER_TYPE(GateSubtraction);

}  // namespace ropefall
