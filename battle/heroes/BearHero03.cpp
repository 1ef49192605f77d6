/*
 * Prepares the bear, turns it mad, and runs its attack as a chain of states and tweens. TurnAttack
 * stores the starting place, MoveToAttack tweens to the target and enters Attack, and
 * MoveBackAfterAttack tweens to the stored place, enters Idle and dispatches OnCharacterAttacked.
 * Spells arrive by signal while the bear is enabled and change its own characterStats, but the
 * MadBear level is read from the hero's stats. Delayed callbacks hold an eng::Ref and check it
 * before touching the bear.
 */
#include "battle/heroes/BearHero03.h"

#include <algorithm>

#include "battle/front/BattleController.h"
#include "battle/front/TimeController.h"
#include "battle/units/BattleUtils.h"
#include "data/spells/SOBaseSpellItem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

// ISummonCharacter is not in the initialiser list, so that base is default-constructed, not
// copied.
BearHero03::BearHero03(const BearHero03& other)
    : BaseHeroMelee(other),
      particleMadBear(other.particleMadBear),
      scaleSizeOfMad(other.scaleSizeOfMad),
      skinMadBear(other.skinMadBear),
      skinDefault(other.skinDefault) {}

void BearHero03::OnCreate(const CharacterStatInfo& statInfo, eng::Transform* posBegin) {
  BaseHeroMelee::OnCreate(statInfo, posBegin);
  // A grow tween still running would keep overwriting the scale that is reset next.
  eng::Tweens::KillTarget(GetTransform());
  GetTransform()->SetLocalScale(eng::Vec3::One());
  MoveBackBegin(nullptr, 0);
  eng::Ref<BearHero03> self(this);
  GameExtension::WaitNewFrame(this, [self] {
    if (BearHero03* bear = self.Get()) bear->MadBearStatus(true);
  });
}

// Skips the base OnEnable and so the signals other heroes hear; OnDisable likewise goes straight
// to BaseCharacter. Keep the two in step.
void BearHero03::OnEnable() {
  GameSignal::Battle().OnUsingSpell.AddListener(this, &BearHero03::OnUsingSpell);
}

void BearHero03::OnDisable() {
  GameSignal::Battle().OnUsingSpell.RemoveListener(this, &BearHero03::OnUsingSpell);
  BaseCharacter::OnDisable();
}

// The checks are not exclusive and their order counts: health and stat changes apply after any mad
// multiplication.
void BearHero03::OnUsingSpell(SOBaseSpellItem* spell) {
  if (!spell) return;
  if (spell->spellType == SpellType::MadBear) MadBearStatus(false);
  if (auto* health = dynamic_cast<SOSpellItemHealth*>(spell))
    health->ApplyHealthIncrease(characterStats[CharacterStatType::Hp]);
  if (auto* stat = dynamic_cast<SOSpellItemStat*>(spell)) stat->ApplyStatBuff(characterStats);
  UpdateHealthBar();
}

// Not a plain refresh: each call with MadBear above 0 multiplies attack and health again. At 0 or
// below only the look is restored.
void BearHero03::MadBearStatus(bool isCreate) {
  if (BattleController::StatHero()[CharacterStatType::MadBear].currentValue <= 0) {
    ChangeSkin(skinDefault);
    GameExtension::Hide(particleMadBear.Get());
    return;
  }
  CalculateStat();
  GameExtension::Show(particleMadBear.Get());
  eng::Tweens::KillTarget(GetTransform());
  eng::Tweens::Scale(GetTransform(), scaleSizeOfMad, kGrowTime / TimeController::GameSpeed());
  ChangeSkin(skinMadBear);
  if (isCreate) return;
  eng::Ref<BearHero03> self(this);
  ForceSetState(StateID::Evolve, [self] {
    if (BearHero03* bear = self.Get()) bear->ForceSetState(StateID::Idle, nullptr);
  });
}

