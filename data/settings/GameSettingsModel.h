#pragma once
// The persisted switches and bought flags. Each value loads on its first read, writes through
// at every write and signals its change (SettingVar). The sound, music and vibration switches
// are the audio settings' own objects, so the audio manager and the settings views share one
// cache per key.
//
//   GameSettingsModel::Instance()->boughtSpeedUp.Value()
//
// Main thread only.

#include "foundation/core/Singleton.h"
#include "foundation/storage/SettingVar.h"

namespace ropefall {

class GameSettingsModel : public Singleton<GameSettingsModel> {
 public:
  BooleanVar& isSoundOn;    // "sk", true
  BooleanVar& isMusicOn;    // "mk", true
  BooleanVar& isVibrateOn;  // "vik", true
  BooleanVar IsRemoveAdsInter;
  BooleanVar IsRemoveAdsAll;
  FloatVar gameUnlockSpeedUp;  // the base battle speed; the speed-up pack sets 2
  BooleanVar boughtSpeedUp;
  BooleanVar boughtStarterPack;
  BooleanVar boughtHeroKingPack;
  BooleanVar rateUs;

 private:
  friend class Singleton<GameSettingsModel>;
  GameSettingsModel();
};

}  // namespace ropefall
