#pragma once
// Where the battle sends its analytics events ("start_wave", "win_wave") until the analytics
// service is part of the game; each parameter goes as the text of its key and value, in order.
// The events are logged and kept in memory for tests.

#include <string>
#include <utility>
#include <vector>

namespace ropefall {

class BattleAnalytics {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  struct Event {
    std::string id;
    Params params;
  };

  static void LogEventsAPI(const std::string& eventId, const Params& params);
  // Every event sent since the last reset (tests).
  static const std::vector<Event>& Sent();
};

}  // namespace ropefall
