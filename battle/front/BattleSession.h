#pragma once
// Which battle a delayed continuation belongs to. Every continuation the battle schedules (the
// revive's restart, the stage and wave continuations, a road scroll's end, block and counter
// time-outs) takes the token when it is scheduled and acts only while Still(token): leaving a
// battle mid-scroll or mid-revive must not start a turn loop or a puzzle after it ended.
//
// The token changes when a battle begins and when it ends, so a continuation scheduled outside
// any battle (a unit in a test) still runs until one begins. Main thread only.

#include <cstdint>

namespace ropefall {

class BattleSession {
 public:
  static uint64_t Current();
  static bool Still(uint64_t token) { return token == Current(); }
  // The battle modes: a battle begins or ends.
  static void Begin();
  static void End();
};

}  // namespace ropefall
