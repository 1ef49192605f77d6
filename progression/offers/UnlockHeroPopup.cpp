/*
 * Shows the hero and makes sure the opener's callback runs once. Init stores the callback and
 * fills the view; the close button goes through the OnClose without arguments, which hides the
 * model, while the override with an argument runs the callback and then the base class's close.
 */
#include "progression/offers/UnlockHeroPopup.h"

#include <utility>

#include "data/heroes/SOHeroUnitInfo.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/Reflection.h"
#include "foundation/extension/GameExtension.h"
#include "ui/views/ViewFactories.h"

namespace ropefall {

void UnlockHeroPopup::Start() {
  eng::Ref<UnlockHeroPopup> self = this;
  if (eng::Button* b = closeBtn.Get())
    b->OnClick().AddListener([self] {
      if (UnlockHeroPopup* me = self.Get()) me->OnClose();
    });
}

void UnlockHeroPopup::Init(SOHeroUnitInfo* heroUnlock, std::function<void()> complete) {
  // Stored before the null check, so the callback still runs on closing when no hero was given.
  onComplete = std::move(complete);
  if (!heroUnlock) return;
  // Exactly one heading is shown: unlockNewObj for a chapter unlock, youGotObj for any other way.
  const bool byChapter = heroUnlock->heroBuyType == HeroBuyType::chapterUp;
  if (eng::GameObject* o = youGotObj.Get()) o->SetActive(!byChapter);
  if (eng::GameObject* o = unlockNewObj.Get()) o->SetActive(byChapter);
  if (eng::SkeletonGraphic* model = modelHero.Get()) {
    GameExtension::Show(model);
    std::shared_ptr<eng::SkeletonData> data = heroUnlock->modelForUIHero.Shared();
    model->SetSkeletonData(data);
    // A skeleton without an "idle" animation is shown without starting one.
    if (data && data->FindAnimation("idle")) model->SetAnimation(0, "idle", true);
  }
  if (eng::Text* t = nameHeroTxt.Get()) t->SetText(heroUnlock->nameHero);
}

void UnlockHeroPopup::OnClose() {
  GameExtension::Hide(modelHero.Get());
  Close();
}

void UnlockHeroPopup::OnClose(std::function<void()> onClosed) {
  std::function<void()> complete = std::move(onComplete);
  // Emptied before the call, so a close triggered from inside the callback cannot run it again.
  onComplete = nullptr;
  if (complete) complete();
  UIPopup::OnClose(std::move(onClosed));
}

void UnlockHeroPopup::Reflect(eng::TypeBuilder<UnlockHeroPopup>& t) {
  t.Base<UIPopup>();
  t.Field("closeBtn", &UnlockHeroPopup::closeBtn).Required();
  t.Field("modelHero", &UnlockHeroPopup::modelHero);
  t.Field("nameHeroTxt", &UnlockHeroPopup::nameHeroTxt);
  t.Field("youGotObj", &UnlockHeroPopup::youGotObj);
  t.Field("unlockNewObj", &UnlockHeroPopup::unlockNewObj);
}

ENG_REGISTER_TYPE(UnlockHeroPopup);
ROPEFALL_REGISTER_POPUP(UnlockHeroPopup);

}  // namespace ropefall