// With MadBear 1, m is 2: attack 10 becomes 20, and health 30 of 60 becomes 60 of 120. The ratio
// must be taken before initValue changes; a maximum of 0 gives ratio 0 instead of a division by
// zero.
void BearHero03::CalculateStat() {
  const float m = BattleController::StatHero()[CharacterStatType::MadBear].currentValue + 1;
  characterStats[CharacterStatType::Atk].currentValue *= m;
  BaseStat& hp = characterStats[CharacterStatType::Hp];
  const float ratio = hp.initValue > 0 ? std::clamp(hp.currentValue / hp.initValue, 0.f, 1.f) : 0;
  hp.initValue *= m;
  hp.currentValue = ratio * hp.initValue;
}

void BearHero03::ChangeSkin(const std::string& skinName) {
  eng::SkeletonAnimation* body = skeletonAnimation.Get();
  if (!body || skinName.empty()) return;
  body->SetSkin(skinName);
  // Without this, slots could keep attachments of the previous skin.
  body->GetSkeleton().SetSlotsToSetupPose();
}

void BearHero03::TurnAttack() {
  _posBeforeAttack = GetTransform()->Position();
  MoveToAttack();
}

void BearHero03::MoveToAttack() {
  _isMoveToAttacked = true;
  BaseCharacter* target = _targetAble.Get();
  if (!target) {
    // Nothing to walk to: the swipe finds no one and the bear walks back from where it is.
    ForceSetState(StateID::Attack, nullptr);
    return;
  }
  eng::Transform* self = GetTransform();
  const eng::Vec3 own = self->Position();
  const float d = BattleUtils::GetDistanceTarget(self, target->GetTransform());
  eng::Vec3 dir = own - target->GetTransform()->Position();
  const float length = dir.Length();
  // Units on the same spot give a zero direction, which leaves y and z unchanged.
  dir = length <= 0.00001f ? eng::Vec3{} : dir / length;
  const float gap = d - ATTACK_RANGE_REAL;
  // x ends ATTACK_RANGE_REAL left of the target, while y and z advance by gap along the line. With
  // the target 8 right and 6 up, d 10 and a range of 2, gap is 8 and dir.y -0.6, so the bear moves
  // 6 right and 4.8 up.
  const eng::Vec3 end{target->GetTransform()->Position().x - ATTACK_RANGE_REAL, own.y - gap * dir.y,
                      own.z - gap * dir.z};
  ForceSetState(StateID::Move, nullptr);
  eng::Ref<BearHero03> bear(this);
  eng::Tweens::Move(self, end, speedMove / TimeController::GameSpeed())
      .SetSpeedBased()
      .OnComplete([bear] {
        if (BearHero03* b = bear.Get()) b->ForceSetState(StateID::Attack, nullptr);
      });
}

void BearHero03::MoveBackAfterAttack() {
  _isMoveToAttacked = false;
  ForceSetState(StateID::Move, nullptr);
  eng::Ref<BearHero03> bear(this);
  eng::Tweens::Move(GetTransform(), _posBeforeAttack, kWalkBackTime / TimeController::GameSpeed())
      .OnComplete([bear] {
        if (BearHero03* b = bear.Get()) b->ForceSetState(StateID::Idle, nullptr);
        // Outside the check, so the signal goes out even if the bear is gone.
        GameSignal::Battle().OnCharacterAttacked.Dispatch();
      });
}

void BearHero03::Reflect(eng::TypeBuilder<BearHero03>& t) {
  t.Base<BaseHeroMelee>();
  t.Field("particleMadBear", &BearHero03::particleMadBear);
  t.Field("scaleSizeOfMad", &BearHero03::scaleSizeOfMad);
  t.Field("skinMadBear", &BearHero03::skinMadBear);
  t.Field("skinDefault", &BearHero03::skinDefault);
}

ENG_REGISTER_TYPE(BearHero03);

}  // namespace ropefall
