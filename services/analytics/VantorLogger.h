#pragma once
// The purchase-log hook: it records nothing, and nothing calls it yet.

#include <string>

namespace ropefall {

class VantorLogger {
 public:
  VantorLogger() = delete;
  static void LogInAppPurchase(const std::string& /*productId*/) {}
};

}  // namespace ropefall
