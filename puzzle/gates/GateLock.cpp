/*
 * Collects balls in a list until it is as long as the gate's value, then frees them all at once. A
 * ball entering the trigger is parented to the gate and locked, and the line and text are redrawn
 * from the list. The ball that completes the count causes Release, which hides the gate, and the
 * resulting trigger exits empty the list and unlock the balls one by one.
 */
#include "puzzle/gates/GateLock.h"

#include <algorithm>
#include <string>

#include "engine/anim/LineRenderer.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "foundation/extension/GameExtension.h"
#include "puzzle/balls/BallPuzzle.h"
#include "puzzle/balls/ConstantValue.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/gates/LineCurveRenderer.h"

namespace ropefall {

GateLock::GateLock(const GateLock& other)
    : BaseGateTriggerBall(other),
      eng::ContactReceiver2D(other),
      defaultLine(other.defaultLine),
      gateSercet(other.gateSercet),
      lineCurveRenderer(other.lineCurveRenderer) {}

void GateLock::Init(int value) {
  // Emptied first, because the text set below subtracts the number of held balls from the value.
  _ballColliders.clear();
  BaseGateTriggerBall::Init(value);
  if (LineCurveRenderer* line = lineCurveRenderer.Get()) line->Init(value);
  // Replaces the "x" text the base Init has just written with the count still needed.
  SetText();
}

void GateLock::SetGateSecret() {
  if (LineCurveRenderer* line = lineCurveRenderer.Get())
    line->SetGateSecret(IsInGateSecret ? gateSercet.Shared() : defaultLine.Shared(),
                        IsInGateSecret);
  BaseGateTriggerBall::SetGateSecret();
}

void GateLock::SetText() {
  eng::TextRenderer* label = currentValueTxt.Get();
  if (!label) return;
  // A lock of 3 holding one ball shows 3 - 1 = 2.
  label->SetText("<sprite index=0>" + std::to_string(CurrentValue - HeldCount()));
  if (LineCurveRenderer* line = lineCurveRenderer.Get(); line && line->GetTotalNode() > 0) {
    // Recomputed at each redraw so that the text follows the line's middle; z is kept to leave the
    // draw depth alone.
    const eng::Vec3 at =
        line->GetTransform()->Position() + eng::Vec3(line->PosText()) + _textOffset;
    label->GetTransform()->SetPosition({at.x, at.y, label->GetTransform()->Position().z});
  }
}

eng::Transform* GateLock::GetHighestObject() const {
  eng::Transform* highest = nullptr;
  for (const eng::Ref<BallPuzzle>& held : _ballColliders) {
    BallPuzzle* ball = held.Get();
    if (!ball) continue;
    eng::Transform* t = ball->GetTransform();
    if (!highest || t->Position().y > highest->Position().y) highest = t;
  }
  return highest;
}

bool GateLock::Holds(const BallPuzzle* ball) const {
  return std::any_of(_ballColliders.begin(), _ballColliders.end(),
                     [ball](const eng::Ref<BallPuzzle>& held) { return held.Get() == ball; });
}

void GateLock::Awake() {
  eng::TextRenderer* label = currentValueTxt.Get();
  LineCurveRenderer* line = lineCurveRenderer.Get();
  // Measured once, before the line sags; SetText adds it back to the line's current text point.
  if (label && line)
    _textOffset = label->GetTransform()->Position() - line->GetTransform()->Position();
}

void GateLock::OnEnable() {
  // The text is placed again when the line finishes drawing, since its nodes give the position.
  if (LineCurveRenderer* line = lineCurveRenderer.Get())
    line->OnDrawLineComplete.AddListener(this, &GateLock::SetText);
}

void GateLock::OnDisable() {
  if (LineCurveRenderer* line = lineCurveRenderer.Get())
    line->OnDrawLineComplete.RemoveListener(this, &GateLock::SetText);
}

BallPuzzle* GateLock::BallOf(const eng::Contact2D& contact) {
  if (contact.otherTag != ConstantValue::TAG_BALL || !contact.otherObject) return nullptr;
  // The tagged collider's object is a child of the ball, so the component is looked up one level
  // above it.
  eng::GameObject* parent = contact.otherObject->ParentObject();
  return parent ? parent->GetComponent<BallPuzzle>() : nullptr;
}

void GateLock::OnTriggerEnter2D(const eng::Contact2D& contact) {
  BallPuzzle* ball = BallOf(contact);
  // A ball already in the list must not count twice towards the release.
  if (!ball || Holds(ball)) return;
  UnlockSecret();
  // Listed and locked before the end check below, so that the check sees this ball as held.
  _ballColliders.emplace_back(ball);
  ball->GetTransform()->SetParent(GetTransform(), true);
  ball->SetLock(true);
  // Before the release test: the last ball of a full lock can start the end's wait, and the
  // released balls must reach the receiver within it.
  if (GamePuzzleController* puzzle = GamePuzzleController::Existing()) puzzle->CheckEndPuzzle();
  // With a value of 3, the first two balls only bend the line further and the third releases all
  // three.
  if (HeldCount() < CurrentValue)
    UpdateLine();
  else
    Release();
}

void GateLock::Release() {
  eng::Transform* holder = GamePuzzleController::BallPuzzleHolder();
  // The balls leave the gate before it is hidden, or they would be hidden with it as its children.
  // The list is left filled on purpose: OnTriggerExit2D needs to find each ball in it to unlock
  // it.
  for (const eng::Ref<BallPuzzle>& held : _ballColliders)
    if (BallPuzzle* ball = held.Get()) ball->GetTransform()->SetParent(holder, true);
  // Hiding ends the catch area's contacts: each ball's exit unlocks it.
  GameExtension::Hide(GetGameObject());
}

void GateLock::OnTriggerExit2D(const eng::Contact2D& contact) {
  if (_ballColliders.empty()) return;
  BallPuzzle* ball = BallOf(contact);
  if (!ball) return;
  auto it = std::find_if(_ballColliders.begin(), _ballColliders.end(),
                         [ball](const eng::Ref<BallPuzzle>& held) { return held.Get() == ball; });
  // Balls this gate never caught are ignored, so their lock state is not touched.
  if (it == _ballColliders.end()) return;
  _ballColliders.erase(it);
  ball->SetLock(false);
  // A ball returned to the pool stays where the pool parked it.
  if (ball->GetGameObject()->ActiveSelf() && ball->GetTransform()->Parent() == GetTransform())
    ball->GetTransform()->SetParent(GamePuzzleController::BallPuzzleHolder(), true);
  UpdateLine();
}

void GateLock::UpdateLine() {
  if (LineCurveRenderer* line = lineCurveRenderer.Get())
    line->SetCurrentValue(HeldCount(), GetHighestObject());
  SetText();
}

void GateLock::Reflect(eng::TypeBuilder<GateLock>& t) {
  t.Base<BaseGateTriggerBall>();
  t.Field("defaultLine", &GateLock::defaultLine);
  t.Field("gateSercet", &GateLock::gateSercet);
  t.Field("lineCurveRenderer", &GateLock::lineCurveRenderer);
}

ENG_REGISTER_TYPE(GateLock);

}  // namespace ropefall
