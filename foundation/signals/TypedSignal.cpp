/*
 * Keeps the warning for destroyed listeners outside the template, so all signal types share one
 * function.
 */
#include "foundation/signals/TypedSignal.h"

namespace ropefall::detail {

void ReportDeadListener(const std::string& typeName) {
  eng::Log::Warning("Signal", "a listener of " + typeName +
                                  " was destroyed without removing itself; it is dropped");
}

}  // namespace ropefall::detail
