/*
 * Ties a pooled scrolling background to the span of a battle. While the controller is enabled, the
 * begin signal spawns the current look's template and keeps its BackgroundMove, and the end signal
 * gives that object back and forgets it. Scrolling and distance requests are passed on to the kept
 * background, and each has a defined result when there is none.
 */
#include "battle/road/BackgroundController.h"

#include <utility>

#include "battle/road/BackgroundMove.h"
#include "data/backgrounds/SOBackground.h"
#include "engine/content/Prefab.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/content/ComponentReference.h"
#include "foundation/pool/QelPool.h"
#include "foundation/signals/GameSignal.h"

namespace ropefall {

void BackgroundController::OnEnable() {
  // Each listener added here needs its removal in OnDisable, or a disabled controller would go on
  // reacting to battles.
  GameSignal::Battle().OnBeginBattle.AddListener(this, &BackgroundController::OnBeginBattle);
  GameSignal::Battle().OnEndBattle.AddListener(this, &BackgroundController::OnEndBattle);
}

void BackgroundController::OnDisable() {
  GameSignal::Battle().OnBeginBattle.RemoveListener(this, &BackgroundController::OnBeginBattle);
  GameSignal::Battle().OnEndBattle.RemoveListener(this, &BackgroundController::OnEndBattle);
}

BackgroundMove* BackgroundController::Current() const { return _currentBgListObj.Get(); }

float BackgroundController::MoveDistanceRoad() const {
  BackgroundMove* bg = Current();
  return bg ? bg->MoveDistanceRoad() : 0;
}

void BackgroundController::Move(float moveRatio, eng::Ease ease,
                                std::function<void()> actionWhenDone) {
  // A caller that waits for the scroll before its next stage would otherwise never go on in a
  // battle without a background.
  if (BackgroundMove* bg = Current())
    bg->Move(moveRatio, ease, std::move(actionWhenDone));
  else if (actionWhenDone)
    actionWhenDone();
}

void BackgroundController::AddMoveTogetherBg(const std::vector<eng::Transform*>& objMove) {
  if (BackgroundMove* bg = Current(); bg && !objMove.empty()) bg->AddMoveTogetherBg(objMove);
}

void BackgroundController::OnBeginBattle() {
  SOBackground* looks = SOBackground::Instance();
  SOBackgroundItem* look = looks ? looks->CurrentDataBG() : nullptr;
  // Without a look nothing is touched, and the ground keeps the sprite and colour it had.
  if (!look) return;
  if (eng::GameObject* templateObject = TemplateOf(look->bgTemplate)) {
    eng::GameObject* bg = QelPool::Spawn(templateObject, parentBgBattle.Get());
    if (bg) {
      // A reused clone can still carry a position from earlier, so it is put back on its parent's
      // origin.
      bg->GetTransform()->SetLocalPosition({0, 0, 0});
      _currentBgListObj = bg->GetComponent<BackgroundMove>();
    }
  }
  // A missing background is only reported: the ground below is still dressed, and later scroll
  // requests take the path for no background.
  if (!_currentBgListObj)
    eng::Log::Warning("Battle", look->nameMap + ": its background does not load");
  if (eng::SpriteRenderer* ground = _bgGroundPuzzle.Get()) ground->SetSprite(look->_bgGround);
  if (eng::SpriteRenderer* tint = _bgGroundPuzzleColor.Get()) tint->SetColor(look->_colorGround);
}

void BackgroundController::OnEndBattle() {
  if (BackgroundMove* bg = Current()) QelPool::DeSpawn(bg->GetGameObject());
  // Once returned, the object may be handed out for another use, so calls after the battle must no
  // longer reach it.
  _currentBgListObj.Reset();
}

void BackgroundController::Reflect(eng::TypeBuilder<BackgroundController>& t) {
  t.Field("parentBgBattle", &BackgroundController::parentBgBattle);
  t.Field("_bgGroundPuzzle", &BackgroundController::_bgGroundPuzzle);
  t.Field("_bgGroundPuzzleColor", &BackgroundController::_bgGroundPuzzleColor);
}

ENG_REGISTER_TYPE(BackgroundController);

}  // namespace ropefall
