/*
 * Copies the state of the ad screen into the overlay's panel in every LateUpdate and keeps no ad
 * state of its own. The button only calls AdScreen::Close; the panel then goes dark at the next
 * LateUpdate, when Current returns null.
 */
#include "sdk/ads/AdOverlay.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "sdk/ads/AdOverlayTexts.h"
#include "sdk/ads/AdScreen.h"

namespace sdk {

namespace {
void Show(eng::Text* label, std::string text) {
  if (label) label->SetText(std::move(text));
}
}  // namespace

void AdOverlay::Awake() {
  if (eng::Button* close = _close.Get()) close->OnClick().AddListener([] { AdScreen::Close(); });
  // Run once at once, so the panel's authored visibility does not last until the first LateUpdate.
  LateUpdate();
}

void AdOverlay::LateUpdate() {
  const ShownAd* ad = AdScreen::Current();
  eng::GameObject* panel = _ad.Get();
  if (!panel) return;
  // Compared first, so SetActive is called only when an ad comes or goes.
  if (panel->ActiveSelf() != (ad != nullptr)) panel->SetActive(ad != nullptr);
  if (!ad) return;
  AdOverlayTexts texts = AdOverlayTexts::Of(*ad);
  Show(_title.Get(), std::move(texts.title));
  Show(_network.Get(), std::move(texts.network));
  Show(_countdown.Get(), std::move(texts.countdown));
  Show(_closeLabel.Get(), std::move(texts.close));
}

void AdOverlay::Reflect(eng::TypeBuilder<AdOverlay>& t) {
  t.Field("ad", &AdOverlay::_ad);
  t.Field("title", &AdOverlay::_title);
  t.Field("network", &AdOverlay::_network);
  t.Field("countdown", &AdOverlay::_countdown);
  t.Field("close", &AdOverlay::_close);
  t.Field("closeLabel", &AdOverlay::_closeLabel);
}

ENG_REGISTER_TYPE(AdOverlay);

}  // namespace sdk
