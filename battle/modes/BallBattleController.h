#pragma once
// The battle balls: enemies killed in the campaign drop balls on the road, and at a stage or
// wave clear a cup slides in, every ball jumps into it one after the other while its label
// counts them, and the cup slides away. The balls' number is added to what the next puzzle
// pours the moment the fly-out begins.
//
// The cup sequence runs on scaled time, unaffected by the battle speed: the cup arrives in
// 0.5 s, ball i jumps 0.1 x i s later and lands 0.5 s after that, the cup leaves 0.5 s after
// the last landing (0.9 s after arriving when there are none) and is gone 0.5 s later. A new
// fly-out replaces a running one, whose callback never comes; so does the battle's end, which
// also puts the cup back where it started.

#include <functional>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace eng {
class ClipAnimation;
class GameObject;
class Prefab;
class TextRenderer;
class Transform;
}  // namespace eng

namespace ropefall {

class BallBattleController : public eng::Behaviour {
 public:
  static constexpr float kCupInX = -3;
  static constexpr float kCupOutX = -12;
  static constexpr float kCupMoveTime = 0.5f;
  static constexpr float kJumpTime = 0.5f;
  static constexpr float kJumpHeight = 5;
  static constexpr float kJumpStagger = 0.1f;

  eng::Ref<eng::Transform> CupBall;
  eng::Ref<eng::Transform> ballBattleHolder;
  eng::Ref<eng::Transform> CupBallHolder;
  eng::AssetRef<eng::Prefab> ballBattle;
  eng::Ref<eng::TextRenderer> txtNumberBallInCup;
  eng::Ref<eng::ClipAnimation> aniCollectBall;
  std::string aniCollectClip;  // the clip played when a ball lands ("" for the default)
  eng::Vec2 initPosCup;

  BallBattleController() = default;
  // A clone owns no balls and no running cup.
  BallBattleController(const BallBattleController& other);

  void Start() override;

  // One ball at position + offset, with a small hop.
  void SpawnBallBattleWhenCharacterDie(eng::Vec3 position, eng::Vec3 offset);
  // Adds the dropped balls to the next puzzle's amount, plays the cup, then calls back.
  void BallBattleMoveOut(std::function<void()> callback);
  // Every dropped ball back to the pool.
  void ClearAllBall();
  // The cup back to its place, the sequence killed, the balls cleared.
  void OnEndBattle();

  size_t BallCount() const { return _ballBattles.size(); }
  bool IsFlying() const { return _sequenceMovePuzzle.IsActive(); }

  static void Reflect(eng::TypeBuilder<BallBattleController>& t);

 private:
  void OnBallLanded(eng::GameObject* ball, int& count);
  std::vector<eng::Ref<eng::GameObject>> _ballBattles;
  eng::Sequence _sequenceMovePuzzle;
};

}  // namespace ropefall
