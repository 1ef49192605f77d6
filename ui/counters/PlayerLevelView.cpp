/*
 * Holds two pairs of values: the level and experience reached, and the `_previous` ones that the
 * bar is showing. A gain sets the first pair at once, and each landing icon moves the second
 * towards it. The experience signal has to come before the level-up and count signals of the same
 * gain, because it clears both the level-up flag and the counters. The end signal then decides
 * whether the popup opens.
 */
#include "ui/counters/PlayerLevelView.h"
#include "progression/home/LevelupPopup.h"

#include <algorithm>

#include "data/profile/SOPersonalData.h"
#include "data/types/GameEnums.h"
#include "engine/content/Reflection.h"
#include "foundation/format/FormatUtils.h"
#include "foundation/signals/GameSignal.h"
#include "progression/tutorial/TutorialController.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

namespace {
int NeedFor(int level) {
  SOPersonalData* data = SOPersonalData::Instance();
  // Without the data asset the need is 0, which FillAmountOf turns into an empty bar rather than a
  // division by zero.
  return data ? data->GetExpForLevel(level) : 0;
}
}  // namespace

float PlayerLevelView::FillAmountOf(float exp) const {
  // Measured against the level on display, not the one reached, so the bar keeps its old scale
  // until an icon fills it.
  const int required = NeedFor(_previousLevel);
  return required > 0 ? exp / static_cast<float>(required) : 0;
}

void PlayerLevelView::Draw(float exp, int level) {
  if (eng::Image* fill = fillImage.Get()) fill->SetFillAmount(FillAmountOf(exp));
  // Levels are stored from 0 and shown from 1.
  if (eng::Text* text = levelText.Get()) text->SetText(FormatUtils::Format(level + 1, ""));
}

// Updates the bar alone and leaves the level text as it is.
void PlayerLevelView::Redraw() {
  if (eng::Image* fill = fillImage.Get()) fill->SetFillAmount(FillAmountOf(_currentExp));
}

void PlayerLevelView::OnEnable() {
  if (SOPersonalData* data = SOPersonalData::Instance()) {
    const PlayerPersonal& saved = data->PlayerPersonal();
    _currentExp = saved.currentExp;
    // Both levels start equal, and must be set before Draw, which scales the bar by
    // `_previousLevel`.
    _currentLevel = _previousLevel = saved.currentLevel;
  }
  _isLevelUp = false;
  Draw(_currentExp, _currentLevel);
  auto& ui = GameSignal::UI();
  ui.OnExpUp.AddListener(this, &PlayerLevelView::OnExpUp);
  ui.OnLevelUp.AddListener(this, &PlayerLevelView::OnLevelUp);
  auto& c = GameSignal::Currency();
  c.OnEndUpdateView.AddListener(this, &PlayerLevelView::OnEndUpdateView);
  c.OnUpdateCount.AddListener(this, &PlayerLevelView::OnUpdateCount);
  c.OnUpdateView.AddListener(this, &PlayerLevelView::OnUpdateView);
  c.OnFlashUpdate.AddListener(this, &PlayerLevelView::Redraw);
  GameSignal::Battle().OnBeginBattle.AddListener(this, &PlayerLevelView::Redraw);
}

void PlayerLevelView::OnDisable() {
  auto& ui = GameSignal::UI();
  ui.OnExpUp.RemoveListener(this, &PlayerLevelView::OnExpUp);
  ui.OnLevelUp.RemoveListener(this, &PlayerLevelView::OnLevelUp);
  auto& c = GameSignal::Currency();
  c.OnEndUpdateView.RemoveListener(this, &PlayerLevelView::OnEndUpdateView);
  c.OnUpdateCount.RemoveListener(this, &PlayerLevelView::OnUpdateCount);
  c.OnUpdateView.RemoveListener(this, &PlayerLevelView::OnUpdateView);
  c.OnFlashUpdate.RemoveListener(this, &PlayerLevelView::Redraw);
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &PlayerLevelView::Redraw);
}

void PlayerLevelView::OnExpUp(float exp) {
  _previousExp = _currentExp;
  // `exp` is the total before the need of a finished level is taken off; OnUpdateView subtracts it
  // when the bar fills.
  _expToAdd = exp - _currentExp;
  _currentExp = exp;
  _currencyCount = 0;
  _currencyIndex = 0;
  _isLevelUp = false;
}

void PlayerLevelView::OnLevelUp(int level) {
  _isLevelUp = true;
  // Keeps the old level on display for the icons to fill; the new one acts as the ceiling.
  _previousLevel = _currentLevel;
  _currentLevel = level;
}

void PlayerLevelView::OnUpdateCount(PlayerCurrencyType type, int count) {
  if (type == currencyType) _currencyCount += count;
}

void PlayerLevelView::OnUpdateView(PlayerCurrencyType type) {
  if (type != currencyType) return;
  // With no icons announced there are no shares to divide by, so the final state is drawn at once.
  if (_currencyCount <= 0) {
    Draw(_currentExp, _currentLevel);
    return;
  }
  ++_currencyIndex;
  _previousExp += _expToAdd / static_cast<float>(_currencyCount);
  const int required = NeedFor(_previousLevel);
  // Take a need of 100, 80 experience, a new total of 130, a level-up from 0 to 1 and five icons.
  // Each adds 10: the first gives 90, the second reaches 100, which leaves 0, cuts the target to
  // 30 and shows level 2. The next two give 10 and 20, and the last draws the target of 30.
  if (_previousExp >= static_cast<float>(required)) {
    const float r = static_cast<float>(required);
    _previousExp -= r;
    // The target loses the same amount as the running value, so both are measured from the start
    // of the new level.
    _currentExp -= r;
    // At most one level per icon, and capped at the level reached.
    _previousLevel = std::min(_currentLevel, _previousLevel + 1);
    if (eng::Text* text = levelText.Get())
      text->SetText(FormatUtils::Format(_previousLevel + 1, ""));
  }
  if (_currencyIndex < _currencyCount) {
    if (eng::Image* fill = fillImage.Get()) fill->SetFillAmount(FillAmountOf(_previousExp));
  } else {
    Draw(_currentExp, _currentLevel);
  }
}

void PlayerLevelView::OnEndUpdateView(PlayerCurrencyType type) {
  if (type != currencyType || !_isLevelUp) return;
  if (TutorialController* tutorial = TutorialController::Existing();
      tutorial && tutorial->TutIsRunning())
    return;
  // Copied because the popup opens asynchronously: the callback then needs nothing from this view,
  // which may be gone or at another level by then.
  const int level = _currentLevel;
  UIPopup::OpenViewAsync<LevelupPopup>([level](LevelupPopup* popup) { popup->Init(level); });
}

void PlayerLevelView::Reflect(eng::TypeBuilder<PlayerLevelView>& t) {
  t.Field("currencyType", &PlayerLevelView::currencyType);
  t.Field("fillImage", &PlayerLevelView::fillImage);
  t.Field("levelText", &PlayerLevelView::levelText);
}

ENG_REGISTER_TYPE(PlayerLevelView);

}  // namespace ropefall
