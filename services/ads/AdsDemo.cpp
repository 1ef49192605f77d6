/*
 * Runs a panel of buttons that try out the ad calls by hand. The table in Buttons drives
 * everything: Awake finds each child by its label, places it and connects its click to Press, and
 * LateUpdate fits the label size to the screen width. Press logs the label and then calls AdsRules
 * or AdsManager.
 */
#include "services/ads/AdsDemo.h"

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsRules.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "AdsDemo";
}

// Positions and sizes are fractions, with the top measured downwards. The label is both the text
// shown and the name of the child object, so renaming one here means renaming the object too.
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
  // The cast cuts off the fraction: a width of 1080 gives 37.8, so 37.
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

namespace {
// Looks the child up by name on each call and gives null when it is absent, which both callers
// must check.
eng::GameObject* ButtonOf(const eng::Behaviour& panel, const AdsDemo::ButtonSpec& b) {
  eng::Transform* t = panel.GetTransform()->Find(b.label);
  return t ? t->GetGameObject() : nullptr;
}
}  // namespace

void AdsDemo::Awake() {
  for (const ButtonSpec& b : Buttons()) {
    eng::GameObject* go = ButtonOf(*this, b);
    if (!go) {
      eng::Log::Warning(kTag, std::string("No button ") + b.label);
      // A missing button is skipped, and the others are still set up.
      continue;
    }
    // Fractions from the top left become anchors from the bottom left.
    if (auto* rect = go->GetComponent<eng::RectTransform>())
      rect->SetSpec({{b.left, 1 - b.top - b.height},
                     {b.left + b.width, 1 - b.top},
                     {0.5f, 0.5f},
                     {0, 0},
                     {0, 0}});
    if (auto* label = go->GetComponentInChildren<eng::Text>()) label->SetText(b.label);
    if (auto* button = go->GetComponent<eng::Button>())
      button->OnClick().AddListener([this, action = b.action] { Press(action); });
  }
}

void AdsDemo::LateUpdate() {
  auto* canvas = GetComponentInParent<eng::Canvas>();
  // The scale factor divides below, so it must be positive. Returning before _fontForWidth is
  // stored means the next frame tries again.
  if (!canvas || canvas->ScaleFactor() <= 0) return;
  const int width = static_cast<int>(canvas->ScreenSize().x);
  // Labels are touched only when the width changes, not on each frame.
  if (width == _fontForWidth) return;
  _fontForWidth = width;
  // Converts pixels to canvas units, and adding 0.5 rounds to the nearest: at width 1080 and scale
  // 1.5, 37 / 1.5 is about 24.67, so 25.
  const int units =
      static_cast<int>(static_cast<float>(FontSize(width)) / canvas->ScaleFactor() + 0.5f);
  for (const ButtonSpec& b : Buttons())
    if (eng::GameObject* go = ButtonOf(*this, b))
      if (auto* label = go->GetComponentInChildren<eng::Text>()) label->SetFontSize(units);
}

void AdsDemo::Reflect(eng::TypeBuilder<AdsDemo>& /*t*/) {}

ENG_REGISTER_TYPE(AdsDemo);

}  // namespace ropefall
