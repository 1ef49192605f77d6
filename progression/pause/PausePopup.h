#pragma once
// The battle's pause: the game stands still while it is up (PausingPopup). It shows the running
// hero's live stats, the spells taken in this battle (one cell per spell, its copies counted),
// the in-battle settings, and a way out of the battle behind a warning. Leaving grants nothing
// and opens no result: the battle ends at once under the curtain.
//
//   UIPopup::OpenViewAsync<PausePopup>([](PausePopup* p) { p->ShowView(); });

#include <vector>

#include "data/types/GameEnums.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "progression/pause/PausingPopup.h"
#include "ui/views/UIDefaultAnimation.h"

namespace ropefall {

class SOBaseSpellItem;
class SettingPause;
class SpellOwnViewInBattle;
class StatViewInBattle;

class PausePopup : public PausingPopup {
 public:
  struct SpellInfo {
    SpellType spellType = SpellType::None;
    RarityType rarityType = RarityType::UnCommon;
    int count = 0;

    SpellInfo(SpellType type, RarityType rarity) : spellType(type), rarityType(rarity) {}
  };

  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::Button> continueBtn;
  eng::Ref<eng::Button> settingBtn;
  eng::Ref<eng::Button> leaveBtn;
  eng::Ref<eng::Button> closePopupDetailSpellBtn;
  eng::Ref<eng::GameObject> LeaveWarningPopup;
  eng::Ref<eng::Button> yesLeaveBtn;
  eng::Ref<eng::Button> noLeaveBtn;
  eng::Ref<eng::Button> closeLeaveBtn;
  eng::Ref<eng::Transform> contentHolderSkill;
  eng::Ref<SpellOwnViewInBattle> spellOwnViewInBattle;  // the cell template
  std::vector<eng::Ref<StatViewInBattle>> statViewInBattles;
  eng::Ref<eng::GameObject> popupDetailSpell;
  eng::Ref<eng::Text> titleSpellTxt;
  eng::Ref<eng::Text> detailSpellTxt;
  eng::Ref<SettingPause> settingPause;

  PausePopup() = default;
  // A clone shows nothing yet.
  PausePopup(const PausePopup& other);

  void ShowView();
  void ShowPopupDetailSpellOwn(SOBaseSpellItem* _spell, eng::Vec3 position);

  const std::vector<SpellInfo>& SpellInfos() const { return spellInfos; }
  const std::vector<eng::Ref<SpellOwnViewInBattle>>& SpellOwnViewInBattles() const {
    return spellOwnViewInBattles;
  }
  // The detail text of a spell with `count` copies.
  static std::string DetailText(const std::string& description, int count);

  void OnSettingBtn();
  void OnLeaveBtn();
  void OnNoLeaveBtn();
  void OnYesLeaveBtn();
  void OnCloseDetailBtn();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<PausePopup>& t);

 private:
  void ShowStatHero();
  void ShowSkill();
  void OnCloseBtn();
  const SpellInfo* InfoOf(const SOBaseSpellItem& spell) const;

  std::vector<eng::Ref<SpellOwnViewInBattle>> spellOwnViewInBattles;
  std::vector<SpellInfo> spellInfos;
};

}  // namespace ropefall
