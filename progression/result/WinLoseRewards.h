#pragma once
// The rewards of a finished chapter, in single precision as the game has always computed them.
// L is the chapter index from 0, W the chapter progress the battle saved (waves reached).
//
// Gold and experience grow along one series: v starts at base x 1.1^(L+1), each of the W steps
// multiplies it by 1.1 and rounds it (halves to even) and adds it to the sum; the last value
// counts twice. Kept as they are: the series for chapter 1's experience stalls at 4 a wave
// (4 x 1.1 rounds back to 4), and a defeat's stones count CurrentWave mod 3.

namespace ropefall {

class WinLoseRewards {
 public:
  // x1.2 on a victory, then the running gold blessing's buff (0 when none runs), then + 5.
  static int Gold(int chapter, int progress, bool isWin, float blessingBuff);
  // x1.5 on a victory.
  static int Exp(int chapter, int progress, bool isWin);
  // A victory gives the chapter's wave count, a defeat the wave index mod 3; doubled for a
  // full Magician set, then scaled by 1 + the DesignDrop stat and rounded (halves to even).
  static int DesignStones(bool isWin, int totalWave, int currentWave, bool fullMagicianSet,
                          float designDrop);
  // The gold granted: the reward times 1 + the stat sheet's Gold stat, as a float.
  static float GoldGranted(int rewardGold, float goldStat);
};

}  // namespace ropefall
