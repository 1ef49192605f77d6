/*
 * Reduces the possible targets to a few distinct directions and fires one projectile along each.
 * RunState starts the animation and the sound, and MakeDamage, the strike itself, takes the whole
 * direction list before the first flame leaves. Problems checks the prefab for what the strike
 * relies on.
 */
#include "battle/heroes/Hero04AttackState.h"

#include <algorithm>
#include <cmath>

#include "battle/heroes/Hero04Range.h"
#include "battle/projectiles/BulletHero_4.h"
#include "battle/projectiles/RaycastWallHit2D.h"
#include "battle/units/BaseCharacter.h"
#include "battle/units/BattleUtils.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void Hero04AttackState::RunState() {
  PlayAnimation(animName, false, ScaledSpeed());
  AudioAttack();
}

std::vector<eng::Vec2> Hero04AttackState::FlameDirections() {
  BaseCharacter* hero = MyCharacter();
  if (!hero) return {};
  std::vector<float> angles;
  std::vector<eng::Vec2> kept;
  const eng::Vec3 from = hero->GetTransform()->Position();
  for (BaseCharacter* enemy : BattleUtils::LstTargetAbleForHero()) {
    eng::Vec3 d = enemy->GetTransform()->Position() - from;
    const float length = d.Length();
    // An enemy on the hero's own position gives a zero vector instead of a division by zero, and
    // counts as angle 0.
    d = length <= 0.00001f ? eng::Vec3{} : d / length;
    const float angle = std::atan2(d.y, d.x) * kRadToDeg;
    // Only kept angles are compared, so list order matters: with a minimum of 10, angles 0, 6 and
    // 12 keep 0 and 12, because 6 was already dropped.
    const bool tooClose = std::any_of(angles.begin(), angles.end(), [&](float other) {
      return std::fabs(other - angle) < minAngleDifference;
    });
    if (tooClose) continue;
    angles.push_back(angle);
    kept.push_back(d.XY());
  }
  const int count = AttackCount();
  // A count below 1 still yields one flame. Otherwise the kept directions are the cap: a count of
  // 3 with 2 kept gives 2.
  const size_t n = count < 1 ? 1 : std::min(static_cast<size_t>(count), kept.size());
  std::vector<eng::Vec2> directions;
  for (size_t i = 0; i < n; ++i) {
    // Reached only when the count is below 1 and no enemy was kept; that one flame gets a zero
    // direction.
    if (kept.empty()) {
      directions.push_back({});
      continue;
    }
    // With A, B and C kept and a count of 2, the flames take A and C.
    directions.push_back(i == 1 ? kept.back() : kept[i]);
  }
  return directions;
}

void Hero04AttackState::MakeDamage() {
  for (eng::Vec2 direction : FlameDirections())
    BaseBullet::Fire(
        bullet, MyCharacter(), posInitBullet.Get(),
        [] { GameSignal::Battle().OnCharacterAttacked.Dispatch(); },
        [direction](BaseBullet& shot) {
          // A prefab of another type flies without a direction set here; Problems reports that
          // case.
          if (auto* flame = dynamic_cast<BulletHero_4*>(&shot)) flame->SetDirection(direction);
        });
}

std::vector<std::string> Hero04AttackState::Problems() const {
  std::vector<std::string> problems = BaseHeroAttackState::Problems();
  eng::GameObject* templateObject = TemplateOf(bullet);
  const BulletHero_4* flame =
      templateObject ? templateObject->GetComponent<BulletHero_4>() : nullptr;
  if (!flame)
    problems.push_back("bullet: \"" + bullet.Id() + "\" is not a flame");
  else if (!flame->RaycastWallHit)
    problems.push_back("bullet: \"" + bullet.Id() + "\" has no wall ray (RaycastWallHit)");
  return problems;
}

void Hero04AttackState::Reflect(eng::TypeBuilder<Hero04AttackState>& t) {
  t.Base<BaseHeroAttackState>();
  t.Field("posInitBullet", &Hero04AttackState::posInitBullet);
  t.Field("bullet", &Hero04AttackState::bullet);
  t.Field("minAngleDifference", &Hero04AttackState::minAngleDifference);
}

void Hero04Range::Reflect(eng::TypeBuilder<Hero04Range>& t) { t.Base<BaseHeroRange>(); }

ENG_REGISTER_TYPE(Hero04Range);
ENG_REGISTER_TYPE(Hero04AttackState);

}  // namespace ropefall
