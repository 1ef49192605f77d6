/*
 * Turns a pointer swipe into tears on one rope. Update records the swipe as a chord in screen
 * coordinates and raises _cut; the step listener that OnEnable puts on the rope picks the chord up
 * through OnStepStart and hands it to ScreenSpaceCut. Elements are therefore torn as a simulation
 * step begins, not in the middle of a frame's Update. Awake must have found the rope before
 * OnEnable can listen to it.
 */
#include "puzzle/maps/RopeSweepCut.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCut.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/signals/GameSignal.h"
#include "progression/tutorial/TutorialBeginTheGame.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "puzzle/links/PuzzleBattle.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

namespace {
// The engine's approximate test against 0: below 8 times the smallest positive float.
bool NearZero(float v) { return std::abs(v) < 8 * std::numeric_limits<float>::denorm_min(); }

// Fits the intersection test to the yes-or-no callback that ElementsCrossingChord takes; the two
// positions are dropped.
bool Crosses(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d) {
  float r = 0, s = 0;
  return RopeSweepCut::SegmentSegmentIntersection(a, b, c, d, r, s);
}
}  // namespace

// Copies the camera only. A copied _stepListener would make OnEnable believe the clone is already
// listening, and its swipes would never reach a step.
RopeSweepCut::RopeSweepCut(const RopeSweepCut& other) : eng::Behaviour(other), cam(other.cam) {}

eng::Rope* RopeSweepCut::Rope() const { return _rope.Get(); }

// Solves for the point shared by both lines, then accepts it only inside both segments, ends
// included. For (0,0)-(2,2) against (0,2)-(2,0), rn = -4 and den = -8, so r = 0.5, s = 0.5 and
// they cross.
bool RopeSweepCut::SegmentSegmentIntersection(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d,
                                              float& r, float& s) {
  const float rn = (a.y - c.y) * (d.x - c.x) - (a.x - c.x) * (d.y - c.y);
  const float den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
  // This also keeps the divisions below away from zero. When c equals d, both values are 0, so a
  // press that has not moved crosses nothing.
  if (NearZero(rn) || NearZero(den)) {
    r = s = -1;
    return false;
  }
  r = rn / den;
  s = ((a.y - c.y) * (b.x - a.x) - (a.x - c.x) * (b.y - a.y)) / den;
  return r >= 0 && r <= 1 && s >= 0 && s <= 1;
}

// Looked up on each use, so a controller or main camera that appears after Awake is still found.
eng::Camera* RopeSweepCut::Camera() const {
  if (eng::Camera* own = cam.Get()) return own;
  if (GamePuzzleController* puzzle = GamePuzzleController::Existing())
    if (eng::Camera* main = puzzle->mainCam.Get()) return main;
  return eng::Camera::Main();
}

void RopeSweepCut::Awake() {
  _rope = GetComponent<eng::Rope>();
  if (GamePuzzleController* puzzle = GamePuzzleController::Existing()) {
    _trailRenderer = puzzle->lineRendererForRopeSweep;
    if (eng::GameObject* trail = _trailRenderer.Get()) trail->SetActive(false);
  }
  // The first battle's tutorial points its hand at the rope created last.
  if (TutorialBeginTheGame* tutorial = TutorialBeginTheGame::Existing())
    tutorial->ropeSweepCutTutorial = this;
}

void RopeSweepCut::OnEnable() {
  _cut = false;
  eng::Rope* rope = _rope.Get();
  // A nonzero id means the listener is in place; adding another would run OnStepStart twice per
  // step.
  if (!rope || _stepListener) return;
  // The callback holds a Ref and tests it on each step, instead of relying on a bare this that may
  // be gone.
  eng::Ref<RopeSweepCut> self(this);
  _stepListener = rope->AddStepStartListener([self](float, float) {
    if (RopeSweepCut* cutter = self.Get()) cutter->OnStepStart();
  });
}

void RopeSweepCut::OnDisable() {
  if (eng::Rope* rope = _rope.Get(); rope && _stepListener)
    rope->RemoveStepStartListener(_stepListener);
  // Back to 0 so that the next OnEnable registers again.
  _stepListener = 0;
  _cut = false;
}

void RopeSweepCut::Update() {
  if (!PuzzleBattle::IsPuzzleState() || UIPopup::IsPopupOn()) return;
  eng::Input& input = eng::Input::Get();
  const eng::Vec2 pointer = input.PointerPosition();
  eng::GameObject* trail = _trailRenderer.Get();
  if (input.PointerPressed()) {
    // Both ends restart at the press, so no end point of an earlier swipe stretches the new chord.
    _cutStartPosition = _cutEndPosition = pointer;
    if (trail) trail->SetActive(true);
  }
  if (input.PointerHeld()) {
    if (eng::Camera* camera = Camera(); trail && camera) {
      const eng::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.5f});
      trail->GetTransform()->SetPosition(world);
    }
    _cutEndPosition = pointer;
    // Raised again in every held frame while the start stays at the press, so the whole chord is
    // retested and also catches a rope that swings into it.
    _cut = true;
  }
  if (input.PointerReleased()) {
    _cutEndPosition = pointer;
    if (trail) trail->SetActive(false);
    _cut = false;
  }
}

void RopeSweepCut::OnStepStart() {
  if (!_cut) return;
  ScreenSpaceCut(_cutStartPosition, _cutEndPosition);
  // Lowered after one test, so further steps before the next Update do not repeat it.
  _cut = false;
}

bool RopeSweepCut::ScreenSpaceCut(eng::Vec2 lineStart, eng::Vec2 lineEnd) {
  eng::Rope* rope = _rope.Get();
  eng::Camera* camera = Camera();
  if (!rope || !camera) return false;
  bool tore = false;
  // Tear stands left of the || on purpose: with the operands swapped, the first success would
  // short-circuit and leave the other crossed elements whole.
  for (int element :
       eng::ElementsCrossingChord(*rope, camera->View(), lineStart, lineEnd, &Crosses))
    tore = rope->Tear(element) || tore;
  // A miss ends here, without tutorial progress, sound or signal. After a hit, the constraints are
  // rebuilt once for all tears, before listeners hear of the cut.
  if (!tore) return false;
  if (TutorialBeginTheGame* tutorial = TutorialBeginTheGame::Existing())
    tutorial->OnSetStepComplete(TutBeginGameType::None);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::SFX_RopeSweepCut);
  rope->RebuildConstraints();
  GameSignal::Puzzle().OnRopeSweepCut.Dispatch();
  return true;
}

void RopeSweepCut::ScreenSpaceCutByIndex(int index) {
  eng::Rope* rope = _rope.Get();
  if (!rope || rope->Elements().empty()) {
    eng::Log::Error("No elements available to tear!");
    return;
  }
  // With 10 elements, index -3 tears element 0 and index 25 tears element 9. The empty case has
  // returned above, since std::clamp needs a range whose upper end is not below its lower.
  const int last = static_cast<int>(rope->Elements().size()) - 1;
  rope->Tear(std::clamp(index, 0, last));
  rope->RebuildConstraints();
}

void RopeSweepCut::Reflect(eng::TypeBuilder<RopeSweepCut>& t) {
  t.Field("cam", &RopeSweepCut::cam);
}

ENG_REGISTER_TYPE(RopeSweepCut);

}  // namespace ropefall
