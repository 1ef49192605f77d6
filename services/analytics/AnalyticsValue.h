#pragma once
// One parameter value of an analytics event, sent as its text: numbers as their decimal text
// (floats as the game's default float text), booleans as "True" and "False", texts as they are.
// A null value is left out of the event.
//
//   AnalyticsService::LogEventsAPI("reward_ads_success", {{"where", where}, {"chap", chapter +
//   1}});

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ropefall {

class AnalyticsValue {
 public:
  AnalyticsValue(std::nullptr_t) {}
  AnalyticsValue(const char* text);
  AnalyticsValue(std::string text) : _null(false), _text(std::move(text)) {}
  AnalyticsValue(std::string_view text) : _null(false), _text(text) {}
  AnalyticsValue(bool value) : _null(false), _text(value ? "True" : "False") {}
  AnalyticsValue(float value);
  AnalyticsValue(double value);
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
  AnalyticsValue(I value) : _null(false), _text(std::to_string(value)) {}

  bool IsNull() const { return _null; }
  const std::string& Text() const { return _text; }

 private:
  bool _null = true;
  std::string _text;
};

// Keys to values in the order given (the order the event's parameters are sent in).
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace ropefall
