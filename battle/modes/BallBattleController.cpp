/*
 * Keeps the balls dropped on the road from their spawn until they are collected or returned to the
 * pool. SpawnBallBattleWhenCharacterDie adds to _ballBattles, and BallBattleMoveOut turns that
 * list into one timed sequence of cup and jumps, then empties it. JumpTo builds both the small hop
 * at the drop and the long jump into the cup. The puzzle's amount is raised before the sequence
 * starts, so the counter passed to OnBallLanded only feeds the label.
 */
#include "battle/modes/BallBattleController.h"

#include <memory>
#include <string>
#include <utility>

#include "battle/front/GamePuzzleFront.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/pool/QelPool.h"

namespace ropefall {

namespace {
constexpr float kHopTime = 0.4f;
constexpr float kHopHeight = 0.25f;
const eng::Vec3 kHopBy{0.1f, 0.1f, 0};

// A jump to a world point: straight there on the eased progress, with an arc of `height` over
// it. The start is taken when the jump starts.
eng::Tween JumpTo(eng::Transform* t, std::function<eng::Vec3()> end, float height, float duration) {
  // The start point lives on the heap because OnStart writes it and the tick reads it, both after
  // this function has returned.
  auto from = std::make_shared<eng::Vec3>();
  eng::Ref<eng::Transform> ref(t);
  return eng::Tweens::Float(0, 1, duration,
                            [ref, from, end, height](float k) {
                              eng::Transform* tr = ref.Get();
                              if (!tr) return;
                              // The end is asked for at each tick, so a jump follows a target that
                              // is still moving.
                              const eng::Vec3 p = eng::Vec3::Lerp(*from, end(), k);
                              tr->SetPosition(p + eng::Vec3{0, height * 4 * k * (1 - k), 0});
                            })
      .OnStart([ref, from] {
        if (eng::Transform* tr = ref.Get()) *from = tr->Position();
      })
      .SetTarget(t);
}

void PlayBallSound() {
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlayAudio(AudioType::SFX_SpawnBallPuzzle);
}
}  // namespace

// The list is written by hand: a new content field has to be added here, or clones get its default
// value.
BallBattleController::BallBattleController(const BallBattleController& other)
    : eng::Behaviour(other),
      CupBall(other.CupBall),
      ballBattleHolder(other.ballBattleHolder),
      CupBallHolder(other.CupBallHolder),
      ballBattle(other.ballBattle),
      txtNumberBallInCup(other.txtNumberBallInCup),
      aniCollectBall(other.aniCollectBall),
      aniCollectClip(other.aniCollectClip),
      initPosCup(other.initPosCup) {}

void BallBattleController::Start() {
  // OnEndBattle puts the cup back to this place, so it has to be read before the first fly-out
  // moves the cup.
  if (eng::Transform* cup = CupBall.Get()) initPosCup = cup->LocalPosition().XY();
}

void BallBattleController::SpawnBallBattleWhenCharacterDie(eng::Vec3 position, eng::Vec3 offset) {
  eng::GameObject* templateObject = TemplateOf(ballBattle);
  eng::GameObject* ball =
      templateObject ? QelPool::Spawn(templateObject, ballBattleHolder.Get()) : nullptr;
  if (!ball) return;
  PlayBallSound();
  eng::Transform* t = ball->GetTransform();
  t->SetPosition(position + offset);
  // The ball counts from its spawn, so a fly-out that begins during the hop takes it along.
  _ballBattles.emplace_back(ball);
  const eng::Vec3 landing = t->Position() + kHopBy;
  // OutBounce brings the progress to 1 several times before the end, and the arc is 0 there, so
  // the ball touches the landing point more than once.
  JumpTo(
      t, [landing] { return landing; }, kHopHeight, kHopTime)
      .SetEase(eng::Ease::OutBounce);
}

void BallBattleController::OnBallLanded(eng::GameObject* ball, int& count) {
  PlayBallSound();
  if (eng::ClipAnimation* clip = aniCollectBall.Get()) {
    if (aniCollectClip.empty())
      clip->Play();
    else
      clip->Play(aniCollectClip);
  }
  // A reference to the counter shared by all jumps of one fly-out, so each landing goes on from
  // the one before.
  ++count;
  if (eng::TextRenderer* label = txtNumberBallInCup.Get()) label->SetText(std::to_string(count));
  if (ball) ball->SetActive(false);
}

void BallBattleController::BallBattleMoveOut(std::function<void()> callback) {
  const int n = static_cast<int>(_ballBattles.size());
  // Read before the balls are added, so the label starts from the old amount: with 10 booked and 3
  // balls it shows 10, then 11, 12 and 13.
  auto count = std::make_shared<int>(GamePuzzleFront::AmountBallPuzzleBegin());
  // Booked before anything moves, so killing the sequence later does not lose the balls.
  GamePuzzleFront::AddBallPuzzle(n);
  _sequenceMovePuzzle.Kill();
  if (eng::TextRenderer* label = txtNumberBallInCup.Get()) label->SetText(std::to_string(*count));

  eng::Ref<BallBattleController> self(this);
  eng::Transform* cup = CupBall.Get();
  _sequenceMovePuzzle = eng::Tweens::Sequence();
  if (cup)
    _sequenceMovePuzzle.Append(
        eng::Tweens::LocalMoveX(cup, kCupInX, kCupMoveTime).SetEase(eng::Ease::OutQuad));
  else
    _sequenceMovePuzzle.AppendInterval(kCupMoveTime);
  const float arrived = kCupMoveTime;
  eng::Ref<eng::Transform> holder = CupBallHolder;
  for (int i = 0; i < n; ++i) {
    eng::Ref<eng::GameObject> ball = _ballBattles[static_cast<size_t>(i)];
    // A ball that has gone is skipped but keeps its place in the timing, since the times are
    // reckoned from i and n.
    if (!ball) continue;
    eng::Transform* t = ball->GetTransform();
    // Ball 0 starts at 0.5 s, ball 3 at 0.8 s.
    const float at = arrived + kJumpStagger * static_cast<float>(i);
    // Placed at the moment the jump starts, because two tweens moving one ball would fight over
    // its position.
    _sequenceMovePuzzle.InsertCallback(at, [t = eng::Ref<eng::Transform>(t)] {
      if (t) eng::Tweens::KillTarget(t.Get());  // the drop's hop
    });
    // Looks the holder up at each tick, because it may move or be gone; without it the ball's own
    // position serves as the end.
    auto end = [holder, t = eng::Ref<eng::Transform>(t)] {
      eng::Transform* h = holder.Get();
      return h ? h->Position() : (t ? t->Position() : eng::Vec3{});
    };
    _sequenceMovePuzzle.Insert(at, JumpTo(t, end, kJumpHeight, kJumpTime)
                                       .SetEase(eng::Ease::Linear)
                                       .OnComplete([self, ball, count] {
                                         if (BallBattleController* c = self.Get())
                                           c->OnBallLanded(ball.Get(), *count);
                                       }));
  }
  // Jump time, stagger up to the last ball, then the pause: 3 balls give 0.5 + 0.2 + 0.5 = 1.2 s,
  // so the cup leaves at 1.7 s and is gone at 2.2 s.
  const float wait = n == 0 ? 0.9f : 0.5f + kJumpStagger * static_cast<float>(n - 1) + 0.5f;
  const float leaveAt = arrived + wait;
  if (cup)
    _sequenceMovePuzzle.Insert(leaveAt, eng::Tweens::LocalMoveX(cup, kCupOutX, kCupMoveTime));
  else  // the same length without a cup
    _sequenceMovePuzzle.InsertCallback(leaveAt + kCupMoveTime, [] {});
  _sequenceMovePuzzle.SetTarget(this).OnComplete([self, callback = std::move(callback)] {
    // Emptied before the callback, so balls dropped by the callback stay on the list.
    if (BallBattleController* c = self.Get()) c->_ballBattles.clear();
    if (callback) callback();
  });
}

void BallBattleController::ClearAllBall() {
  for (const eng::Ref<eng::GameObject>& ball : _ballBattles) {
    if (!ball) continue;
    // A tween left running would go on moving an object that the pool may already have handed out
    // again.
    eng::Tweens::KillTarget(ball->GetTransform());
    QelPool::DeSpawn(ball.Get());
  }
  _ballBattles.clear();
}

void BallBattleController::OnEndBattle() {
  if (eng::Transform* cup = CupBall.Get()) {
    eng::Tweens::KillTarget(cup);
    cup->SetLocalPosition({initPosCup.x, initPosCup.y, 0});
  }
  // Killed before the balls are returned, so that no jump in the sequence still moves a ball from
  // the pool.
  _sequenceMovePuzzle.Kill();
  ClearAllBall();
}

// initPosCup is not registered, because Start takes it from the cup.
void BallBattleController::Reflect(eng::TypeBuilder<BallBattleController>& t) {
  t.Field("CupBall", &BallBattleController::CupBall);
  t.Field("ballBattleHolder", &BallBattleController::ballBattleHolder);
  t.Field("CupBallHolder", &BallBattleController::CupBallHolder);
  t.Field("ballBattle", &BallBattleController::ballBattle);
  t.Field("txtNumberBallInCup", &BallBattleController::txtNumberBallInCup);
  t.Field("aniCollectBall", &BallBattleController::aniCollectBall);
  t.Field("aniCollectClip", &BallBattleController::aniCollectClip);
}

ENG_REGISTER_TYPE(BallBattleController);

}  // namespace ropefall
