#pragma once
// The spell choice between two waves. The battle opens it and calls Init; the player buys one
// of up to three offered spells with the run's balls (or for a rewarded ad), may reroll the
// offer (free rerolls from the stat sheet, then for balls at a growing price, once for an ad)
// or take all three at once. The boss fight asks for several picks in a row, and the hero's
// ExtraSelectSkill stat may grant more (a uniform roll in [0, 1), again after every claim).
// When the choice is over the popup closes and then sends SpellsDone, once: after that point
// no claim, reroll or ad result changes anything.
//
//   UIPopup::OpenViewAsync<SpellsPopup>([](SpellsPopup* p) { p->Init(); });

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Object.h"
#include "ui/buttons/CustomSelectButton.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

class ItemSpellView;
class SOBaseSpellItem;

class SpellsPopup : public UIPopup {
 public:
  static constexpr const char* kTitle = "SELECT A NEW SKILL";
  static constexpr const char* kExtraTitle = "EXTRA CHOOSE SPELLS";

  std::vector<eng::Ref<ItemSpellView>> itemSpellViews;
  eng::Ref<eng::Button> getAllBtn;
  eng::Ref<CustomSelectButton> refreshBtn;
  eng::Ref<CustomSelectButton> refreshFreeBtn;
  eng::Ref<eng::Button> refreshByAdsBtn;
  eng::Ref<eng::Button> PauseBtn;
  eng::Ref<eng::Text> titleText;
  eng::Ref<eng::Text> refreshText;
  eng::Ref<eng::Text> refreshFreeText;
  eng::Ref<eng::Image> IconAdsGetAllImg;

  SpellsPopup() = default;
  // A clone holds no offer.
  SpellsPopup(const SpellsPopup& other);

  void Init();
  int GetIndexSpellCanOwn() const;

  // Every offered card is affordable, or fewer than 100 balls are held.
  static bool CanGetAll(int balls, const std::vector<int>& prices);
  bool canGetAll() const;
  int maxBossSpellPicks() const;
  // A card may still be claimed: nothing of this offer is claimed and the choice goes on.
  bool CanClaim() const { return !_choiceFinished && !_offerClaimed; }
  bool ChoiceFinished() const { return _choiceFinished; }

  const std::vector<SOBaseSpellItem*>& SpellItems() const { return _spellItems; }
  int PriceBallRefresh() const { return _priceBallRefresh; }
  int FreeRerollCount() const { return freeRerollCount; }
  int CurrentBossSpellPicks() const { return currentBossSpellPicks; }

  void OnRefreshBtn();
  void OnRefreshFreeBtn();
  void OnRefreshByAdsBtn();
  void OnGetAllBtn();
  void OnPauseBtn();

  void OnCreate() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<SpellsPopup>& t);

 private:
  void RefreshListSpell(const std::string& title, int size);
  void ActionClaimed();
  void ClaimGetAll();
  void OnClaimSpell(int id);
  void OnBeginBattle();
  void OnEndBattle();
  void ReadFreeRerolls();
  std::vector<ItemSpellView*> ShownCards() const;

  std::vector<SOBaseSpellItem*> _spellItems;
  int _priceBallRefresh = 0;
  int freeRerollCount = 0;
  int currentBossSpellPicks = 0;
  bool _offerClaimed = false;
  bool _choiceFinished = false;
};

}  // namespace ropefall
