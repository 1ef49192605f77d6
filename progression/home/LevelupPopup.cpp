/*
 * Shows a level-up as a timed fill that unlocks the close button. Init locks closing and starts
 * the tween; its completion writes the new level and sets canClose, which OnCloseBtn tests before
 * it does anything. The tween is kept in _fill so that a later Init can stop it.
 */
#include "progression/home/LevelupPopup.h"

#include "battle/front/BattleController.h"
#include "engine/content/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "progression/common/PopupButtons.h"
#include "progression/tutorial/TutorialController.h"
#include "ui/effects/ItemMoveToDestinationSpawner.h"
#include "ui/views/ViewFactories.h"

namespace ropefall {

// The result is rich text: from 3 to 4 it gives a plain 3, sprite 0, then a 4 in green at size
// 110.
std::string LevelupPopup::LevelText(int from, int to) {
  return std::to_string(from) + " <sprite index=0><size=110> <color=#65F439>" + std::to_string(to) +
         "</color></size>";
}

void LevelupPopup::Start() { Hook(closeBtn.Get(), this, &LevelupPopup::OnCloseBtn); }

void LevelupPopup::Init(int levelUp) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::SFX_LevelUp);
  // Both sides show the old level during the fill; for levelUp 3 the right side turns from 3 to 4
  // at the end.
  if (eng::Text* t = levelupTxt.Get()) t->SetText(LevelText(levelUp, levelUp));
  canClose = false;
  // An earlier fill left running would drive the same slider and could unlock closing before the
  // new fill ends.
  _fill.Kill();
  eng::Ref<LevelupPopup> self = this;
  eng::Slider* slider = levelupSlider.Get();
  if (slider) slider->SetValue(0);
  _fill = eng::Tweens::Float(0, 1, kFillTime,
                             [self](float v) {
                               if (LevelupPopup* me = self.Get())
                                 if (eng::Slider* s = me->levelupSlider.Get()) s->SetValue(v);
                             })
              .SetEase(eng::Ease::InOutQuad)
              .SetTarget(this)
              .OnComplete([self, levelUp] {
                LevelupPopup* me = self.Get();
                if (!me) return;
                if (eng::Text* t = me->levelupTxt.Get())
                  t->SetText(LevelText(levelUp, levelUp + 1));
                me->canClose = true;
              });
}

void LevelupPopup::OnCloseBtn() {
  if (!canClose) return;
  BattleController* battle = BattleController::Instance();
  // A missing battle controller counts as being outside a battle.
  if (!battle || !battle->IsBattleActive()) {
    // The icon's sprite and position are read from this popup, so this comes before the close.
    eng::Image* icon = iconImg.Get();
    if (icon)
      ItemMoveToDestinationSpawner::SpawnCountItemsSetModel(
          icon->SpriteId(), DestinationType::UpgradeTreeTab, 1, icon->GetTransform()->Position());
    if (TutorialController* tutorials = TutorialController::Existing())
      tutorials->TutorialUpgrade();
  }
  UIPopup::CloseView<LevelupPopup>();
}

void LevelupPopup::Reflect(eng::TypeBuilder<LevelupPopup>& t) {
  t.Base<UIPopup>();
  t.Field("closeBtn", &LevelupPopup::closeBtn).Required();
  t.Field("levelupTxt", &LevelupPopup::levelupTxt);
  t.Field("levelupSlider", &LevelupPopup::levelupSlider);
  t.Field("iconImg", &LevelupPopup::iconImg);
}

ENG_REGISTER_TYPE(LevelupPopup);
ROPEFALL_REGISTER_POPUP(LevelupPopup);

}  // namespace ropefall
