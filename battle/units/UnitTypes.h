#pragma once
// The vocabulary of battle units: which side a unit fights on, the states its behaviour is split
// into, and the kinds of status effect it can carry (at most one of each).

namespace ropefall {

enum class TeamId : int { Player = 0, Enemy = 1 };

enum class StateID : int {
  Idle = 0,
  Attack = 1,
  Hit = 2,
  Move = 3,
  Die = 4,
  Block = 5,
  Counter = 6,
  HitSideVfx = 7,
  Evolve = 8,
  Summon = 9,
};

// Stun is declared for content; no effect uses it.
enum class StatusEffectType : int { Bleed = 0, Burn = 1, BurnMissile = 2, Poison = 3, Stun = 4 };

}  // namespace ropefall
