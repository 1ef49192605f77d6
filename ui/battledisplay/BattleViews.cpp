/*
 * Draws the battle display from game signals, reading wave and health figures through
 * BattleReadout when a signal arrives. The wave line leads: at the start of a wave it shows either
 * the boss bar or a row of pooled dots and resets them, after which they follow the stage updates
 * on their own while enabled. Views that switch their own object off by battle mode listen for the
 * battle's start from Awake to OnDestroy, because a listener tied to OnEnable could not hear the
 * signal that turns them on again.
 */
#include "ui/battledisplay/BattleViews.h"
#include "progression/pause/MoreBallPopup.h"

#include <algorithm>

#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerModel.h"
#include "engine/content/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/format/NumberFormatter.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"
#include "ui/battledisplay/BattleReadout.h"
#include "ui/popups/UIPopup.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

namespace {
eng::Tween SlideTo(eng::Slider* slider, float value, float time) {
  return eng::Tweens::To(
      slider, [](eng::Slider& s) { return s.Value(); },
      [](eng::Slider& s, float v) { s.SetValue(v); }, value, time);
}
}  // namespace

// --- ball totals ------------------------------------------------------------------------------

void BallAmonutView::ShowTotal(int total) {
  if (eng::Text* t = amountBallTxt.Get()) t->SetText(std::to_string(total));
}

void BallAmonutView::OnEnable() {
  // Reads the total at once, since the signal only reports later updates and some may have passed
  // while the view was disabled.
  ShowTotal(BattleReadout::TotalBallPuzzle());
  GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.AddListener(this, &BallAmonutView::ShowTotal);
}

void BallAmonutView::OnDisable() {
  GameSignal::Puzzle().OnUpdateAmountBallPuzzleView.RemoveListener(this,
                                                                   &BallAmonutView::ShowTotal);
}

// The count is compared before the purchase: with maxBonus 2, counts 0 and 1 still allow an offer
// and 2 does not. The chapter limit is inclusive.
bool BonusBallAmountView::CanOffer() const {
  return count < maxBonus &&
         PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign >= ChapterShowBonues;
}

void BonusBallAmountView::OnBuySuccess() {
  // Counted when the popup reports success, so opening the popup without buying uses up nothing.
  ++count;
  if (CustomSelectButton* b = myBtn.Get()) b->SetIsSelect(CanOffer());
}

void BonusBallAmountView::Start() {
  // The popup opens asynchronously and may report a purchase after this view is gone, so the
  // callbacks hold a Ref and look it up again instead of keeping this.
  eng::Ref<BonusBallAmountView> self = this;
  if (CustomSelectButton* b = myBtn.Get())
    b->onClick.AddListener([b, self] {
      // The selected state doubles as permission to buy. It is refreshed from CanOffer at each
      // wave start and after each purchase, and a tap on an unselected button does nothing.
      if (!b->IsSelect()) return;
      UIPopup::OpenViewAsync<MoreBallPopup>([self](MoreBallPopup* popup) {
        popup->Init([self] {
          if (BonusBallAmountView* me = self.Get()) me->OnBuySuccess();
        });
      });
    });
}

void BonusBallAmountView::OnEnable() {
  // The base calls here and in OnDisable keep the ball total listening; without them only the wave
  // signal would be handled.
  BallAmonutView::OnEnable();
  GameSignal::Battle().OnBeginWaveBattle.AddListener(this, &BonusBallAmountView::OnBeginWaveBattle);
}

void BonusBallAmountView::OnDisable() {
  BallAmonutView::OnDisable();
  GameSignal::Battle().OnBeginWaveBattle.RemoveListener(this,
                                                        &BonusBallAmountView::OnBeginWaveBattle);
}

void BonusBallAmountView::OnBeginWaveBattle(int) {
  // Starting again from 0 makes maxBonus a limit for each wave, not for the whole battle.
  count = 0;
  if (CustomSelectButton* b = myBtn.Get()) b->SetIsSelect(CanOffer());
}

// --- the boss's damage --------------------------------------------------------------------------

void BossBattleView::Awake() {
  GameSignal::Battle().OnBeginBattle.AddListener(this, &BossBattleView::OnBeginBattle);
}

