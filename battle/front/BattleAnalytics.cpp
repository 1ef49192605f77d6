/*
 * Writes each battle event as one log line and appends it to a list held in memory until the
 * registry's reset.
 */
#include "battle/front/BattleAnalytics.h"

#include "engine/core/Log.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace {
std::vector<BattleAnalytics::Event>& Events() {
  static std::vector<BattleAnalytics::Event> events = [] {
    // The reset is registered once, on first use, and empties the list in place, so references
    // from Sent stay valid.
    StaticRegistry::Register("BattleAnalytics", [] { Events().clear(); });
    return std::vector<BattleAnalytics::Event>();
  }();
  return events;
}
}  // namespace

void BattleAnalytics::LogEventsAPI(const std::string& eventId, const Params& params) {
  std::string line = eventId;
  // An event "win_wave" with the pair wave, 3 is logged as "win_wave wave=3".
  for (const auto& [key, value] : params) line += " " + key + "=" + value;
  eng::Log::Info("Analytics", line);
  Events().push_back({eventId, params});
}

const std::vector<BattleAnalytics::Event>& BattleAnalytics::Sent() { return Events(); }

}  // namespace ropefall
