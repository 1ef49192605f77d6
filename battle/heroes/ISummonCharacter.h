#pragma once
// A unit summoned onto the player's side (ghosts, bears, seedlings): told once when it has been
// placed.

namespace ropefall {

class ISummonCharacter {
 public:
  virtual ~ISummonCharacter() = default;
  virtual void Summon() = 0;
};

}  // namespace ropefall
