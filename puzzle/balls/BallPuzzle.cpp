/*
 * Takes a pooled ball through its time in play: Init resets and registers it, physics contacts
 * drive it, and Collect or Subtract hands it back to the pool. Contacts are sorted by the other
 * collider's tag and lead to at most one gate effect each. Two pieces of state decide what a gate
 * does: the vertical velocity, since a rising ball ignores gates, and the list of gates already
 * passed. Clones inherit that list, so a gate has to be on it before they are spawned.
 */
#include "puzzle/balls/BallPuzzle.h"

#include <algorithm>

#include "engine/anim/TrailRenderer.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"
#include "puzzle/balls/ConstantValue.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/gates/GateBounce.h"
#include "puzzle/gates/GateScale.h"
#include "puzzle/gates/GateSubtraction.h"
#include "puzzle/gates/GateTele.h"

namespace ropefall {

namespace {

// The layers a ball's own collider takes: solid, or thrown (a trigger that meets the sensors
// of other balls). -1 when the physics settings do not name them.
int SolidLayer() { return eng::Physics2D::NameToLayer("Ball"); }
int ThrownLayer() { return eng::Physics2D::NameToLayer("BallThrown"); }

template <class Gate>
Gate* GateOf(const eng::Contact2D& contact) {
  return contact.otherObject ? contact.otherObject->GetComponentInParent<Gate>(true) : nullptr;
}

}  // namespace

BallPuzzle::BallPuzzle(const BallPuzzle& other)
    : eng::Behaviour(other),
      eng::ContactReceiver2D(other),
      radiusBall(other.radiusBall),
      rb2D(other.rb2D),
      myTrial(other.myTrial),
      myCollider2D(other.myCollider2D) {}

void BallPuzzle::TakeFromPool() {
  SetSolid(true);
  _isLock = false;
  if (eng::Rigidbody2D* body = rb2D.Get()) {
    // A reused ball would otherwise come back with the motion it had when it left play.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  if (eng::TrailRenderer* trail = myTrial.Get()) trail->Clear();
  if (GamePuzzleController* puzzle = GamePuzzleController::Existing()) puzzle->AddBallPuzzle(this);
}

void BallPuzzle::Init() {
  _gates.clear();
  TakeFromPool();
}

void BallPuzzle::Init(const std::vector<eng::Ref<BaseGateTriggerBall>>& gates) {
  SetGateHad(gates);
  TakeFromPool();
}

void BallPuzzle::EffectScale(float valueBegin) {
  eng::Transform* t = GetTransform();
  t->SetLocalScale({valueBegin, valueBegin, valueBegin});
  // A ball may be rescaled while it is still growing; the old tween must stop or both would write
  // the scale.
  _scaleTween.Kill();
  _scaleTween = eng::Tweens::Scale(t, 1.f, 0.15f);
}

BallStateType BallPuzzle::CurrentState() {
  if (eng::Rigidbody2D* body = rb2D.Get())
    _currentState = StateFromVelocity(body->Velocity().y, _currentState);
  return _currentState;
}

bool BallPuzzle::IsSolid() const {
  eng::Collider2D* own = myCollider2D.Get();
  return own && !own->IsTrigger();
}

void BallPuzzle::SetSolid(bool solid) {
  eng::Collider2D* own = myCollider2D.Get();
  if (!own || own->IsTrigger() == !solid) return;
  // The layer first: the collider is made anew by the switch and meets by its new layer.
  const int layer = solid ? SolidLayer() : ThrownLayer();
  if (layer >= 0) own->GetGameObject()->SetLayer(layer);
  own->SetIsTrigger(!solid);
}

bool BallPuzzle::HasPassed(const BaseGateTriggerBall* gate) const {
  return std::any_of(_gates.begin(), _gates.end(),
                     [gate](const eng::Ref<BaseGateTriggerBall>& g) { return g.Get() == gate; });
}

void BallPuzzle::ClearGate() {
  std::erase_if(_gates, [](const eng::Ref<BaseGateTriggerBall>& g) {
    // An emptied reference casts to null too, so gates that no longer exist are dropped along with
    // the ordinary ones. After a bounce the ball may use multiplication and teleport gates again,
    // but not a bounce gate it has already met.
    return dynamic_cast<GateBounce*>(g.Get()) == nullptr;
  });
}

void BallPuzzle::OnDisable() { _scaleTween.Kill(); }

void BallPuzzle::OnTriggerEnter2D(const eng::Contact2D& contact) {
  // The sensor child's contacts reach this object too; only the ball's own collider acts.
  if (contact.collider != myCollider2D.Get()) return;
  const std::string& tag = contact.otherTag;
  if (tag == ConstantValue::TAG_WALL) {
    SetSolid(true);
    return;
  }
  if (tag == ConstantValue::TAG_BALL || tag == ConstantValue::TAG_BALLS_RECEIVER) {
    // A thrown ball passes through others on its way up and turns solid only when it comes down on
    // one.
    if (CurrentState() == BallStateType::Falling) SetSolid(true);
    return;
  }
  const bool gateTag = tag == ConstantValue::TAG_MULTIPLICATION_BALL ||
                       tag == ConstantValue::TAG_SUBTRACTION_GATE ||
                       tag == ConstantValue::TAG_BOUNCE_GATE || tag == ConstantValue::TAG_TELE_GATE;
  // Rising balls go through gates untouched. That includes a fresh clone, whose upward speed of 1
  // counts as Bouncing until it slows.
  if (!gateTag || CurrentState() == BallStateType::Bouncing) return;
  if (tag == ConstantValue::TAG_MULTIPLICATION_BALL)
    Multiply(GateOf<GateScale>(contact));
  else if (tag == ConstantValue::TAG_SUBTRACTION_GATE)
    Subtract(GateOf<GateSubtraction>(contact));
  else if (tag == ConstantValue::TAG_BOUNCE_GATE)
    Bounce(GateOf<GateBounce>(contact));
  else
    Teleport(GateOf<GateTele>(contact));
}

void BallPuzzle::OnCollisionEnter2D(const eng::Contact2D& contact) {
  if (contact.collider != myCollider2D.Get()) return;
  // A thrown ball that meets the receiver is first made solid by OnTriggerEnter2D; collecting
  // takes a solid contact.
  if (contact.otherTag == ConstantValue::TAG_BALLS_RECEIVER) Collect();
}

void BallPuzzle::Collect() {
  QelPool::DeSpawn(GetGameObject());
  GameSignal::Puzzle().OnCollectBall.Dispatch();
  if (GamePuzzleController* puzzle = GamePuzzleController::Existing()) {
    puzzle->CountBall();
    puzzle->RemoveBallPuzzle(this);
    // Last, so the end check sees this ball counted and removed.
    puzzle->CheckEndPuzzle();
  }
}

void BallPuzzle::Multiply(GateScale* gate) {
  if (!gate || HasPassed(gate)) return;
  // Recorded before the routine starts, because each clone copies this list and could otherwise
  // multiply at the same gate again.
  _gates.emplace_back(gate);
  StartRoutine(SpawnBallsRoutine(gate));
  gate->TouchedByBall();
}

eng::Routine BallPuzzle::SpawnBallsRoutine(eng::Ref<GateScale> gate) {
  // Kept from the start: the ball may move on while the routine waits, but clones still appear
  // where it touched the gate.
  const eng::Vec3 origin = GetTransform()->Position();
  eng::Random& random = eng::Platform::Get().GetRandom();
  for (int i = 0;; ++i) {
    GateScale* g = gate.Get();
    // The original counts towards the result: a value of 3 spawns two clones (i = 0 and 1), and 1
    // or less spawns none. The value is read again on each pass, so a change during a wait takes
    // effect.
    if (!g || i >= g->CurrentValue - 1) co_return;
    GamePuzzleController* puzzle = GamePuzzleController::Existing();
    if (!puzzle) co_return;
    // The allowance is shared through the controller, so a large multiplication is spread over
    // several frames. Controller and gate are checked again after a wait, since either may have
    // gone by then.
    while (puzzle->CurrentBallsInFrame() >= puzzle->maxBallsPerFrame) {
      co_await eng::NextFixedStep();
      puzzle = GamePuzzleController::Existing();
      if (!puzzle) co_return;
    }
    if (!gate) co_return;
    const float r = radiusBall;
    // Starts a full radius to the left or right with a random height, then is pulled back onto the
    // circle. With r = 0.15, (0.15, 0.15) has length about 0.212 and becomes about (0.106, 0.106),
    // so clones appear beside the origin, never straight above or below it.
    eng::Vec2 offset{random.Value() < 0.5f ? r : -r, random.Range(-r, r)};
    if (offset.Length() > r) offset = offset.Normalized() * r;
    BallPuzzle* source = puzzle->ballPuzzle.Get();
    BallPuzzle* clone = source ? QelPool::Spawn(source, origin + eng::Vec3(offset), 0,
                                                puzzle->ballPuzzleHolder.Get())
                               : nullptr;
    if (clone) {
      clone->Init(_gates);
      // The clone came out of the pool at rest: both take its sideways speed (none) and a nudge up.
      const eng::Vec2 velocity{clone->rb2D ? clone->rb2D->Velocity().x : 0, 1};
      if (clone->rb2D) clone->rb2D->SetVelocity(velocity);
      if (rb2D) rb2D->SetVelocity(velocity);
      clone->EffectScale(0.75f);
    }
    puzzle->CountBallInFrame();
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->PlayAudio(AudioType::SFX_SpawnBallPuzzle);
      audio->PlayVibrate(0.5f, 0.5f);
    }
    // The ball that uses up the allowance books its reset for the next frame; the waiting loop
    // above relies on that reset to go on.
    if (puzzle->CurrentBallsInFrame() >= puzzle->maxBallsPerFrame) {
      eng::Ref<GamePuzzleController> ref(puzzle);
      GameExtension::WaitNewFrame(puzzle, [ref] {
        if (GamePuzzleController* p = ref.Get()) p->ResetCurrentBallsInFrame();
      });
    }
  }
}

void BallPuzzle::Subtract(GateSubtraction* gate) {
  if (!gate) return;
  QelPool::DeSpawn(GetGameObject());
  gate->TriggerBall();
  gate->TouchedByBall();
  if (GamePuzzleController* puzzle = GamePuzzleController::Existing()) {
    puzzle->RemoveBallPuzzle(this);
    puzzle->CheckEndPuzzle();
  }
}

void BallPuzzle::Bounce(GateBounce* gate) {
  if (!gate || HasPassed(gate)) return;
  ClearGate();
  _gates.emplace_back(gate);
  SetSolid(false);
  eng::Random& random = eng::Platform::Get().GetRandom();
  GamePuzzleController* puzzle = GamePuzzleController::Existing();
  const float rightBound = puzzle ? puzzle->rightBound : 0;
  // With a right bound of 2 the sideways speed is 0 to 3; without a controller the bound is 0 and
  // the ball goes straight up.
  const float across = random.Range(0.f, 1.5f * rightBound);
  const float up = gate->BounceValue() + random.Range(0.5f, 2.f);
  // Toward the middle of the screen.
  if (eng::Rigidbody2D* body = rb2D.Get())
    body->SetVelocity({GetTransform()->Position().x > 0 ? -across : across, up});
  gate->TouchedByBall();
}

void BallPuzzle::Teleport(GateTele* gate) {
  if (!gate || HasPassed(gate)) return;
  GateTele* exit = gate->GateOut();
  // Without an exit there is nowhere to send the ball: it passes as if the gate were not there.
  if (!exit) return;
  _gates.emplace_back(gate);
  // Both ends are recorded, or the exit could send the ball on again as soon as it arrived.
  _gates.emplace_back(exit);
  eng::Transform* t = GetTransform();
  t->SetParent(exit->GetTransform(), true);
  t->SetLocalPosition({eng::Platform::Get().GetRandom().Range(-1.f, 1.f), 0, 0});
  // Cleared after the move, so the trail draws no streak from the entry to the exit.
  if (eng::TrailRenderer* trail = myTrial.Get()) trail->Clear();
  if (eng::Rigidbody2D* body = rb2D.Get()) body->SetVelocity({0, 0});
  EffectScale(0);
  gate->TouchedByBall();
}

void BallPuzzle::Reflect(eng::TypeBuilder<BallPuzzle>& t) {
  t.Field("radiusBall", &BallPuzzle::radiusBall);
  t.Field("rb2D", &BallPuzzle::rb2D);
  t.Field("myTrial", &BallPuzzle::myTrial);
  t.Field("myCollider2D", &BallPuzzle::myCollider2D);
}

ENG_REGISTER_TYPE(BallPuzzle);

}  // namespace ropefall
