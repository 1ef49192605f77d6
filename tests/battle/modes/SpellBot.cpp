#include "tests/battle/modes/SpellBot.h"

#include "battle/front/BattleController.h"
#include "battle/front/BattleSession.h"
#include "data/spells/SOBaseSpellItem.h"
#include "data/spells/SOSpells.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "tests/support/InstantPopups.h"

namespace test {

namespace {
constexpr int kFirstHeroSpell = 100;  // the heroes' own spells are numbered from 100
}  // namespace

SpellBot::SpellBot(InstantPopups& results, uint32_t seed, int picks)
    : _results(results), _random(seed), _picks(picks) {
  ropefall::BattlePopups::Install(this);
}

SpellBot::~SpellBot() {
  if (ropefall::BattlePopups::Current() == this) ropefall::BattlePopups::Install(&_results);
}

void SpellBot::OpenSpellsPopup() {
  ++choices;
  const uint64_t session = ropefall::BattleSession::Current();
  ropefall::GameExtension::WaitNewFrame(nullptr, [this, session] {
    // A battle replaced during the wait must not get cards or a SpellsDone meant for the old one.
    if (!ropefall::BattleSession::Still(session)) return;
    Choose();
    ropefall::GameSignal::Battle().SpellsDone.Dispatch();
  });
}

void SpellBot::Choose() {
  ropefall::SOSpells* catalogue = ropefall::BattleController::SpellUsing();
  if (!catalogue) return;
  for (int pick = 0; pick < _picks; ++pick) {
    // Asked again for each pick, so a second card comes from the offer as it stands after the
    // first claim.
    std::vector<ropefall::SOBaseSpellItem*> offer = catalogue->ShowCollect();
    std::vector<ropefall::SOBaseSpellItem*> own;
    for (ropefall::SOBaseSpellItem* card : offer)
      if (static_cast<int>(card->spellType) >= kFirstHeroSpell) own.push_back(card);
    const std::vector<ropefall::SOBaseSpellItem*>& from = own.empty() ? offer : own;
    if (from.empty()) return;
    ropefall::SOBaseSpellItem* card =
        from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(_random)];
    taken.push_back(card->spellType);
    card->ClaimSpell();
  }
}

void SpellBot::OpenWinLosePopup(bool isWin, bool canRevive) {
  _results.OpenWinLosePopup(isWin, canRevive);
}

void SpellBot::OpenEndOfFightBossPopup(float totalDmg, float baseDmg) {
  _results.OpenEndOfFightBossPopup(totalDmg, baseDmg);
}

}  // namespace test