void BossBattleView::OnDestroy() {
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &BossBattleView::OnBeginBattle);
}

void BossBattleView::OnEnable() {
  GameSignal::UI().OnAttackBossBattle.AddListener(this, &BossBattleView::OnAttackBossBattle);
}

void BossBattleView::OnDisable() {
  GameSignal::UI().OnAttackBossBattle.RemoveListener(this, &BossBattleView::OnAttackBossBattle);
}

void BossBattleView::OnBeginBattle() {
  GetGameObject()->SetActive(BattleReadout::IsModeValid(ModeValid));
  // Emptied for each battle, so the last battle's damage is not shown until the first hit arrives.
  if (eng::Text* t = totalDmgBossTxt.Get()) t->SetText("");
}

void BossBattleView::OnAttackBossBattle(float total) {
  if (eng::Text* t = totalDmgBossTxt.Get()) t->SetText(NumberFormatter::FormatNumber(total));
}

// --- stage dots
// -----------------------------------------------------------------------------------

void DotProcessView::KillAnimations() {
  _fill.Kill(false);
  _slide.Kill(false);
}

// Dots are reused from wave to wave, so everything the last wave left is reset. The tweens are
// killed before the values are set to 0, or a running one would write over them. Only stage 0
// starts here; a later stage starts with its first update, when its own enemies can be measured.
void DotProcessView::InitProgressBar(int stage, eng::Transform* handle) {
  _isProgressStarted = false;
  stageIndex = stage;
  KillAnimations();
  if (eng::Slider* s = progressBarSlider.Get()) s->SetValue(0);
  if (eng::Image* dot = dotProgressBar.Get()) dot->SetFillAmount(0);
  _handle = handle;
  if (stage == 0) StartProgress();
}

void DotProcessView::StartProgress() {
  _isProgressStarted = true;
  // Fixes the full health for this stage from the enemies alive at this moment; later updates are
  // measured against it.
  _totalEnemyHp = std::max(0.f, BattleReadout::Enemies(true).total);
  // One handle is shared by the whole row and moves to whichever dot starts. The local position is
  // set to zero after the new parent, so that it sits at that parent's origin.
  if (eng::Transform* h = _handle.Get()) {
    h->SetParent(HandleSlide.Get(), false);
    h->SetLocalPosition({0, 0, 0});
  }
}

void DotProcessView::OnUpdateStageBattle(int currentStage) {
  if (currentStage != stageIndex) return;
  if (!_isProgressStarted) StartProgress();
  _remainingHp = std::max(0.f, BattleReadout::Enemies(true).current);
  // Nothing to measure against, and the division below needs a positive total.
  if (_totalEnemyHp <= 0) return;
  // With a total of 200 and 50 left the dot fills to 0.75. Enemies that join after the start can
  // push the remainder above the total, and the clamp then holds the fill at 0.
  const float value = std::clamp(1 - _remainingHp / _totalEnemyHp, 0.f, 1.f);
  _fill.Kill(false);
  _fill = ViewTweens::Fill(dotProgressBar.Get(), value, 0.2f);
  if (value < 1) return;
  // The stage is cleared, so the short fill is dropped for a full dot at once, and the slider runs
  // on towards the next dot over 0.8 seconds.
  _fill.Kill(false);
  if (eng::Image* dot = dotProgressBar.Get()) dot->SetFillAmount(1);
  _slide.Kill(false);
  _slide = SlideTo(progressBarSlider.Get(), 1, 0.8f);
}

void DotProcessView::OnEnable() {
  GameSignal::Battle().OnUpdateStageBattle.AddListener(this, &DotProcessView::OnUpdateStageBattle);
}

void DotProcessView::OnDisable() {
  GameSignal::Battle().OnUpdateStageBattle.RemoveListener(this,
                                                          &DotProcessView::OnUpdateStageBattle);
  // Stops both tweens, so that none goes on changing a dot that is hidden and may be reset for
  // another wave.
  KillAnimations();
}

// --- the boss bar
// ---------------------------------------------------------------------------------

