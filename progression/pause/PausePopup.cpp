/*
 * Fills the popup from the running battle and routes its buttons. ShowView rebuilds it all: old
 * cells go back to the pool, the two inner panels are hidden, then the stat rows and spell cells
 * are written. A tap on a cell comes back through the OnOpenPopupSpellOwn signal to
 * ShowPopupDetailSpellOwn, which takes the copy count from the spellInfos gathered by ShowSkill,
 * so ShowView has to run first. Close, continue and confirmed leave go through HideView, which
 * resumes the game; a confirmed leave then also ends the battle.
 */
#include "progression/pause/PausePopup.h"

#include "battle/front/BattleController.h"
#include "data/spells/SOBaseSpellItem.h"
#include "data/stats/BaseCharacterStats.h"
#include "data/statsheet/TotalStatInfo.h"
#include "engine/content/Reflection.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"
#include "progression/common/Ads.h"
#include "progression/common/PopupButtons.h"
#include "progression/pause/SettingPause.h"
#include "progression/pause/SpellOwnViewInBattle.h"
#include "progression/pause/StatViewInBattle.h"
#include "ui/home/LoadingBlackPanel.h"
#include "ui/home/UIManager.h"
#include "ui/views/ViewFactories.h"

namespace ropefall {

namespace {
void Click() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::SFX_Click);
}
}  // namespace

// Copies the wired references but leaves spellOwnViewInBattles and spellInfos empty. Cells belong
// to the popup that spawned them, and a copied list would make the clone's first ShowView despawn
// the other popup's cells.
PausePopup::PausePopup(const PausePopup& other)
    : PausingPopup(other),
      closeBtn(other.closeBtn),
      continueBtn(other.continueBtn),
      settingBtn(other.settingBtn),
      leaveBtn(other.leaveBtn),
      closePopupDetailSpellBtn(other.closePopupDetailSpellBtn),
      LeaveWarningPopup(other.LeaveWarningPopup),
      yesLeaveBtn(other.yesLeaveBtn),
      noLeaveBtn(other.noLeaveBtn),
      closeLeaveBtn(other.closeLeaveBtn),
      contentHolderSkill(other.contentHolderSkill),
      spellOwnViewInBattle(other.spellOwnViewInBattle),
      statViewInBattles(other.statViewInBattles),
      popupDetailSpell(other.popupDetailSpell),
      titleSpellTxt(other.titleSpellTxt),
      detailSpellTxt(other.detailSpellTxt),
      settingPause(other.settingPause) {}

void PausePopup::Start() {
  Hook(closeBtn.Get(), this, &PausePopup::OnCloseBtn);
  Hook(continueBtn.Get(), this, &PausePopup::OnCloseBtn);
  Hook(settingBtn.Get(), this, &PausePopup::OnSettingBtn);
  Hook(leaveBtn.Get(), this, &PausePopup::OnLeaveBtn);
  Hook(noLeaveBtn.Get(), this, &PausePopup::OnNoLeaveBtn);
  Hook(closeLeaveBtn.Get(), this, &PausePopup::OnNoLeaveBtn);
  Hook(yesLeaveBtn.Get(), this, &PausePopup::OnYesLeaveBtn);
  Hook(closePopupDetailSpellBtn.Get(), this, &PausePopup::OnCloseDetailBtn);
}

// The base call arms the pause, so without it the popup would open over a running game. The
// listener is added here and removed in OnDisable, so a disabled popup does not react to cell
// taps.
void PausePopup::OnEnable() {
  PausingPopup::OnEnable();
  GameSignal::UI().OnOpenPopupSpellOwn.AddListener(this, &PausePopup::ShowPopupDetailSpellOwn);
}

void PausePopup::OnDisable() {
  GameSignal::UI().OnOpenPopupSpellOwn.RemoveListener(this, &PausePopup::ShowPopupDetailSpellOwn);
}

