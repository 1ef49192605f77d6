#pragma once
// Enums of the game vocabulary that foundation code names before their owners define them.
// Each is only declared here (its underlying type fixed to int, so it is a complete type that
// signals can carry by value); the subsystem that owns it defines its members with the same
// underlying type, e.g. `enum class CharacterType : int { Hero = 0, ... };`.

namespace ropefall {

enum class ScreenType : int;
enum class PlayerCurrencyType : int;
enum class CharacterType : int;
enum class SpellType : int;
enum class EquipmentType : int;
enum class BattleModeType : int;
enum class BattleTurn : int;

}  // namespace ropefall
