/*
 * Empties the stored callback before calling it, so the completion after an "Attack" event finds
 * nothing left to run.
 */
#include "battle/units/BaseSummonState.h"

#include "engine/content/Reflection.h"

namespace ropefall {

void BaseSummonState::OnExitState() {
  std::function<void()> callback = std::move(CallbackExitState);
  CallbackExitState = nullptr;
  if (callback) callback();
}

void BaseSummonState::Reflect(eng::TypeBuilder<BaseSummonState>& t) { t.Base<BaseState>(); }

ENG_REGISTER_TYPE(BaseSummonState);

}  // namespace ropefall
