/*
 * Runs a blessing's activations and the one-second countdown that follows each of them.
 * ActiveBlessing updates the saved record, CheckAnStartCountDown copies the time left into
 * remainingTime and starts a routine if none is running, and the routine reports each tick through
 * OnUpdateBlessing. When the time is up the routine clears the record's flag, then either
 * activates the blessing again for pack owners or announces the end.
 */
#include "data/blessings/SOBlessingItem.h"

#include <algorithm>
#include <limits>

#include "data/blessings/SOBlessingData.h"
#include "engine/content/Reflection.h"
#include "foundation/core/Executors.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

SOBlessingItem::SOBlessingItem() = default;

SOBlessingItem::~SOBlessingItem() {
  // The routine host may already be gone (engine shutdown): only the cached one is asked.
  if (_blessingCt)
    if (Executors* host = Executors::CachedInstance()) host->_StopRoutine(_blessingCt);
}

// The signal is created and its cleanup registered on the first call, so it exists before anyone
// can subscribe or dispatch.
TypedSignal<SOBlessingItem*>& SOBlessingItem::OnActiveBlessing() {
  static TypedSignal<SOBlessingItem*> signal;
  static const bool registered =
      StaticRegistry::Register("SOBlessingItem::OnActiveBlessing", [] { signal.Clear(); });
  (void)registered;
  return signal;
}

void SOBlessingItem::Reflect(eng::TypeBuilder<SOBlessingItem>& t) {
  t.Field("boosterType", &SOBlessingItem::boosterType);
  t.Field("currStatBuff", &SOBlessingItem::currStatBuff);
  t.Field("BlessingName", &SOBlessingItem::BlessingName).Required();
  t.Field("durationEffectUse", &SOBlessingItem::durationEffectUse).Required();
  t.Field("baseBlessing", &SOBlessingItem::baseBlessing);
  t.Field("rateBlessing", &SOBlessingItem::rateBlessing);
  t.Field("expNeedUpgrade", &SOBlessingItem::expNeedUpgrade);
  t.Field("iconWhiteSp", &SOBlessingItem::iconWhiteSp);
  t.Field("iconGreySp", &SOBlessingItem::iconGreySp);
}

void SOBlessingItem::OnLoaded(std::vector<std::string>& problems) {
  // The negated test also rejects NaN, which a plain "less than 1" would let through.
  if (!(durationEffectUse >= 1)) problems.push_back("durationEffectUse: at least 1 second");
  if (expNeedUpgrade < 1) problems.push_back("expNeedUpgrade: at least 1");
}

// The record is created on first access because it needs the type, duration and activation count
// that loading puts into the asset.
PlayerInfoBoosterItem& SOBlessingItem::PlayerBoosterItemInfo() {
  if (!_playerInfoBoosterItem)
    _playerInfoBoosterItem = std::make_unique<PlayerInfoBoosterItem>(
        PlayerInfoBoosterItem::Create(expNeedUpgrade, boosterType, durationEffectUse));
  return *_playerInfoBoosterItem;
}

// With a base of 0.1, a rate of 0.05 and level 3, the result is 0.25.
float SOBlessingItem::GetBuff() {
  return baseBlessing + rateBlessing * static_cast<float>(PlayerBoosterItemInfo().currentLevel);
}

bool SOBlessingItem::IsUsing() {
  // The record is asked first, so a finished run is cleared and stored even when the pack makes
  // the answer true.
  return PlayerBoosterItemInfo().IsUsing() || SOBlessingData::IsBought();
}

std::string SOBlessingItem::TimeRemaining() const {
  // Exactly 60 still reads "60 s", while 125 reads "2m5s".
  if (remainingTime <= 60) return std::to_string(remainingTime) + " s";
  return std::to_string(remainingTime / 60) + "m" + std::to_string(remainingTime % 60) + "s";
}

// Turns negative once the end has passed, unlike GetRemainingTimeInSeconds.
int64_t SOBlessingItem::TimeToEnd() {
  return PlayerBoosterItemInfo().timeToEndBlessing - PlayerInfoBoosterItem::CurrentTime();
}

void SOBlessingItem::LoadStartGame() {
  if (SOBlessingData::IsBought()) PlayerBoosterItemInfo().LoadTimeToEndBlessing();
  CheckAnStartCountDown();
  OnUpdateBlessing.Dispatch(this);
  OnActiveBlessing().Dispatch(this);
}

void SOBlessingItem::ActiveBlessing() {
  PlayerBoosterItemInfo().AddExp();
  CheckAnStartCountDown();
  OnUpdateBlessing.Dispatch(this);
  OnActiveBlessing().Dispatch(this);
}

bool SOBlessingItem::CountdownRunning() const {
  return _blessingCt && eng::Routines::IsRunning(_blessingCt);
}

void SOBlessingItem::CheckAnStartCountDown() {
  if (!IsUsing()) return;
  const int64_t left = PlayerBoosterItemInfo().GetRemainingTimeInSeconds();
  remainingTime = static_cast<int>(std::min<int64_t>(left, std::numeric_limits<int>::max()));
  // A running countdown is kept and carries on from the remainingTime just refreshed, so two
  // routines never count it down together.
  if (CountdownRunning()) return;
  _blessingCt = Executors::StartRoutine(IECountDownTime(this, _alive));
}

eng::Routine SOBlessingItem::IECountDownTime(SOBlessingItem* self, std::weak_ptr<char> alive) {
  for (;;) {
    if (alive.expired() || self->remainingTime <= 0) break;
    co_await eng::WaitSeconds(1.f);
    // The asset may have been destroyed during the wait, so the token is checked before self is
    // used again.
    if (alive.expired()) co_return;
    self->remainingTime -= 1;
    self->OnUpdateBlessing.Dispatch(self);
  }
  // One extra second lets the wall clock reach the stored end before the record is asked.
  co_await eng::WaitSeconds(1.f);
  if (alive.expired()) co_return;
  // Called for its side effect: until isUsing is cleared, AddExp would return without starting a
  // new run.
  self->PlayerBoosterItemInfo().IsUsing();
  // The handle is emptied before the renewal, or CheckAnStartCountDown could take this ending
  // routine for a live countdown and start no new one.
  self->_blessingCt = {};
  if (SOBlessingData::IsBought())
    self->ActiveBlessing();
  else
    OnActiveBlessing().Dispatch(self);
}

ENG_REGISTER_ENUM(BoosterType, {{"Attack", 0}, {"Heath", 1}, {"Golds", 2}});
ENG_REGISTER_TYPE(SOBlessingItem);

}  // namespace ropefall
