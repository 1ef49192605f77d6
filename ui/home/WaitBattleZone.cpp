/*
 * Fills the lobby from the player's data and wires its buttons. Button listeners and the hero
 * model are set up in Start; the chapter card and offer buttons are drawn at each OnEnable and
 * again when a signal or purchase flag reports a change, until OnDisable takes those listeners
 * off. The drawing methods read the shared models afresh instead of using the signal's value, so a
 * change must be stored before its redraw. The profile button is drawn in Start and then follows
 * its own two signals.
 */
#include "ui/home/WaitBattleZone.h"

#include <memory>

#include "data/backgrounds/SOBackground.h"
#include "data/heroes/SOHeroData.h"
#include "data/heroes/SOHeroUnitInfo.h"
#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerModel.h"
#include "data/profile/SOPersonalData.h"
#include "data/settings/GameSettingsModel.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/Reflection.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "services/analytics/AnalyticsService.h"
#include "ui/home/UIManager.h"
#include "ui/overlays/Toast.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

namespace {
void Click() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::SFX_Click);
}

// A lobby button that clicks and opens a popup whose configuration comes with it.
void Opens(eng::Button* button, const char* popup) {
  if (!button) return;
  // Only the pointer is captured, so the text must outlive the button; the callers here pass
  // string literals.
  button->OnClick().AddListener([popup] {
    Click();
    UIPopup::OpenViewAsync(popup, nullptr);
  });
}
}  // namespace

void WaitBattleZone::Start() {
  Opens(settingBtn.Get(), "SettingPopup");
  Opens(heroPackBtn.Get(), "HeroPackPopup");
  Opens(StarterPackBtn.Get(), "StarterPackPopup");
  Opens(noAdsBtn.Get(), "NoAdsPopup");
  Opens(BlessingBtn.Get(), "BlessingPopup");
  if (CustomSelectButton* chapter = chapterBtn.Get())
    chapter->onClick.AddListener([] {
      Click();
      UIPopup::OpenViewAsync("SelectMapPopup", nullptr);
    });
  if (eng::Button* pass = BattlePassBtn.Get())
    pass->OnClick().AddListener([] {
      Click();
      Toast::Show("COMING SOON ", 1.3f, 0);
    });
  if (eng::Button* boss = BossBattleBtn.Get())
    boss->OnClick().AddListener([] {
      if (UIManager* ui = UIManager::Instance()) ui->GoToPanel(ScreenType::BossBattleScreen);
      // Logged after the request to page, and also when there is no UIManager to carry it out.
      AnalyticsService::LogEventsAPI("home_boss_event_open");
    });
  ShowHeroModel();
}

void WaitBattleZone::OnEnable() {
  const int maxChapter = PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign;
  if (eng::GameObject* chests = chestProgress.Get()) chests->SetActive(maxChapter > 0);
  ShowOffers();
  ShowChapter();
  GameSignal::UI().OnChangeChapter.AddListener(this, &WaitBattleZone::OnChangeChapter);
  GameSignal::UI().OnSelectHero.AddListener(this, &WaitBattleZone::OnSelectHero);
  GameSettingsModel& settings = *GameSettingsModel::Instance();
  // The three flags share one listener that redraws all the offer buttons, so it need not know
  // which of them changed.
  settings.boughtHeroKingPack.onValueChange.AddListener(this, &WaitBattleZone::OnOfferFlag);
  settings.boughtStarterPack.onValueChange.AddListener(this, &WaitBattleZone::OnOfferFlag);
  settings.IsRemoveAdsInter.onValueChange.AddListener(this, &WaitBattleZone::OnOfferFlag);
}

// Undoes OnEnable pair by pair. The signals and settings are shared and stay around while the
// lobby is off, so a listener added there needs its removal here or it stays registered for a
// disabled lobby.
void WaitBattleZone::OnDisable() {
  GameSignal::UI().OnChangeChapter.RemoveListener(this, &WaitBattleZone::OnChangeChapter);
  GameSignal::UI().OnSelectHero.RemoveListener(this, &WaitBattleZone::OnSelectHero);
  GameSettingsModel& settings = *GameSettingsModel::Instance();
  settings.boughtHeroKingPack.onValueChange.RemoveListener(this, &WaitBattleZone::OnOfferFlag);
  settings.boughtStarterPack.onValueChange.RemoveListener(this, &WaitBattleZone::OnOfferFlag);
  settings.IsRemoveAdsInter.onValueChange.RemoveListener(this, &WaitBattleZone::OnOfferFlag);
}

void WaitBattleZone::ShowOffers() {
  GameSettingsModel& settings = *GameSettingsModel::Instance();
  // SetActive receives both outcomes, so a button hidden earlier comes back if its flag returns to
  // false.
  if (eng::Button* b = heroPackBtn.Get())
    b->GetGameObject()->SetActive(!settings.boughtHeroKingPack.Value());
  if (eng::Button* b = StarterPackBtn.Get())
    b->GetGameObject()->SetActive(!settings.boughtStarterPack.Value());
  if (eng::Button* b = noAdsBtn.Get())
    b->GetGameObject()->SetActive(!settings.IsRemoveAdsInter.Value());
}

void WaitBattleZone::ShowHeroModel() {
  eng::SkeletonGraphic* model = modelHero.Get();
  SOHeroData* heroes = SOHeroData::Instance();
  if (!model || !heroes) return;
  // The current hero's home model (SOHeroData::GetModelUiHome), held as the asset it is.
  SOHeroUnitInfo* hero = heroes->CurrentDataHero();
  // The shared pointer keeps the skeleton alive through the lines below. Without a current hero it
  // is null; the null is still handed to the model and the idle step is skipped.
  std::shared_ptr<eng::SkeletonData> data = hero ? hero->modelForUIHome.Shared() : nullptr;
  model->SetSkeletonData(data);
  // Looked up first, so a skeleton that has no "idle" is still set but no animation is requested
  // for it.
  if (data && data->FindAnimation("idle")) model->SetAnimation(0, "idle", true);
}

