/*
 * Holds the single full-screen slot: Begin takes it, Close marks its ad as closing and End frees
 * it. Between Close and End, Current already returns null but the slot is still taken, so Begin
 * refuses another ad.
 */
#include "sdk/ads/AdScreen.h"

#include <utility>

namespace sdk {

namespace {
struct Screen {
  std::shared_ptr<ShownAd> ad;
  std::function<void()> onClose;
};
Screen& TheScreen() {
  static Screen screen;
  return screen;
}
}  // namespace

const ShownAd* AdScreen::Current() {
  const Screen& s = TheScreen();
  return s.ad && !s.ad->closing ? s.ad.get() : nullptr;
}

void AdScreen::Close() {
  Screen& s = TheScreen();
  if (!s.ad || s.ad->closing) return;
  s.ad->closing = true;
  // Moved out before the call, so the callback may call End or Reset without destroying the
  // function that is running.
  std::function<void()> onClose = std::move(s.onClose);
  s.onClose = nullptr;
  if (onClose) onClose();
}

bool AdScreen::Begin(std::shared_ptr<ShownAd> ad, std::function<void()> onClose) {
  Screen& s = TheScreen();
  if (s.ad || !ad) return false;
  s.ad = std::move(ad);
  s.onClose = std::move(onClose);
  return true;
}

void AdScreen::End(const ShownAd* ad) {
  Screen& s = TheScreen();
  // A late End for an ad that no longer holds the slot leaves the present one alone.
  if (s.ad.get() != ad) return;
  s.ad.reset();
  s.onClose = nullptr;
}

void AdScreen::Reset() { TheScreen() = Screen{}; }

}  // namespace sdk