void BossProcessView::InitProgressBar() {
  // Cleared before StartProgress, which returns early while it is set and would keep the previous
  // boss's total.
  _isProgressStarted = false;
  _main.Kill(false);
  _damage.Kill(false);
  if (eng::Image* f = MainFill.Get()) f->SetFillAmount(1);
  if (eng::Image* f = DamageFill.Get()) f->SetFillAmount(1);
  StartProgress();
}

void BossProcessView::StartProgress() {
  if (_isProgressStarted) return;
  _isProgressStarted = true;
  // Dead enemies still on the field are counted both here and in the updates, so a death lowers
  // the current sum and not the full one.
  _totalEnemyHp = BattleReadout::Enemies(false).total;
}

void BossProcessView::OnUpdateStageBattle(int) {
  // Does nothing once the bar has been set up; it takes the total if an update comes first.
  StartProgress();
  if (_totalEnemyHp <= 0) return;
  // A total of 1000 with 250 left gives 0.25. Unlike a dot, this bar empties as health is lost.
  const float value = std::clamp(BattleReadout::Enemies(false).current / _totalEnemyHp, 0.f, 1.f);
  _damage.Kill(false);
  _main.Kill(false);
  _damage = ViewTweens::Fill(DamageFill.Get(), value, 0.1f);
  _main = ViewTweens::Fill(MainFill.Get(), value, 0.1f).SetDelay(0.02f);
}

void BossProcessView::OnEnable() {
  GameSignal::Battle().OnUpdateStageBattle.AddListener(this, &BossProcessView::OnUpdateStageBattle);
}

void BossProcessView::OnDisable() {
  GameSignal::Battle().OnUpdateStageBattle.RemoveListener(this,
                                                          &BossProcessView::OnUpdateStageBattle);
}

// --- the wave line
// --------------------------------------------------------------------------------

WaveInfoView::WaveInfoView(const WaveInfoView& other)
    : eng::Behaviour(other),
      ModeValid(other.ModeValid),
      processBattle(other.processBattle),
      groupDot(other.groupDot),
      dotTemplate(other.dotTemplate),
      handle(other.handle),
      processBoss(other.processBoss),
      bossProcessView(other.bossProcessView),
      waveTxt(other.waveTxt) {}

void WaveInfoView::Awake() {
  GameSignal::Battle().OnBeginBattle.AddListener(this, &WaveInfoView::OnBeginBattle);
  GameSignal::Battle().OnEndBattle.AddListener(this, &WaveInfoView::OnEndBattle);
}

void WaveInfoView::OnDestroy() {
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &WaveInfoView::OnBeginBattle);
  GameSignal::Battle().OnEndBattle.RemoveListener(this, &WaveInfoView::OnEndBattle);
  // Drops the wave listeners if the view is destroyed in the middle of a battle; the flag makes
  // the call harmless when none were added.
  OnEndBattle();
}

void WaveInfoView::OnBeginBattle() {
  GetGameObject()->SetActive(BattleReadout::IsModeValid(ModeValid));
  // A second start without an end in between must not add the listeners twice.
  if (_listening) return;
  _listening = true;
  GameSignal::Battle().OnBeginWaveBattle.AddListener(this, &WaveInfoView::OnBeginWaveBattle);
  GameSignal::UI().OnUpDateWaveText.AddListener(this, &WaveInfoView::OnUpDateWaveText);
}

void WaveInfoView::OnEndBattle() {
  if (!_listening) return;
  _listening = false;
  GameSignal::Battle().OnBeginWaveBattle.RemoveListener(this, &WaveInfoView::OnBeginWaveBattle);
  GameSignal::UI().OnUpDateWaveText.RemoveListener(this, &WaveInfoView::OnUpDateWaveText);
}

