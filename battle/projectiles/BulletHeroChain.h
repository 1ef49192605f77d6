#pragma once
// The ricochet shots of heroes 1, 3 and 6 (and the set-up of hero 5's rocket): at its first
// launch a shot takes the living enemies nearest first and the shooter's RicochetBounce; each
// hit deals a full hit and, while hops are left, hands the chain to a new projectile flying
// from the struck unit's hit point to the next enemy of that list. The launch callback belongs
// to whichever projectile carries the chain and runs once, after the last hit. A whole hop is
// taken for any positive fraction of RicochetBounce.
//
// The chain flies on to a target that died in flight (the list was made at the first launch);
// only a shot with no hop and no enemy left ends early.

#include "battle/projectiles/BulletHero.h"
#include "foundation/audio/AudioType.h"

namespace ropefall {

class BulletHeroChain : public BulletHero {
 public:
  BulletHeroChain() = default;
  BulletHeroChain(const BulletHeroChain& other) : BulletHero(other) {}

  BaseBullet* Init(BaseCharacter* myCharacter) override;
  BaseBullet* InitBouncing(BaseCharacter* myCharacter, float bouncing,
                           ChainTargets baseCharacters) override;
  void Launch(std::function<void()> actionCallBack) override;
  void OnStopByTargetDie() override;

  float Bouncing() const { return _bouncing; }
  const ChainTargets& Targets() const { return _lstTarget; }

  static void Reflect(eng::TypeBuilder<BulletHeroChain>& t);

 protected:
  void OnCollisionCharacter() override;
  virtual AudioType LaunchSound() const { return AudioType::SFX_Hero_3_AxeFly; }
  virtual AudioType HitSound() const { return AudioType::None; }

  float _bouncing = 0;
  ChainTargets _lstTarget;
};

// Hero 1's arrow.
class BulletHero_1 : public BulletHeroChain {
 public:
  static void Reflect(eng::TypeBuilder<BulletHero_1>& t);

 protected:
  AudioType LaunchSound() const override { return AudioType::SFX_Hero_1_FlyingArrow; }
  AudioType HitSound() const override { return AudioType::SFX_Hero_1_BulletHit; }
};

// Hero 3's axe.
class BulletHero_3 : public BulletHeroChain {
 public:
  static void Reflect(eng::TypeBuilder<BulletHero_3>& t);
};

// Hero 6's seed shot, and its ranged seedlings'.
class BulletHero_6 : public BulletHeroChain {
 public:
  static void Reflect(eng::TypeBuilder<BulletHero_6>& t);
};

}  // namespace ropefall
