/*
 * Fills the popup from the saved campaign state and turns its two buttons into an outcome. Init
 * reads the chapter, its look, its difficulty and the wave from the player model and the data
 * assets. Cancel resets the saved progress and closes; continue closes and then signals the start
 * of a campaign battle, leaving the progress as it is.
 */
#include "progression/home/ResumeBattlePopup.h"

#include <string>

#include "battle/front/BattleModeType.h"
#include "data/backgrounds/SOBackground.h"
#include "data/campaign/SOCampaign.h"
#include "data/player/PlayerModel.h"
#include "engine/content/Reflection.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "progression/common/PopupButtons.h"
#include "ui/views/ViewFactories.h"

namespace ropefall {

namespace {
void Click() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::SFX_Click);
}
}  // namespace

// isContinue is not copied, so a clone starts with its default of true and can continue even if
// its source already has.
ResumeBattlePopup::ResumeBattlePopup(const ResumeBattlePopup& other)
    : UIPopup(other),
      chapterNumberTxt(other.chapterNumberTxt),
      chapterNameTxt(other.chapterNameTxt),
      chapterDifficultyTxt(other.chapterDifficultyTxt),
      IconMapImg(other.IconMapImg),
      inProgressWaveTxt(other.inProgressWaveTxt),
      groupBtn(other.groupBtn),
      cannelBtn(other.cannelBtn),
      continueBtn(other.continueBtn),
      soCampaign(other.soCampaign) {}

// Counts from 0; Init adds one for display, so chapter 0 reads "Chapter 1".
int ResumeBattlePopup::_currentChapter() const {
  return PlayerModel::PlayerCampaignInfo().playerCurrentLevelCampaign;
}

void ResumeBattlePopup::Start() {
  Hook(cannelBtn.Get(), this, &ResumeBattlePopup::OnCancelBtn);
  Hook(continueBtn.Get(), this, &ResumeBattlePopup::OnContinueBtn);
}

void ResumeBattlePopup::Init() {
  const int chapter = _currentChapter();
  SOBackground* looks = SOBackground::Instance();
  // May be null, when the asset is missing or has no current entry; the name and the icon are then
  // set to empty strings, replacing what the layout held.
  const SOBackgroundItem* look = looks ? looks->CurrentDataBG() : nullptr;
  if (eng::Text* t = chapterNumberTxt.Get()) t->SetText("Chapter " + std::to_string(chapter + 1));
  if (eng::Text* t = chapterNameTxt.Get()) t->SetText(look ? look->nameMap : std::string());
  if (eng::Text* t = chapterDifficultyTxt.Get()) {
    const DifficultyInfo* band = looks ? looks->GetCurrentDifficultyInfo(chapter) : nullptr;
    t->SetText(band ? "- " + band->currentDiffTxt + " -" : std::string());
    // Without a difficulty band the text is emptied and its colour left alone.
    if (band) t->SetColor(band->colorText);
  }
  if (eng::Image* i = IconMapImg.Get()) i->SetSprite(look ? look->iconMap : std::string());
  const SOCampaign* campaign = soCampaign.Get();
  // The wave also counts from 0: a saved wave 4 of 20 reads "5/20". The total falls back to 0 when
  // there is no campaign asset.
  const int total = campaign ? campaign->GetTotalWave(chapter) : 0;
  if (eng::Text* t = inProgressWaveTxt.Get())
    t->SetText(std::to_string(PlayerModel::PlayerCampaignProgressInfo().currentWave + 1) + "/" +
               std::to_string(total));
  GameExtension::Show(groupBtn.Get());
}

void ResumeBattlePopup::OnCancelBtn() {
  Click();
  GameExtension::Hide(groupBtn.Get());
  PlayerModel::PlayerCampaignProgressInfo().Reset();
  Close();
}

void ResumeBattlePopup::OnContinueBtn() {
  Click();
  // Cleared before anything else happens, so a second tap while the popup is still closing plays
  // the click but cannot start the battle twice.
  if (!isContinue) return;
  isContinue = false;
  GameExtension::Hide(groupBtn.Get());
  Close();
  GameSignal::Battle().OnGotoBeginBattle.Dispatch(BattleModeType::CampaignMode, nullptr);
}

void ResumeBattlePopup::Reflect(eng::TypeBuilder<ResumeBattlePopup>& t) {
  t.Base<UIPopup>();
  t.Field("chapterNumberTxt", &ResumeBattlePopup::chapterNumberTxt);
  t.Field("chapterNameTxt", &ResumeBattlePopup::chapterNameTxt);
  t.Field("chapterDifficultyTxt", &ResumeBattlePopup::chapterDifficultyTxt);
  t.Field("IconMapImg", &ResumeBattlePopup::IconMapImg);
  t.Field("inProgressWaveTxt", &ResumeBattlePopup::inProgressWaveTxt);
  t.Field("groupBtn", &ResumeBattlePopup::groupBtn);
  // The buttons and the campaign are marked required; the texts and the icon are not, and Init
  // skips those that are null.
  t.Field("cannelBtn", &ResumeBattlePopup::cannelBtn).Required();
  t.Field("continueBtn", &ResumeBattlePopup::continueBtn).Required();
  t.Field("soCampaign", &ResumeBattlePopup::soCampaign).Required();
}

ENG_REGISTER_TYPE(ResumeBattlePopup);
ROPEFALL_REGISTER_POPUP(ResumeBattlePopup);

}  // namespace ropefall
