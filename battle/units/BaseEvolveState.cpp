/*
 * Moves the stored exit callback out before running it, so a callback that sets a new one is not
 * overwritten.
 */
#include "battle/units/BaseEvolveState.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void BaseEvolveState::OnExitState() {
  std::function<void()> callback = std::move(CallbackExitState);
  CallbackExitState = nullptr;
  if (callback) callback();
}

void BaseEvolveState::Reflect(eng::TypeBuilder<BaseEvolveState>& t) { t.Base<BaseState>(); }

ENG_REGISTER_TYPE(BaseEvolveState);

}  // namespace ropefall
