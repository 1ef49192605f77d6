#pragma once
// The battle modes the battle front can select. Spells name the mode they may be bought in.

namespace ropefall {

enum class BattleModeType : int { None = 0, CampaignMode = 1, BossBattleMode = 2 };

}  // namespace ropefall
