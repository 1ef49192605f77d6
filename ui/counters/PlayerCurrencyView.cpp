/*
 * Keeps the number on screen apart from the saved one, so that a gain can be shown in shares. A
 * gain runs through three signals in order: the value change sets the target and clears the
 * counters, the count announcements add up the icons, and each view update then adds one share.
 * `_currentValue` is the target and `_beforeUpdateValue` the running number between updates.
 */
#include "ui/counters/PlayerCurrencyView.h"

#include "data/player/PlayerModel.h"
#include "data/types/GameEnums.h"
#include "engine/content/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/format/FormatUtils.h"
#include "foundation/format/NumberFormatter.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void PlayerCurrencyView::OnEnable() {
  FloatVar& saved = PlayerModel::Currency(currencyType);
  // The saved value is taken and shown before subscribing, so what was already there isn't treated
  // as a gain.
  _currentValue = saved.Value();
  Show(_currentValue);
  saved.onValueChange.AddListener(this, &PlayerCurrencyView::OnValueChange);
  auto& c = GameSignal::Currency();
  c.OnUpdateCount.AddListener(this, &PlayerCurrencyView::OnUpdateCount);
  c.OnUpdateView.AddListener(this, &PlayerCurrencyView::OnUpdateView);
  c.OnFlashUpdate.AddListener(this, &PlayerCurrencyView::OnFlashUpdate);
  GameSignal::Battle().OnBeginBattle.AddListener(this, &PlayerCurrencyView::OnBeginBattle);
}

void PlayerCurrencyView::OnDisable() {
  // Looks the currency up again by type, so currencyType must not change while the view is
  // enabled, or the listener would stay on the former currency.
  PlayerModel::Currency(currencyType)
      .onValueChange.RemoveListener(this, &PlayerCurrencyView::OnValueChange);
  auto& c = GameSignal::Currency();
  c.OnUpdateCount.RemoveListener(this, &PlayerCurrencyView::OnUpdateCount);
  c.OnUpdateView.RemoveListener(this, &PlayerCurrencyView::OnUpdateView);
  c.OnFlashUpdate.RemoveListener(this, &PlayerCurrencyView::OnFlashUpdate);
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &PlayerCurrencyView::OnBeginBattle);
  _numberTween.Kill(false);
}

void PlayerCurrencyView::Show(float value) {
  if (eng::Text* text = currencyTxt.Get()) text->SetText(NumberFormatter::FormatNumber(value));
}

void PlayerCurrencyView::ShowPlain() {
  // A running tween would write its own number over this text on its next step. The text comes
  // from the saved value, not from the running number, so pending shares are skipped.
  _numberTween.Kill(false);
  if (eng::Text* text = currencyTxt.Get())
    text->SetText(FormatUtils::DefaultFloat(PlayerModel::Currency(currencyType).Value()));
}

std::string PlayerCurrencyView::Shown() const {
  const eng::Text* text = currencyTxt.Get();
  return text ? text->GetText() : std::string();
}

void PlayerCurrencyView::OnValueChange(float value) {
  // The steps start from the previous target, not from the number on screen. If 100 goes to 160
  // and then to 200 before the icons land, the next share is added to 160.
  _beforeUpdateValue = _currentValue;
  _amountAddValue = value - _currentValue;
  _currentValue = value;
  // Clearing here means the icon count must be announced after the value changes; an earlier count
  // would be lost.
  _countCurrency = 0;
  _countIndexCurrency = 0;
  if (_amountAddValue >= 0) return;
  // The old tween is finished before the new value is shown, so it can't write an older number
  // afterwards.
  _numberTween.Complete();
  Show(value);
  eng::Ref<PlayerCurrencyView> self = this;
  _numberTween = eng::Tweens::Float(value, value, 0.5f,
                                    [self](float v) {
                                      if (PlayerCurrencyView* me = self.Get()) me->Show(v);
                                    })
                     .SetEase(eng::Ease::Linear)
                     .SetTarget(this);
}

void PlayerCurrencyView::OnUpdateCount(PlayerCurrencyType type, int count) {
  // Counts add up, so announcements of 3 and 2 icons split the gain into five shares.
  if (type == currencyType) _countCurrency += count;
}

void PlayerCurrencyView::OnUpdateView(PlayerCurrencyType type) {
  if (type != currencyType) return;
  // From 100 to 160 with three icons each share is 20: the first two landings show 120 and 140,
  // and the third falls through to the target. With no icons announced or no change in value, the
  // target shows directly.
  if (_countCurrency != 0 && _amountAddValue != 0) {
    ++_countIndexCurrency;
    _beforeUpdateValue += _amountAddValue / static_cast<float>(_countCurrency);
    if (_countIndexCurrency < _countCurrency) {
      Show(_beforeUpdateValue);
      if (eng::ClipAnimation* shake = aniShake.Get()) shake->Play();
      return;
    }
    if (eng::ClipAnimation* shake = aniShake.Get()) shake->Play();
  }
  // Shows the target itself and not the sum of shares, which could be slightly off through float
  // rounding.
  Show(_currentValue);
}

void PlayerCurrencyView::OnFlashUpdate() { ShowPlain(); }

void PlayerCurrencyView::OnBeginBattle() { ShowPlain(); }

void PlayerCurrencyView::Reflect(eng::TypeBuilder<PlayerCurrencyView>& t) {
  t.Field("currencyType", &PlayerCurrencyView::currencyType);
  t.Field("currencyTxt", &PlayerCurrencyView::currencyTxt).Required();
  t.Field("aniShake", &PlayerCurrencyView::aniShake);
}

ENG_REGISTER_TYPE(PlayerCurrencyView);

}  // namespace ropefall
