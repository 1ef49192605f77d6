/*
 * Stands in for the battle's popups by turning each open request into a counter update and a
 * battle signal sent one frame later. Enabling the component installs it as the current popups,
 * and disabling it gives the slot up. The signals go through Answer, which ties them to the battle
 * that asked.
 */
#include "tests/support/InstantPopups.h"

#include <functional>
#include <utility>

#include "battle/front/BattleController.h"
#include "battle/front/BattleSession.h"
#include "data/player/PlayerModel.h"
#include "engine/content/Reflection.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"

namespace test {

using namespace ropefall;

namespace {
// On the next frame, in the battle it was asked in.
void Answer(const eng::Behaviour* owner, std::function<void()> answer) {
  // The session is noted now and compared on the next frame, so an answer meant for a battle that
  // has since been replaced is dropped.
  const uint64_t session = BattleSession::Current();
  GameExtension::WaitNewFrame(owner, [session, answer = std::move(answer)] {
    if (BattleSession::Still(session)) answer();
  });
}
}  // namespace

void InstantPopups::OnEnable() { BattlePopups::Install(this); }

void InstantPopups::OnDisable() {
  if (BattlePopups::Current() == this) BattlePopups::Install(nullptr);
}

void InstantPopups::OpenSpellsPopup() {
  ++_spellChoices;
  Answer(this, [] { GameSignal::Battle().SpellsDone.Dispatch(); });
}

void InstantPopups::OpenWinLosePopup(bool isWin, bool canRevive) {
  if (isWin) {
    ++_victories;
  } else {
    // Counted before the revive check, so a defeat that is then revived adds to both _defeats and
    // _revives.
    ++_defeats;
    if (BattleController* battle = BattleController::Instance()) battle->UpdateLoseCount();
  }
  if (!isWin && canRevive && reviveOnDefeat) {
    ++_revives;
    Answer(this, [] { GameSignal::Battle().OnReviveHero.Dispatch(true, 2); });
    // Leaving here keeps a revived hero's saved run from being reset and the battle from being
    // ended.
    return;
  }
  if (!isWin) PlayerModel::PlayerCampaignProgressInfo().Reset();
  Answer(this, [] { GameSignal::Battle().OnEndBattle.Dispatch(); });
}

void InstantPopups::OpenEndOfFightBossPopup(float totalDmg, float baseDmg) {
  ++_bossResults;
  _bossScore = totalDmg;
  _bossBaseDmg = baseDmg;
  Answer(this, [] { GameSignal::Battle().OnEndBattle.Dispatch(); });
}

void InstantPopups::Reflect(eng::TypeBuilder<InstantPopups>& t) {
  // Only the setting is reflected. The counters are left out, as they are in the copy constructor,
  // so a copy starts counting from 0.
  t.Field("reviveOnDefeat", &InstantPopups::reviveOnDefeat);
}

ENG_REGISTER_TYPE(InstantPopups);

}  // namespace test