void PausePopup::ShowView() {
  // Cells are handed back before the list is cleared, because the list is what this class knows
  // them by. Clearing first would leave the old cells under the holder next to the new ones.
  for (const eng::Ref<SpellOwnViewInBattle>& cell : spellOwnViewInBattles)
    if (cell) QelPool::DeSpawn(cell->GetGameObject());
  spellOwnViewInBattles.clear();
  GameExtension::Hide(popupDetailSpell.Get());
  GameExtension::Hide(LeaveWarningPopup.Get());
  ShowStatHero();
  ShowSkill();
}

// Rows and stats are paired by index up to the shorter list: 4 rows and 6 stats show the first 4
// stats. An empty row skips its own stat, and the later pairs do not shift. The order of
// statViewInBattles therefore has to follow the order of CharacterStats.
void PausePopup::ShowStatHero() {
  const std::deque<BaseStat>& stats = BattleController::StatHero().CharacterStats();
  for (size_t i = 0; i < statViewInBattles.size() && i < stats.size(); ++i) {
    StatViewInBattle* row = statViewInBattles[i].Get();
    if (!row) continue;
    const BaseStat& stat = stats[i];
    // Health is compared differently from the rest: beforeBattleHp from the sheet against
    // initValue, with currentValue left out. Without a sheet the base is 0, so a positive
    // initValue reads as a raise from 0.
    if (stat.statType == CharacterStatType::Hp) {
      float before = 0;
      if (TotalStatInfo* sheet = TotalStatInfo::Instance()) before = sheet->beforeBattleHp;
      row->ShowView(stat.statType, before, stat.initValue);
    } else {
      row->ShowView(stat.statType, stat.initValue, stat.currentValue);
    }
  }
}

void PausePopup::ShowSkill() {
  spellInfos.clear();
  for (SOBaseSpellItem* spell : BattleController::CurrentSpellOwns()) {
    if (!spell) continue;
    // Copies are the same spell only if both type and rarity match. Taking A at one rarity twice
    // and A at another rarity once gives two cells, with counts 2 and 1, in the order they were
    // first taken.
    auto same = [spell](const SpellInfo& info) {
      return info.spellType == spell->spellType && info.rarityType == spell->rarityType;
    };
    auto it = std::find_if(spellInfos.begin(), spellInfos.end(), same);
    if (it != spellInfos.end()) {
      ++it->count;
      continue;
    }
    spellInfos.emplace_back(spell->spellType, spell->rarityType);
    spellInfos.back().count = 1;
    // The info entry stays even if no cell could be spawned, so spellInfos can be longer than
    // spellOwnViewInBattles. Do not match the two lists by index.
    if (SpellOwnViewInBattle* cell =
            QelPool::Spawn(spellOwnViewInBattle.Get(), contentHolderSkill.Get())) {
      spellOwnViewInBattles.emplace_back(cell);
      cell->ShowView(spell);
    }
  }
}

// The result points into spellInfos and is valid only until ShowSkill rebuilds that list. Null
// means the spell was not among those last shown.
const PausePopup::SpellInfo* PausePopup::InfoOf(const SOBaseSpellItem& spell) const {
  for (const SpellInfo& info : spellInfos)
    if (info.spellType == spell.spellType && info.rarityType == spell.rarityType) return &info;
  return nullptr;
}

std::string PausePopup::DetailText(const std::string& description, int count) {
  // A count of 1, or 0 for a spell that InfoOf did not find, leaves the description as it is. A
  // count of 3 appends a coloured (x3).
  if (count <= 1) return description;
  return description + " <color=#FDC000>(x" + std::to_string(count) + ")</color>";
}

