#pragma once
// The rewarded-ad badge of a multiplication gate: shown with an offer ("X3"), it takes a press
// on its collider as a request for a rewarded ad (AdsRules, placement "gate_puzzle"), and runs
// the kept action when the ad was watched to the end; a failed or skipped ad leaves it up for
// another try.
//
// Map data: { "type": "GateRwAdsHandler", "valuesRwTxt": "Text:TextRenderer" } on the badge
// object, which carries the collider that is pressed.

#include <functional>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Collider2D;
class TextRenderer;
}  // namespace eng

namespace ropefall {

class GateRwAdsHandler : public eng::Behaviour {
 public:
  eng::Ref<eng::TextRenderer> valuesRwTxt;
  std::function<void()> OnSuccess;

  GateRwAdsHandler() = default;
  // A clone keeps no offer.
  GateRwAdsHandler(const GateRwAdsHandler& other)
      : eng::Behaviour(other), valuesRwTxt(other.valuesRwTxt) {}

  // "X{0}" of the multiplier.
  void SetRwText(float value);
  void ShowAds(std::function<void()> onSuccess);
  void HideAds();
  bool IsShown() const;
  // What a press on the badge does: asks for the ad.
  void OnPress();

  void Update() override;

  static void Reflect(eng::TypeBuilder<GateRwAdsHandler>& t);
};

}  // namespace ropefall
