/*
 * Drives the home pager by screen type and swaps the home menu out and back around a battle. A
 * request goes from type to index in listScreens through _dicScreens, then to a pager page that
 * counts active screens only; the pager's events come back the other way, from page to index.
 * Start must have filled _dicScreens before GoToPanel can find a screen. Pager events and battle
 * signals are listened to between OnEnable and OnDisable.
 */
#include "ui/home/UIManager.h"
#include "progression/home/ResumeBattlePopup.h"

#include "data/backgrounds/SOBackground.h"
#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerCampaignProgressInfo.h"
#include "data/player/PlayerModel.h"
#include "data/settings/GameSettingsModel.h"
#include "engine/content/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "services/ads/AdsRules.h"
#include "ui/popups/UIPopup.h"
#include "ui/views/NamedHandlers.h"

namespace ropefall {

namespace {
// Whether an offer popup of that class may still be shown.
bool CanShowOffer(const std::string& popup) {
  GameSettingsModel& settings = *GameSettingsModel::Instance();
  if (popup == "StarterPackPopup") return !settings.boughtStarterPack.Value();
  if (popup == "HeroPackPopup") return !settings.boughtHeroKingPack.Value();
  if (popup == "NoAdsPopup") return !settings.IsRemoveAdsInter.Value();
  if (popup == "SpeedBoostPopup") return !settings.boughtSpeedUp.Value();
  // A class name without a test above counts as not showable, so ShowRandomPopup erases it from
  // its list; a new offer needs its own line here.
  return false;
}
}  // namespace

// The screen map, the selection and the listener ids are left out, as they belong to the instance
// that built or registered them: a copy starts with an empty map, -1 and 0.
UIManager::UIManager(const UIManager& other)
    : SceneObjectSingleton(other),
      pager(other.pager),
      blackPanel(other.blackPanel),
      navGr(other.navGr),
      bg(other.bg),
      listScreens(other.listScreens),
      popupStartGames(other.popupStartGames),
      popupLoseGames(other.popupLoseGames),
      posLeaveNav(other.posLeaveNav),
      posNav(other.posNav) {}

void UIManager::Start() {
  _dicScreens.clear();
  for (size_t i = 0; i < listScreens.size(); ++i)
    if (BaseScreens* screen = listScreens[i].Get())
      _dicScreens.emplace(screen->screenType, static_cast<int>(i));
  GameExtension::Hide(blackPanel.Get());
  eng::Ref<UIManager> self = this;
  GameExtension::WaitNewFrame(this, [self] {
    // Looked up again here because the manager may be gone by the time the callback runs.
    UIManager* me = self.Get();
    if (!me) return;
    me->CheckResumeBattle();
    me->GoToPanel(ScreenType::GamePlayScreen);
    if (AdsRules* ads = AdsRules::Instance()) ads->ShowBanner();
  });
}

void UIManager::OnEnable() {
  if (eng::PagedScroller* p = pager.Get()) {
    eng::Ref<UIManager> self = this;
    // The id is kept because a lambda cannot be matched for removal later; the battle signals
    // below are removed by object and method instead.
    _startId = p->OnPageChangeStart().AddListener([self](int target, int) {
      if (UIManager* me = self.Get()) me->OnPageChangeStart(target);
    });
    _centredId = p->OnPageCentred().AddListener([self](int page, int) {
      if (UIManager* me = self.Get()) me->OnPageCentred(page);
    });
  }
  GameSignal::Battle().OnBeginBattle.AddListener(this, &UIManager::OnBeginBattle);
  GameSignal::Battle().OnEndBattle.AddListener(this, &UIManager::OnEndBattle);
}

void UIManager::OnDisable() {
  if (eng::PagedScroller* p = pager.Get()) {
    p->OnPageChangeStart().RemoveListener(_startId);
    p->OnPageCentred().RemoveListener(_centredId);
  }
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &UIManager::OnBeginBattle);
  GameSignal::Battle().OnEndBattle.RemoveListener(this, &UIManager::OnEndBattle);
}

