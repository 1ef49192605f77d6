/*
 * Keeps the currency bar in step with the game by listening to panel changes and to the begin and
 * end of battles, and wires its buttons to popups and the shop screen. Panel changes choose which
 * counters show and whether the bar does; battles switch only the bar as a whole.
 */
#include "ui/home/GeneralUI.h"

#include "engine/content/Reflection.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "ui/home/UIManager.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

// Subscribed from Awake to OnDestroy rather than by enabling, so the signals still arrive while
// this object is disabled. Each listener added here needs its removal in OnDestroy.
void GeneralUI::Awake() {
  GameSignal::UI().OnChangePanel.AddListener(this, &GeneralUI::OnChangePanel);
  GameSignal::Battle().OnBeginBattle.AddListener(this, &GeneralUI::OnBeginBattle);
  GameSignal::Battle().OnEndBattle.AddListener(this, &GeneralUI::OnEndBattle);
}

void GeneralUI::OnDestroy() {
  GameSignal::UI().OnChangePanel.RemoveListener(this, &GeneralUI::OnChangePanel);
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &GeneralUI::OnBeginBattle);
  GameSignal::Battle().OnEndBattle.RemoveListener(this, &GeneralUI::OnEndBattle);
}

void GeneralUI::Start() {
  // The exchange and the gem shop (and their Init) come with the shop.
  if (eng::Button* b = btnGold.Get())
    b->OnClick().AddListener([] { UIPopup::OpenViewAsync("ExchangeGoldPopup", nullptr); });
  if (eng::Button* b = btnGem.Get())
    b->OnClick().AddListener([] { UIPopup::OpenViewAsync("ShopGemsPopup", nullptr); });
  if (eng::Button* b = btnToken.Get())
    b->OnClick().AddListener([] {
      if (UIManager* ui = UIManager::Instance()) ui->GoToPanel(ScreenType::ShopScreen);
    });
}

// The hero screen swaps gold for tokens and keeps the bar. The boss battle screen leaves gold
// active but hides the bar, grObj. The gem counter isn't switched here.
void GeneralUI::OnChangePanel(ScreenType type) {
  if (eng::GameObject* gold = objGold.Get()) gold->SetActive(type != ScreenType::HeroScreen);
  if (eng::GameObject* token = objToken.Get()) token->SetActive(type == ScreenType::HeroScreen);
  if (eng::GameObject* bar = grObj.Get()) bar->SetActive(type != ScreenType::BossBattleScreen);
}

void GeneralUI::OnBeginBattle() { GameExtension::Hide(grObj.Get()); }

void GeneralUI::OnEndBattle() { GameExtension::Show(grObj.Get()); }

void GeneralUI::Reflect(eng::TypeBuilder<GeneralUI>& t) {
  t.Field("grObj", &GeneralUI::grObj).Required();
  t.Field("objGold", &GeneralUI::objGold);
  t.Field("objToken", &GeneralUI::objToken);
  t.Field("objGem", &GeneralUI::objGem);
  t.Field("btnGold", &GeneralUI::btnGold);
  t.Field("btnToken", &GeneralUI::btnToken);
  t.Field("btnGem", &GeneralUI::btnGem);
}

ENG_REGISTER_TYPE(GeneralUI);

}  // namespace ropefall