void WaitBattleZone::ShowChapter() {
  const PlayerCampaignInfo& campaign = PlayerModel::PlayerCampaignInfo();
  const int c = campaign.playerCurrentLevelCampaign;
  SOBackground* looks = SOBackground::Instance();
  const SOBackgroundItem* look = looks ? looks->GetSoBackgroundItem(c) : nullptr;
  // Chapters are stored from 0 and shown from 1: c = 0 gives "Chapter 1".
  if (eng::Text* t = chapterNumberTxt.Get()) t->SetText("Chapter " + std::to_string(c + 1));
  if (eng::Text* t = chapterNameTxt.Get()) t->SetText(look ? look->nameMap : std::string());
  if (eng::Text* t = chapterDifficultyTxt.Get()) {
    const DifficultyInfo* band = looks ? looks->GetCurrentDifficultyInfo(c) : nullptr;
    // A band text of Hard gives "- Hard -". Without a band the text is still replaced, but the
    // colour is left as it was.
    t->SetText(band ? "- " + band->currentDiffTxt + " -" : std::string());
    if (band) t->SetColor(band->colorText);
  }
  // With a maximum of 3, c = 2 is marked completed and c = 3 is not, the comparison being strict.
  if (eng::GameObject* done = completedObj.Get())
    done->SetActive(c < campaign.playerMaxLevelCampaign);
  // Without a background entry the icon here and the name above are still overwritten, so those of
  // the previous chapter do not stay.
  if (eng::Image* icon = imgIconMap.Get()) icon->SetSprite(look ? look->iconMap : std::string());
}

void WaitBattleZone::OnChangeChapter(int chapter) {
  // Stored first, because ShowChapter takes no argument and reads the current chapter back from
  // the campaign data.
  PlayerModel::PlayerCampaignInfo().ChangeLevelCampaign(chapter);
  ShowChapter();
}

void WaitBattleZone::Reflect(eng::TypeBuilder<WaitBattleZone>& t) {
  t.Field("settingBtn", &WaitBattleZone::settingBtn);
  t.Field("personInfoBtn", &WaitBattleZone::personInfoBtn);
  t.Field("chapterBtn", &WaitBattleZone::chapterBtn);
  t.Field("heroPackBtn", &WaitBattleZone::heroPackBtn);
  t.Field("StarterPackBtn", &WaitBattleZone::StarterPackBtn);
  t.Field("noAdsBtn", &WaitBattleZone::noAdsBtn);
  t.Field("BlessingBtn", &WaitBattleZone::BlessingBtn);
  t.Field("BattlePassBtn", &WaitBattleZone::BattlePassBtn);
  t.Field("BossBattleBtn", &WaitBattleZone::BossBattleBtn);
  t.Field("modelHero", &WaitBattleZone::modelHero);
  t.Field("chapterNumberTxt", &WaitBattleZone::chapterNumberTxt);
  t.Field("chapterNameTxt", &WaitBattleZone::chapterNameTxt);
  t.Field("chapterDifficultyTxt", &WaitBattleZone::chapterDifficultyTxt);
  t.Field("imgIconMap", &WaitBattleZone::imgIconMap);
  t.Field("completedObj", &WaitBattleZone::completedObj);
  t.Field("chestProgress", &WaitBattleZone::chestProgress);
}

void PersonInfoBtn::Start() {
  if (eng::Button* b = avtBtn.Get())
    b->OnClick().AddListener([] {
      Click();
      AnalyticsService::LogEventsAPI("home_avartar");
      UIPopup::OpenViewAsync("PlayerPersonalPopup", nullptr);
    });
  // The first drawing is done here because OnEnable only subscribes; later changes arrive through
  // its signals.
  ShowAvatar();
  ShowName();
}

void PersonInfoBtn::OnEnable() {
  GameSignal::UI().OnSelectAvt.AddListener(this, &PersonInfoBtn::ShowAvatar);
  GameSignal::UI().OnChangeName.AddListener(this, &PersonInfoBtn::ShowName);
}

void PersonInfoBtn::OnDisable() {
  GameSignal::UI().OnSelectAvt.RemoveListener(this, &PersonInfoBtn::ShowAvatar);
  GameSignal::UI().OnChangeName.RemoveListener(this, &PersonInfoBtn::ShowName);
}

// The number sent by the signal is ignored and the avatar is read from the profile, so the call
// from Start with the default 0 draws the same thing.
void PersonInfoBtn::ShowAvatar(int) {
  SOPersonalData* profile = SOPersonalData::Instance();
  const std::string* sprite = profile ? profile->GetCurrentAvt() : nullptr;
  if (eng::Image* image = currentAvt.Get()) image->SetSprite(sprite ? *sprite : std::string());
}

void PersonInfoBtn::ShowName() {
  SOPersonalData* profile = SOPersonalData::Instance();
  if (eng::Text* text = nameText.Get())
    text->SetText(profile ? profile->PlayerPersonal().currentName : std::string());
}

void PersonInfoBtn::Reflect(eng::TypeBuilder<PersonInfoBtn>& t) {
  t.Field("currentAvt", &PersonInfoBtn::currentAvt);
  t.Field("nameText", &PersonInfoBtn::nameText);
  t.Field("avtBtn", &PersonInfoBtn::avtBtn);
}

ENG_REGISTER_TYPE(WaitBattleZone);
ENG_REGISTER_TYPE(PersonInfoBtn);

}  // namespace ropefall