void WaveInfoView::OnBeginWaveBattle(int stages) {
  const bool finalWave = BattleReadout::IsFinalWave();
  if (eng::GameObject* dots = processBattle.Get()) dots->SetActive(!finalWave);
  if (eng::GameObject* boss = processBoss.Get()) boss->SetActive(finalWave);
  if (finalWave) {
    if (BossProcessView* bar = bossProcessView.Get()) bar->InitProgressBar();
    return;
  }
  // Dots destroyed since the last wave are removed first, so the size below counts usable ones and
  // only the shortfall is spawned: 3 left and 5 stages means 2 new dots.
  std::erase_if(dotProcessViews, [](const eng::Ref<DotProcessView>& d) { return !d; });
  while (static_cast<int>(dotProcessViews.size()) < stages) {
    DotProcessView* dot = QelPool::Spawn(dotTemplate.Get(), groupDot.Get());
    // Without this the loop would never end when spawning fails, because the list would stop
    // growing.
    if (!dot) break;
    dotProcessViews.emplace_back(dot);
  }
  // Hides the whole row before showing what is needed, so with 5 dots and 3 stages the last two
  // stay hidden but are kept for later waves.
  for (auto& dot : dotProcessViews) GameExtension::Hide(dot.Get());
  // The second bound covers a row left short by a failed spawn.
  for (int i = 0; i < stages && i < static_cast<int>(dotProcessViews.size()); ++i) {
    DotProcessView* dot = dotProcessViews[static_cast<size_t>(i)].Get();
    GameExtension::Show(dot);
    dot->InitProgressBar(i, handle.Get());
  }
}

void WaveInfoView::OnUpDateWaveText(int wave, int totalWave) {
  eng::Text* t = waveTxt.Get();
  if (!t) return;
  // Wave 3 of 10 reads "WAVE 3/10"; the final wave drops the numbers.
  t->SetText(BattleReadout::IsFinalWave()
                 ? std::string("BOSS WAVE")
                 : "WAVE " + std::to_string(wave) + "/" + std::to_string(totalWave));
}

void BallAmonutView::Reflect(eng::TypeBuilder<BallAmonutView>& t) {
  t.Field("amountBallTxt", &BallAmonutView::amountBallTxt);
}

void BonusBallAmountView::Reflect(eng::TypeBuilder<BonusBallAmountView>& t) {
  // Brings in amountBallTxt from the base, which would otherwise be missing from this type's
  // fields.
  t.Base<BallAmonutView>();
  t.Field("myBtn", &BonusBallAmountView::myBtn);
  t.Field("ChapterShowBonues", &BonusBallAmountView::ChapterShowBonues);
  t.Field("maxBonus", &BonusBallAmountView::maxBonus);
}

void BossBattleView::Reflect(eng::TypeBuilder<BossBattleView>& t) {
  t.Field("ModeValid", &BossBattleView::ModeValid);
  t.Field("totalDmgBossTxt", &BossBattleView::totalDmgBossTxt);
}

// Lists only the fields wired from outside; the stage index, the handle and the health figures are
// set by InitProgressBar and the updates.
void DotProcessView::Reflect(eng::TypeBuilder<DotProcessView>& t) {
  t.Field("progressBarSlider", &DotProcessView::progressBarSlider);
  t.Field("dotProgressBar", &DotProcessView::dotProgressBar);
  t.Field("HandleSlide", &DotProcessView::HandleSlide);
}

void BossProcessView::Reflect(eng::TypeBuilder<BossProcessView>& t) {
  t.Field("MainFill", &BossProcessView::MainFill);
  t.Field("DamageFill", &BossProcessView::DamageFill);
}

// The same fields that the copy constructor carries over, so a new one has to be added in both
// places. The dot list and the listening flag are in neither: a copy must not share the original's
// dots or take itself to be listening already.
void WaveInfoView::Reflect(eng::TypeBuilder<WaveInfoView>& t) {
  t.Field("ModeValid", &WaveInfoView::ModeValid);
  t.Field("processBattle", &WaveInfoView::processBattle);
  t.Field("groupDot", &WaveInfoView::groupDot);
  t.Field("dotTemplate", &WaveInfoView::dotTemplate);
  t.Field("handle", &WaveInfoView::handle);
  t.Field("processBoss", &WaveInfoView::processBoss);
  t.Field("bossProcessView", &WaveInfoView::bossProcessView);
  t.Field("waveTxt", &WaveInfoView::waveTxt);
}

ENG_REGISTER_TYPE(BallAmonutView);
ENG_REGISTER_TYPE(BonusBallAmountView);
ENG_REGISTER_TYPE(BossBattleView);
ENG_REGISTER_TYPE(DotProcessView);
ENG_REGISTER_TYPE(BossProcessView);
ENG_REGISTER_TYPE(WaveInfoView);

}  // namespace ropefall
