/*
 * Reads and writes the shared GameSettingsModel directly and keeps no copy of a setting. ShowViews
 * paints all three buttons from the model, while a toggle handler hands its setting and button to
 * Flip, which repaints just that one. Nothing here listens for changes made elsewhere, so
 * ShowViews has to run before the panel is shown.
 */
#include "progression/pause/SettingPause.h"

#include "data/settings/GameSettingsModel.h"
#include "engine/content/Reflection.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "progression/common/PopupButtons.h"

namespace ropefall {

namespace {
void Click() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::SFX_Click);
}

// The look is read back from the setting after the write, so button and model agree: true becomes
// false, and the button is deselected. The click is requested before the change, under the old
// value. A missing button does not stop the flip.
void Flip(BooleanVar& setting, CustomSelectButton* button) {
  Click();
  setting.SetValue(!setting.Value());
  if (button) button->SetIsSelect(setting.Value());
}
}  // namespace

void SettingPause::ShowViews() {
  GameSettingsModel* settings = GameSettingsModel::Instance();
  // Without a model the buttons keep their last looks, and the toggle handlers do nothing, not
  // even click.
  if (!settings) return;
  if (CustomSelectButton* b = musicBtn.Get()) b->SetIsSelect(settings->isMusicOn.Value());
  if (CustomSelectButton* b = soundBtn.Get()) b->SetIsSelect(settings->isSoundOn.Value());
  if (CustomSelectButton* b = vibrateBtn.Get()) b->SetIsSelect(settings->isVibrateOn.Value());
}

void SettingPause::OnMusicBtn() {
  if (GameSettingsModel* settings = GameSettingsModel::Instance())
    Flip(settings->isMusicOn, musicBtn.Get());
}

void SettingPause::OnSoundBtn() {
  if (GameSettingsModel* settings = GameSettingsModel::Instance())
    Flip(settings->isSoundOn, soundBtn.Get());
}

void SettingPause::OnVibrateBtn() {
  if (GameSettingsModel* settings = GameSettingsModel::Instance())
    Flip(settings->isVibrateOn, vibrateBtn.Get());
}

void SettingPause::OnCloseBtn() {
  Click();
  // Hides this panel alone; the pause popup stays up and the game stays stopped.
  GameExtension::Hide(GetGameObject());
}

void SettingPause::Start() {
  Hook(musicBtn.Get(), this, &SettingPause::OnMusicBtn);
  Hook(soundBtn.Get(), this, &SettingPause::OnSoundBtn);
  Hook(vibrateBtn.Get(), this, &SettingPause::OnVibrateBtn);
  Hook(closeBtn.Get(), this, &SettingPause::OnCloseBtn);
}

void SettingPause::Reflect(eng::TypeBuilder<SettingPause>& t) {
  t.Field("musicBtn", &SettingPause::musicBtn).Required();
  t.Field("soundBtn", &SettingPause::soundBtn).Required();
  t.Field("vibrateBtn", &SettingPause::vibrateBtn).Required();
  t.Field("closeBtn", &SettingPause::closeBtn);
}

ENG_REGISTER_TYPE(SettingPause);

}  // namespace ropefall
