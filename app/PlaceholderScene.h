#pragma once
// The scene shown until the game's own scenes exist: a rope with balls on it, pegs, a cup, a
// star moved by a tween, a ball dropped by a routine and the title as world text.

namespace eng {
class SceneManager;
}

namespace app {

inline constexpr const char* kPlaceholderSceneName = "Placeholder";

void RegisterPlaceholderScene(eng::SceneManager& scenes);

}  // namespace app
