#pragma once
// The three switches the audio manager obeys, persisted under their settings keys:
//   isSoundOn   "sk"   every effect and music play; off mutes the music at once
//   isMusicOn   "mk"   off mutes the music voice (it keeps its place and is heard again when on)
//   isVibrateOn "vik"  haptic pulses
// All default to true. These are the game settings' own objects: GameSettingsModel takes them
// over as its isSoundOn, isMusicOn and isVibrateOn rather than making a second BooleanVar for the
// same key (a second object would not see the first one's writes once both have loaded).
// Main thread only.

#include "foundation/core/Singleton.h"
#include "foundation/storage/SettingVar.h"

namespace ropefall {

class AudioSettings : public Singleton<AudioSettings> {
 public:
  static constexpr const char* SOUND_KEY = "sk";
  static constexpr const char* MUSIC_KEY = "mk";
  static constexpr const char* VIBRATE_KEY = "vik";

  BooleanVar isSoundOn{SOUND_KEY, true};
  BooleanVar isMusicOn{MUSIC_KEY, true};
  BooleanVar isVibrateOn{VIBRATE_KEY, true};

 private:
  friend class Singleton<AudioSettings>;
  AudioSettings() = default;
};

}  // namespace ropefall
