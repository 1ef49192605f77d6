#include "data/settings/GameSettingsModel.h"

#include "data/settings/Constant.h"
#include "foundation/audio/AudioSettings.h"

namespace ropefall {

// The three switches are borrowed from the audio settings singleton. StaticRegistry::ResetAll
// drops both singletons together; code that drops AudioSettings alone must drop this model too.
GameSettingsModel::GameSettingsModel()
    : isSoundOn(AudioSettings::Instance()->isSoundOn),
      isMusicOn(AudioSettings::Instance()->isMusicOn),
      isVibrateOn(AudioSettings::Instance()->isVibrateOn),
      IsRemoveAdsInter(Constant::REMOVE_ADS_INTER, false),
      IsRemoveAdsAll(Constant::REMOVE_ADS_ALL, false),
      gameUnlockSpeedUp(Constant::ENABLE_SPEED_UP, Constant::SPEED_BASE),
      boughtSpeedUp(Constant::BOUGHT_SPEED_UP, false),
      boughtStarterPack(Constant::KEY_STARTER_PACK, false),
      boughtHeroKingPack(Constant::kEY_HERO_KING_PACK, false),
      rateUs(Constant::RATE_US, false) {}

}  // namespace ropefall