// The pager counts only active screens as pages, so while a battle has put the others away its
// page 0 is the gameplay screen: pages and panels are translated through the active ones.
int UIManager::PanelAtPage(int page) const {
  for (size_t i = 0; i < listScreens.size(); ++i) {
    const BaseScreens* screen = listScreens[i].Get();
    if (!screen || !screen->GetGameObject()->ActiveSelf()) continue;
    // page counts down once per active screen. With only index 1 active, page 0 gives 1, while
    // page 1 runs out of screens and gives -1; a negative page never meets 0 and gives -1 too.
    if (page-- == 0) return static_cast<int>(i);
  }
  return -1;
}

int UIManager::PageOfPanel(int panel) const {
  if (panel < 0 || panel >= static_cast<int>(listScreens.size())) return -1;
  const BaseScreens* target = listScreens[static_cast<size_t>(panel)].Get();
  if (!target || !target->GetGameObject()->ActiveSelf()) return -1;
  // The page is the number of active screens before the panel: with index 0 put away and the rest
  // active, panel 3 is page 2.
  int page = 0;
  for (int i = 0; i < panel; ++i)
    if (const BaseScreens* s = listScreens[static_cast<size_t>(i)].Get();
        s && s->GetGameObject()->ActiveSelf())
      ++page;
  return page;
}

void UIManager::GoToPanel(ScreenType type, bool animated) {
  auto it = _dicScreens.find(type);
  if (it == _dicScreens.end()) return;
  const int page = PageOfPanel(it->second);
  if (page < 0) return;
  if (eng::PagedScroller* p = pager.Get()) p->GoToPage(page, animated);
}

void UIManager::OnPageChangeStart(int target) {
  const int panel = PanelAtPage(target);
  if (panel < 0) return;
  // Sent even when the target is the panel already selected; repeats are filtered in
  // OnPageCentred, not here.
  if (BaseScreens* screen = listScreens[static_cast<size_t>(panel)].Get())
    GameSignal::UI().OnChangePanel.Dispatch(screen->screenType);
}

void UIManager::OnPageCentred(int page) {
  const int panel = PanelAtPage(page);
  // Centring on the same panel again, or on a page without one, leaves the selection and the views
  // as they are. Indices are compared, not pages, because the same screen can have another page
  // number after a battle.
  if (panel == _selected || panel < 0) return;
  if (_selected >= 0)
    if (BaseScreens* previous = listScreens[static_cast<size_t>(_selected)].Get())
      previous->HideView();
  _selected = panel;
  if (BaseScreens* screen = listScreens[static_cast<size_t>(panel)].Get()) {
    eng::Log::Info("UI", "Screen: " + eng::EnumName(screen->screenType));
    screen->ShowView();
  }
}

void UIManager::OpenBlackPanel(std::function<void()> onComplete) {
  if (LoadingBlackPanel* panel = blackPanel.Get()) panel->ShowLoading(std::move(onComplete), true);
}

void UIManager::ShowRandomPopup(std::vector<std::string>& list) {
  // Works on the member list itself, so a name dropped here is gone from later calls too. The
  // empty check has to follow it, since the last name may just have been erased.
  std::erase_if(list, [](const std::string& popup) { return !CanShowOffer(popup); });
  if (list.empty()) return;
  const int pick =
      eng::Engine::Get().GetPlatform().GetRandom().Range(0, static_cast<int>(list.size()));
  // The offers' own configuration (ShowView and its pack) comes with them; until they exist the
  // opener reports them not built.
  UIPopup::OpenViewAsync(list[static_cast<size_t>(pick)], nullptr);
}

void UIManager::TryShowStartGamePopup() {
  if (PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign > 0)
    ShowRandomPopup(popupStartGames);
}

void UIManager::TryShowLosePopup() { ShowRandomPopup(popupLoseGames); }

