#pragma once
// The in-battle settings panel of the pause popup: sound, music and vibration, each a toggle
// that flips its saved setting and shows the new value as its selected look.

#include "engine/canvas/Button.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "ui/buttons/CustomSelectButton.h"

namespace ropefall {

class SettingPause : public eng::Behaviour {
 public:
  eng::Ref<CustomSelectButton> musicBtn;
  eng::Ref<CustomSelectButton> soundBtn;
  eng::Ref<CustomSelectButton> vibrateBtn;
  eng::Ref<eng::Button> closeBtn;

  // The three looks from the saved settings.
  void ShowViews();
  void OnMusicBtn();
  void OnSoundBtn();
  void OnVibrateBtn();
  void OnCloseBtn();

  void Start() override;

  static void Reflect(eng::TypeBuilder<SettingPause>& t);
};

}  // namespace ropefall
