#pragma once
// The home shell: one horizontal pager of the six main screens, the bottom navigation bar and
// the curtain. It pages to a screen by type (every move tells OnChangePanel when it starts, and
// when it ends on another screen hides the previous one and shows the new one), hides the home
// menu while a battle runs and restores it afterwards, checks at start whether a saved chapter
// can be resumed, and shows one random offer popup at start and after a defeat.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/canvas/PagedScroller.h"
#include "engine/canvas/UiEvent.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/core/SceneObjectSingleton.h"
#include "ui/home/BaseScreens.h"
#include "ui/home/LoadingBlackPanel.h"
#include "ui/home/ScreenType.h"

namespace ropefall {

class UIManager : public SceneObjectSingleton<UIManager> {
 public:
  eng::Ref<eng::PagedScroller> pager;
  eng::Ref<LoadingBlackPanel> blackPanel;
  eng::Ref<eng::GameObject> navGr;
  eng::Ref<eng::GameObject> bg;
  std::vector<eng::Ref<BaseScreens>> listScreens;
  // Class names of the offer popups; kept only while they can be shown.
  std::vector<std::string> popupStartGames;
  std::vector<std::string> popupLoseGames;
  eng::Ref<eng::Transform> posLeaveNav;
  eng::Ref<eng::Transform> posNav;

  UIManager() = default;
  UIManager(const UIManager& other);

  // A type that is not one of the screens, or whose screen is put away, does nothing.
  void GoToPanel(ScreenType type, bool animated = true);
  void GoToGamePlayScreen() { GoToPanel(ScreenType::GamePlayScreen); }
  void GoToShopScreen() { GoToPanel(ScreenType::ShopScreen); }
  void GoToUpgradeScreen() { GoToPanel(ScreenType::UpgradeScreen); }
  void GoToBossBattle() { GoToPanel(ScreenType::BossBattleScreen); }

  LoadingBlackPanel* LoadingblackPanel() const { return blackPanel.Get(); }
  void OpenBlackPanel(std::function<void()> onComplete);

  // With a chapter finished: one random offer popup of the start list.
  void TryShowStartGamePopup();
  void TryShowLosePopup();
  void MoveNavOutScreen();
  void NavBackScreen();

  // The shell's part of a battle's end and of start-up.
  void OnBeginBattle();
  void OnEndBattle();
  void CheckResumeBattle();

  // The panel selected now (-1 before the first centring) and the panel of each screen type.
  int SelectedPanel() const { return _selected; }
  const std::map<ScreenType, int>& DicScreens() const { return _dicScreens; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<UIManager>& t);

 private:
  // The panel (index of listScreens) shown at a pager page, and back; -1 when there is none.
  int PanelAtPage(int page) const;
  int PageOfPanel(int panel) const;
  void OnPageChangeStart(int target);
  void OnPageCentred(int page);
  void ShowRandomPopup(std::vector<std::string>& list);
  void SetHomeScreensActive(bool active);
  void MoveNav(eng::Transform* to);

  std::map<ScreenType, int> _dicScreens;
  int _selected = -1;
  eng::UiEvent<int, int>::Id _startId = 0;
  eng::UiEvent<int, int>::Id _centredId = 0;
};

}  // namespace ropefall