void PausePopup::ShowPopupDetailSpellOwn(SOBaseSpellItem* _spell, eng::Vec3 position) {
  eng::GameObject* bubble = popupDetailSpell.Get();
  if (!_spell || !bubble) return;
  bubble->GetTransform()->SetPosition(position);
  if (eng::Text* t = titleSpellTxt.Get()) t->SetText(_spell->spellName);
  const SpellInfo* info = InfoOf(*_spell);
  if (eng::Text* t = detailSpellTxt.Get())
    t->SetText(DetailText(_spell->GetDetailDescription(), info ? info->count : 0));
  // Switching off and on again sends an already open bubble through its enable step once more, so
  // whatever starts there also restarts when another spell is tapped.
  bubble->SetActive(false);
  bubble->SetActive(true);
}

void PausePopup::OnCloseBtn() {
  Click();
  HideView();
}

void PausePopup::OnSettingBtn() {
  Click();
  if (SettingPause* panel = settingPause.Get()) {
    // The toggles are filled before the panel is shown, so it does not appear with outdated looks.
    panel->ShowViews();
    GameExtension::Show(panel->GetGameObject());
  }
}

void PausePopup::OnLeaveBtn() {
  Click();
  GameExtension::Show(LeaveWarningPopup.Get());
}

void PausePopup::OnNoLeaveBtn() {
  Click();
  GameExtension::Hide(LeaveWarningPopup.Get());
}

void PausePopup::OnYesLeaveBtn() {
  Click();
  ShowInterstitial();
  // Closing comes before the curtain, so a game this popup had paused is running again by the time
  // OnEndBattle is dispatched.
  HideView();
  // Captures nothing, because the curtain may call it after this popup has closed. With no curtain
  // it runs at once, so the battle ends either way.
  auto leave = [] {
    GameSignal::Battle().OnEndBattle.Dispatch();
    BattleController* battle = BattleController::Instance();
    if (battle && battle->currentModeType() == BattleModeType::BossBattleMode)
      if (UIManager* ui = UIManager::Instance()) ui->GoToBossBattle();
  };
  UIManager* ui = UIManager::Instance();
  if (LoadingBlackPanel* curtain = ui ? ui->LoadingblackPanel() : nullptr)
    curtain->ShowLoading(leave, false);
  else
    leave();
}

void PausePopup::OnCloseDetailBtn() { GameExtension::Hide(popupDetailSpell.Get()); }

void PausePopup::Reflect(eng::TypeBuilder<PausePopup>& t) {
  // PausingPopup declares no Reflect of its own, so these fields are added directly on top of
  // those of UIPopup.
  t.Base<UIPopup>();
  t.Field("closeBtn", &PausePopup::closeBtn);
  t.Field("continueBtn", &PausePopup::continueBtn);
  t.Field("settingBtn", &PausePopup::settingBtn);
  t.Field("leaveBtn", &PausePopup::leaveBtn).Required();
  t.Field("closePopupDetailSpellBtn", &PausePopup::closePopupDetailSpellBtn);
  t.Field("LeaveWarningPopup", &PausePopup::LeaveWarningPopup).Required();
  t.Field("yesLeaveBtn", &PausePopup::yesLeaveBtn).Required();
  t.Field("noLeaveBtn", &PausePopup::noLeaveBtn);
  t.Field("closeLeaveBtn", &PausePopup::closeLeaveBtn);
  t.Field("contentHolderSkill", &PausePopup::contentHolderSkill).Required();
  t.Field("spellOwnViewInBattle", &PausePopup::spellOwnViewInBattle).Required();
  t.Field("statViewInBattles", &PausePopup::statViewInBattles);
  t.Field("popupDetailSpell", &PausePopup::popupDetailSpell).Required();
  t.Field("titleSpellTxt", &PausePopup::titleSpellTxt);
  t.Field("detailSpellTxt", &PausePopup::detailSpellTxt);
  t.Field("settingPause", &PausePopup::settingPause);
}

ENG_REGISTER_TYPE(PausePopup);
ROPEFALL_REGISTER_POPUP(PausePopup);

}  // namespace ropefall
