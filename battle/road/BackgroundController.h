#pragma once
// Puts the chapter's background on the battlefield when a battle begins (a pooled clone of the
// chapter look's template, with the look's ground under the puzzle) and takes it away when the
// battle ends. The battle modes scroll it between stages and waves through Move and read the
// road distance to place the next enemies; they hear the battle's begin after this controller,
// so the background is there when they place them.

#include <functional>
#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace eng {
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace ropefall {

class BackgroundMove;

class BackgroundController : public SceneObjectSingleton<BackgroundController> {
 public:
  eng::Ref<eng::Transform> parentBgBattle;
  eng::Ref<eng::SpriteRenderer> _bgGroundPuzzle;
  eng::Ref<eng::SpriteRenderer> _bgGroundPuzzleColor;

  // The running battle's background, or null.
  BackgroundMove* Current() const;
  bool HasBackground() const { return Current() != nullptr; }
  // 0 without a background.
  float MoveDistanceRoad() const;
  // The background's scroll; `actionWhenDone` runs at once without a background.
  void Move(float moveRatio, eng::Ease ease, std::function<void()> actionWhenDone);
  void AddMoveTogetherBg(const std::vector<eng::Transform*>& objMove);

  void OnBeginBattle();
  void OnEndBattle();
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<BackgroundController>& t);

 private:
  eng::Ref<BackgroundMove> _currentBgListObj;
};

}  // namespace ropefall
