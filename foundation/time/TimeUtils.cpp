/*
 * Creates the session calendar on first use and hands out the same one until it is reset. A reset
 * destroys it, so references taken earlier must not be used afterwards.
 */
#include "foundation/time/TimeUtils.h"

#include <memory>

#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace {
std::unique_ptr<ropefall::GameTime>& Calendar() {
  static std::unique_ptr<ropefall::GameTime> calendar = [] {
    StaticRegistry::Register("TimeUtils.GameTime", [] { Calendar().reset(); });
    return std::unique_ptr<ropefall::GameTime>();
  }();
  return calendar;
}
}  // namespace

ropefall::GameTime& TimeUtils::GameTime() {
  auto& calendar = Calendar();
  if (!calendar) {
    auto made = std::make_unique<ropefall::GameTime>();
    made->Init(DateTime::Now());
    // Stored only after Init, so the holder is empty or fully loaded.
    calendar = std::move(made);
  }
  return *calendar;
}

void TimeUtils::Reset() { Calendar().reset(); }

}  // namespace ropefall
