#pragma once
// Names of the scenes the game loads (content/scenes/<name>.json).

namespace ropefall::SceneName {

inline constexpr const char* MAIN_SCENE = "MainScene";
inline constexpr const char* VORTEX_MAP = "VortexMap";
inline constexpr const char* ARENA_MAP = "ArenaMap";
inline constexpr const char* MAP_01 = "Map01";
inline constexpr const char* MAP_02 = "Map02";

}  // namespace ropefall::SceneName
