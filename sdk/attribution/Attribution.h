#pragma once
// The attribution service, as the game asks for it: named events and ad-revenue records. A
// SandboxAttribution stands in on desktop and in tests.
//
//   sdk::Attribution::Get().LogEvent("af_purchase", sdk::TextMap{{"af_revenue", "0.99"}});
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// Text keys to text values, in the order given.
using TextMap = std::vector<std::pair<std::string, std::string>>;

// The attribution service's kinds of ad network that report revenue.
enum class MediationNetwork { SandboxDirect, SandboxMediation, Custom };
const char* MediationNetworkName(MediationNetwork network);

struct AdRevenueRecord {
  std::string monetizationNetwork;
  MediationNetwork mediationNetwork = MediationNetwork::Custom;
  double eventRevenue = 0;
  std::string revenueCurrency;
  TextMap additionalParameters;
};

class IAttribution {
 public:
  virtual ~IAttribution() = default;
  virtual void SetDebug(bool debug) = 0;
  // The developer key is a secret: it is never logged or shown.
  virtual void Initialize(const std::string& devKey, const std::string& appId) = 0;
  virtual void Start() = 0;
  // `values` empty: an event without values.
  virtual void LogEvent(const std::string& name, const std::optional<TextMap>& values) = 0;
  virtual void LogAdRevenue(const AdRevenueRecord& record) = 0;
};

class Attribution {
 public:
  // The installed service; a fresh SandboxAttribution until one is installed.
  static IAttribution& Get();
  // Takes ownership; null puts a fresh SandboxAttribution in place.
  static void Install(std::unique_ptr<IAttribution> attribution);
};

}  // namespace sdk
