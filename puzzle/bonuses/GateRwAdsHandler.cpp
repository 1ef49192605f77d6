/*
 * Offers a rewarded ad on a gate and runs the offer's action once the ad is earned. ShowAds keeps
 * the action and shows the badge, Update turns a press on the collider into an ad request, and the
 * ad's callback runs the action and hides the badge.
 */
#include "puzzle/bonuses/GateRwAdsHandler.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/format/FormatUtils.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "services/ads/AdsRules.h"

namespace ropefall {

void GateRwAdsHandler::SetRwText(float value) {
  if (eng::TextRenderer* text = valuesRwTxt.Get())
    text->SetText("X" + FormatUtils::DefaultFloat(value));
}

void GateRwAdsHandler::ShowAds(std::function<void()> onSuccess) {
  OnSuccess = std::move(onSuccess);
  GameExtension::Show(GetGameObject());
}

void GateRwAdsHandler::HideAds() {
  // Dropping the action makes an ad result that arrives later do nothing.
  OnSuccess = nullptr;
  GameExtension::Hide(GetGameObject());
}

bool GateRwAdsHandler::IsShown() const { return GetGameObject()->ActiveInHierarchy(); }

void GateRwAdsHandler::OnPress() {
  AdsRules* ads = AdsRules::Instance();
  if (!ads) return;
  // The ad may outlast the badge, so the callback holds a reference it can test instead of a bare
  // pointer.
  eng::Ref<GateRwAdsHandler> self(this);
  ads->ShowRewardedVideo(
      [self](bool earned) {
        GateRwAdsHandler* badge = self.Get();
        if (!earned || !badge || !badge->OnSuccess) return;
        // Copied because the action may itself call HideAds or ShowAds, which would replace the
        // function while it runs.
        std::function<void()> success = badge->OnSuccess;
        success();
        badge->HideAds();
      },
      "gate_puzzle");
}

void GateRwAdsHandler::Update() {
  if (!eng::Input::Get().PointerPressed()) return;
  eng::Collider2D* collider = GetComponent<eng::Collider2D>();
  GamePuzzleController* puzzle = GamePuzzleController::Existing();
  // The main camera serves only when there is no puzzle controller.
  eng::Camera* camera = puzzle ? puzzle->Camera() : eng::Camera::Main();
  if (!collider || !camera) return;
  const eng::Vec2 pointer = eng::Input::Get().PointerPosition();
  const eng::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  if (collider->OverlapPoint(world.XY())) OnPress();
}

void GateRwAdsHandler::Reflect(eng::TypeBuilder<GateRwAdsHandler>& t) {
  t.Field("valuesRwTxt", &GateRwAdsHandler::valuesRwTxt);
}

ENG_REGISTER_TYPE(GateRwAdsHandler);

}  // namespace ropefall
