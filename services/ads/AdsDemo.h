#pragma once
// The ad test panel, a development overlay that drives the ads by hand: six buttons on an opaque
// blue background, each placed in fractions of the screen, with a label font of 3.5 % of the
// screen width. Every press writes a debug line naming its button before it acts; the rewarded
// ad goes through the ad rules, the rest straight to the ad manager (so an interstitial skips the
// cooldown and the chapter gate).
//
//   panel->Press(AdsDemo::Action::ShowInterstitial);
//
// Not part of any screen: content/prefabs/ads/AdsDemo is the panel, its six buttons children of
// the panel named by their labels, placed, labelled and wired here. Main thread only.

#include <array>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace ropefall {

class AdsDemo : public eng::Behaviour {
 public:
  enum class Action {
    ShowRewardedVideo,
    LoadInterstitial,
    ShowInterstitial,
    LoadBanner,
    DestroyBanner,
    ShowAOA,
  };

  // One button: its label and its rectangle in fractions of the screen, from the top left.
  struct ButtonSpec {
    Action action;
    const char* label;
    float left, top, width, height;
  };
  static const std::array<ButtonSpec, 6>& Buttons();
  // The buttons' font size in pixels for a screen this many pixels wide.
  static int FontSize(int screenWidth);

  void Press(Action action);

  void Awake() override;
  // Keeps the label font at its share of the screen width.
  void LateUpdate() override;

  static void Reflect(eng::TypeBuilder<AdsDemo>& t);

 private:
  int _fontForWidth = -1;
};

}  // namespace ropefall
