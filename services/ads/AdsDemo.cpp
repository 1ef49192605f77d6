#include "services/ads/AdsDemo.h"

#include <string>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsRules.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "AdsDemo";
}

const std::array<AdsDemo::ButtonSpec, 6>& AdsDemo::Buttons() {
  static const std::array<ButtonSpec, 6> buttons{{
      {Action::ShowRewardedVideo, "Show Rewarded Video", 0.10f, 0.15f, 0.80f, 0.08f},
      {Action::LoadInterstitial, "Load Interstitial", 0.10f, 0.25f, 0.35f, 0.08f},
      {Action::ShowInterstitial, "Show Interstitial", 0.55f, 0.25f, 0.35f, 0.08f},
      {Action::LoadBanner, "Load Banner", 0.10f, 0.35f, 0.35f, 0.08f},
      {Action::DestroyBanner, "Destroy Banner", 0.55f, 0.35f, 0.35f, 0.08f},
      {Action::ShowAOA, "Show AOA", 0.55f, 0.45f, 0.35f, 0.08f},
  }};
  return buttons;
}

int AdsDemo::FontSize(int screenWidth) {
  return static_cast<int>(static_cast<float>(screenWidth) * 0.035f);
}

void AdsDemo::Press(Action action) {
  for (const ButtonSpec& b : Buttons())
    if (b.action == action) eng::Log::Info(kTag, std::string("Pressed ") + b.label);
  switch (action) {
    case Action::ShowRewardedVideo:
      AdsRules::Instance()->ShowRewardedVideo(
          [](bool earned) {
            eng::Log::Info(kTag, std::string("Rewarded video callback: ") +
                                     (earned ? "earned" : "not earned"));
          },
          "");
      break;
    case Action::LoadInterstitial:
      break;
    case Action::ShowInterstitial:
      AdsManager::Instance()->ShowInterstitial("", {});
      break;
    case Action::LoadBanner:
      AdsManager::Instance()->ShowBanner();
      break;
    case Action::DestroyBanner:
      AdsManager::Instance()->HideBanner();
      break;
    case Action::ShowAOA:
      AdsManager::Instance()->ShowAppOpenAds({});
      break;
  }
}

void AdsDemo::Reflect(eng::TypeBuilder<AdsDemo>& /*t*/) {}

ENG_REGISTER_TYPE(AdsDemo);

}  // namespace ropefall
