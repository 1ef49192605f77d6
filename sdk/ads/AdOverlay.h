#pragma once
// Draws the ad on the ad screen (AdScreen) over everything: which ad, its countdown and the close
// button, whose click closes it (a rewarded ad closed before its end earns nothing). Hidden while
// no ad is on. Lives on the root of content/prefabs/ads/AdOverlay; the fields name its parts.

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sdk {

class AdOverlay : public eng::Behaviour {
 public:
  void Awake() override;
  // After the ad's routine has counted this frame, before drawing.
  void LateUpdate() override;

  static void Reflect(eng::TypeBuilder<AdOverlay>& t);

 private:
  eng::Ref<eng::GameObject> _ad;  // shown while an ad is on
  eng::Ref<eng::Text> _title;
  eng::Ref<eng::Text> _network;
  eng::Ref<eng::Text> _countdown;
  eng::Ref<eng::Button> _close;
  eng::Ref<eng::Text> _closeLabel;
};

}  // namespace sdk