void UIManager::MoveNav(eng::Transform* to) {
  eng::GameObject* nav = navGr.Get();
  if (!nav || !to) return;
  eng::Tweens::Move(nav->GetTransform(), to->Position(), 0.2f);
}

void UIManager::MoveNavOutScreen() { MoveNav(posLeaveNav.Get()); }
void UIManager::NavBackScreen() { MoveNav(posNav.Get()); }

void UIManager::CheckResumeBattle() {
  PlayerCampaignProgressInfo& run = PlayerModel::PlayerCampaignProgressInfo();
  // A run in progress returns before the Reset below, so its progress is still there for the
  // popup. Otherwise an offer may be shown and the run data is reset.
  if (run.IsCampaignProgress()) {
    UIPopup::OpenViewAsync<ResumeBattlePopup>([](ResumeBattlePopup* popup) { popup->Init(); });
    return;
  }
  TryShowStartGamePopup();
  run.Reset();
}

void UIManager::SetHomeScreensActive(bool active) {
  // The gameplay screen is left out, so it keeps its place in the pager while the others come and
  // go.
  for (auto& s : listScreens)
    if (BaseScreens* screen = s.Get(); screen && screen->screenType != ScreenType::GamePlayScreen)
      screen->GetGameObject()->SetActive(active);
}

void UIManager::OnBeginBattle() {
  // Scaled to zero rather than deactivated, so this leaves the bar's object active; OnEndBattle
  // sets the scale back to 1.
  if (eng::GameObject* nav = navGr.Get()) nav->GetTransform()->SetLocalScale({0, 0, 0});
  GameExtension::Hide(bg.Get());
  if (SOBackground* looks = SOBackground::Instance())
    if (const SOBackgroundItem* look = looks->CurrentDataBG())
      if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(look->audioType());
  SetHomeScreensActive(false);
}

void UIManager::OnEndBattle() {
  GameExtension::Show(bg.Get());
  PlayerModel::PlayerCampaignProgressInfo().Reset();
  GameSignal::UI().OnCheckUnlockFeature.Dispatch();
  if (eng::GameObject* nav = navGr.Get()) nav->GetTransform()->SetLocalScale({1, 1, 1});
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(AudioType::BGM_Home);
  // Must come before GoToPanel, which finds the page by counting active screens: with gameplay at
  // index 1, it is page 0 while the others are away and page 1 once they are back.
  SetHomeScreensActive(true);
  // The home comes back where the battle left it, on the gameplay screen.
  GoToPanel(ScreenType::GamePlayScreen, false);
}

void UIManager::Reflect(eng::TypeBuilder<UIManager>& t) {
  t.Field("pager", &UIManager::pager).Required();
  t.Field("blackPanel", &UIManager::blackPanel).Required();
  t.Field("navGr", &UIManager::navGr);
  t.Field("bg", &UIManager::bg);
  t.Field("listScreens", &UIManager::listScreens);
  t.Field("popupStartGames", &UIManager::popupStartGames);
  t.Field("popupLoseGames", &UIManager::popupLoseGames);
  t.Field("posLeaveNav", &UIManager::posLeaveNav);
  t.Field("posNav", &UIManager::posNav);
}

namespace {
// The lambda runs while the program's static objects are initialised, so the handler names are
// registered without a call from elsewhere; the constant only gives it that moment.
const bool kHandlers = [] {
  NamedHandlers::Register<UIManager>("GoToGamePlayScreen",
                                     [](UIManager& m) { m.GoToGamePlayScreen(); });
  NamedHandlers::Register<UIManager>("GoToShopScreen", [](UIManager& m) { m.GoToShopScreen(); });
  NamedHandlers::Register<UIManager>("GoToUpgradeScreen",
                                     [](UIManager& m) { m.GoToUpgradeScreen(); });
  NamedHandlers::Register<UIManager>("GoToBossBattle", [](UIManager& m) { m.GoToBossBattle(); });
  return true;
}();
}  // namespace

ENG_REGISTER_TYPE(UIManager);

}  // namespace ropefall
