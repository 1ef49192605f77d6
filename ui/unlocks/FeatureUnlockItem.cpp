/*
 * Shows or lifts the lock on a feature according to the player's progress. OnEnable applies the
 * state and, while locked, listens for the unlock check; Start makes the lock button explain the
 * condition in a toast. Once unlocked, Apply swaps the two objects, stops listening and removes
 * the component a frame later.
 */
#include "ui/unlocks/FeatureUnlockItem.h"

#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerModel.h"
#include "data/profile/SOPersonalData.h"
#include "engine/content/Reflection.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"
#include "ui/overlays/Toast.h"

namespace ropefall {

// The level is counted from 0, so an amount of 5 is met at level0 4. Types other than chapter and
// player level stay locked whatever the progress.
bool FeatureUnlockInfo::IsUnlocked(int chaptersFinished, int level0) const {
  switch (featureUnlockByType) {
    case FeatureUnlockByType::ByChapter:
      return chaptersFinished >= amount;
    case FeatureUnlockByType::ByPlayerLevel:
      return level0 + 1 >= amount;
    default:
      return false;
  }
}

std::string FeatureUnlockInfo::LockDescription() const {
  switch (featureUnlockByType) {
    case FeatureUnlockByType::ByChapter:
      return "Unlock after passing Chapter " + std::to_string(amount);
    case FeatureUnlockByType::ByPlayCount:
      return "Fight more battles to unlock this!";
    case FeatureUnlockByType::ByPlayerLevel:
      return "Unlock Level " + std::to_string(amount) + "!";
    default:
      return "COMING SOON!";
  }
}

// Without a profile the level is 0, the first one, so a level condition with amount 1 still holds.
bool FeatureUnlockItem::IsUnlocked() const {
  SOPersonalData* profile = SOPersonalData::Instance();
  const int level = profile ? profile->PlayerPersonal().currentLevel : 0;
  return type.IsUnlocked(PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign, level);
}

void FeatureUnlockItem::ShowLockFeature() const { Toast::Show(GetLockDescription(), 1.3f, 0); }

void FeatureUnlockItem::OnEnable() {
  Apply();
  // The flag keeps one listener per item however often it is enabled; OnDisable takes it off
  // again.
  if (!IsUnlocked() && !_listening) {
    GameSignal::UI().OnCheckUnlockFeature.AddListener(this,
                                                      &FeatureUnlockItem::OnCheckUnlockFeature);
    _listening = true;
  }
}

void FeatureUnlockItem::Start() {
  if (IsUnlocked()) {
    Apply();
    return;
  }
  // The button may outlive the item, so its listener holds a reference and checks it on each
  // click.
  eng::Ref<FeatureUnlockItem> self = this;
  if (eng::Button* b = lockFeatureBtn.Get())
    b->OnClick().AddListener([self] {
      if (FeatureUnlockItem* me = self.Get()) me->ShowLockFeature();
    });
}

void FeatureUnlockItem::OnDisable() {
  if (!_listening) return;
  GameSignal::UI().OnCheckUnlockFeature.RemoveListener(this,
                                                       &FeatureUnlockItem::OnCheckUnlockFeature);
  _listening = false;
}

void FeatureUnlockItem::Apply() {
  if (!IsUnlocked()) {
    GameExtension::Show(lockGo.Get());
    GameExtension::Hide(disableWhenLockedGo.Get());
    return;
  }
  GameExtension::Hide(lockGo.Get());
  GameExtension::Show(disableWhenLockedGo.Get());
  // Called directly to stop listening now, not when the component goes a frame later.
  OnDisable();
  eng::Ref<FeatureUnlockItem> self = this;
  // Waiting a frame keeps the item alive for the call that led here, such as OnEnable, which still
  // asks IsUnlocked after Apply.
  GameExtension::WaitNewFrame(this, [self] {
    if (FeatureUnlockItem* me = self.Get()) eng::Destroy(me);
  });
}

void FeatureUnlockInfo::Reflect(eng::TypeBuilder<FeatureUnlockInfo>& t) {
  t.Field("featureUnlockByType", &FeatureUnlockInfo::featureUnlockByType);
  t.Field("amount", &FeatureUnlockInfo::amount);
}

void FeatureUnlockItem::Reflect(eng::TypeBuilder<FeatureUnlockItem>& t) {
  t.Field("type", &FeatureUnlockItem::type);
  t.Field("lockGo", &FeatureUnlockItem::lockGo);
  t.Field("disableWhenLockedGo", &FeatureUnlockItem::disableWhenLockedGo);
  t.Field("lockFeatureBtn", &FeatureUnlockItem::lockFeatureBtn);
}

ENG_REGISTER_ENUM(FeatureUnlockByType,
                  {{"ByChapter", 0}, {"ByPlayCount", 1}, {"Coming", 2}, {"ByPlayerLevel", 3}});
ENG_REGISTER_TYPE(FeatureUnlockItem);

}  // namespace ropefall
