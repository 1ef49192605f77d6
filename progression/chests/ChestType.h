#pragma once
// The chest kinds. Everything that is not SilverChest takes the golden side (ChampionChest is
// never offered, so it behaves as golden wherever it turns up).

namespace ropefall {

enum class ChestType : int { SilverChest = 0, GoldenChest = 1, ChampionChest = 2 };

}  // namespace ropefall
