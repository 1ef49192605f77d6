#pragma once
// How a floating text is coloured.

namespace ropefall {

enum class TextFlyType : int { NormalDmg = 0, CritDmg = 1, LifeSteal = 2, Miss = 3 };

}  // namespace ropefall
