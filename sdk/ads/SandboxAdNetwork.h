#pragma once
// The desktop and test stand-in for an ad network. Loads answer after the settings' load time
// (unscaled), failing or finding no ad at the settings' rates; a full-screen ad takes the ad
// screen (AdScreen), counts down its run time and stays until it is closed; a rewarded ad earns
// its reward when its count reaches zero; every impression pays the settings' revenue.
//
// Tests script outcomes, format by format, in the order the requests come:
//
//   net->QueueLoad(sdk::AdFormat::Rewarded, sdk::SandboxAdNetwork::LoadScript::NoFill);
//   net->QueueLoad(sdk::AdFormat::Rewarded, sdk::SandboxAdNetwork::LoadScript::Fill, 8.0f);  //
//   slow net->QueueShow(sdk::AdFormat::Rewarded, sdk::SandboxAdNetwork::ShowScript::ClosedEarly);
//
// Unscripted loads follow the rates (drawn from the network's own random source, seeded from
// its name, so game draws do not move); unscripted shows fail at the show-failure rate and
// otherwise wait for the player's close button. Main thread only.

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/Random.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdSandboxSettings.h"

namespace sdk {

class SandboxAdNetwork : public IAdNetwork {
 public:
  enum class LoadScript { Fill, NoFill, Error };
  enum class ShowScript {
    WaitForPlayer,  // stays until AdScreen::Close
    Earned,         // watched to its end, then closed
    ClosedEarly,    // closed halfway through its run
    FailedToShow,   // reports onDisplayFailed
  };

  static constexpr const char* kNoFillMessage = "No fill";
  static constexpr const char* kErrorMessage = "Network error";

  SandboxAdNetwork(std::string name, AdNetworkSettings settings);
  ~SandboxAdNetwork() override;

  const std::string& Name() const override { return _name; }
  void Initialize(std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return _initialized; }
  bool Serves(AdFormat format) const override { return _settings.Serves(format); }
  void Load(AdFormat format, const std::string& unitId, LoadDone done) override;
  bool IsReady(AdFormat format, const std::string& unitId) const override;
  bool Show(AdFormat format, const std::string& unitId, const std::string& placement,
            AdShowCallbacks callbacks) override;
  void Hide(AdFormat format, const std::string& unitId) override;
  void Destroy(AdFormat format, const std::string& unitId) override;

  // `seconds` replaces the settings' load time for that load.
  void QueueLoad(AdFormat format, LoadScript script, std::optional<float> seconds = {});
  void QueueShow(AdFormat format, ShowScript script);
  void SetDefaultShow(ShowScript script) { _defaultShow = script; }
  const AdNetworkSettings& Settings() const { return _settings; }
  void SetSettings(AdNetworkSettings settings) { _settings = std::move(settings); }

  int LoadRequests(AdFormat format) const { return _loadRequests[static_cast<int>(format)]; }
  int Shows(AdFormat format) const { return _shows[static_cast<int>(format)]; }
  // Loads asked for and not answered yet.
  int PendingLoads() const;
  // A banner or medium rectangle on the game's screen.
  bool IsVisible(AdFormat format, const std::string& unitId) const;

  struct State;

 private:
  struct LoadPlan {
    LoadScript script;
    std::optional<float> seconds;
  };

  LoadPlan NextLoad(AdFormat format);
  ShowScript NextShow(AdFormat format);
  AdRevenueInfo Revenue(AdFormat format, const std::string& unitId,
                        const std::string& placement) const;

  std::string _name;
  AdNetworkSettings _settings;
  std::shared_ptr<State> _state;
  eng::Random _random;
  std::array<std::deque<LoadPlan>, kAdFormatCount> _loadScripts;
  std::array<std::deque<ShowScript>, kAdFormatCount> _showScripts;
  std::array<int, kAdFormatCount> _loadRequests{};
  std::array<int, kAdFormatCount> _shows{};
  ShowScript _defaultShow = ShowScript::WaitForPlayer;
  bool _initialized = false;
};

}  // namespace sdk
