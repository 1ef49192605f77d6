/*
 * Free helpers for scene objects, delayed callbacks, pooling, transforms and numbers. The delayed
 * callbacks share one path: GuardedBy ties the callback to its owner, an IE routine does the
 * waiting, and Executors runs that routine, so the owner need not stay enabled. The public helpers
 * that edit a scene object first test it for null and IsAlive, and leave quietly when either
 * fails.
 */
#include "foundation/extension/GameExtension.h"

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "foundation/core/Executors.h"
#include "foundation/pool/QelPool.h"
#include "foundation/storage/EncryptUtils.h"

namespace ropefall::GameExtension {

namespace {

// The callback, skipped once a given owner has been destroyed (a disabled owner still counts).
std::function<void()> GuardedBy(const eng::Behaviour* owner, std::function<void()> callback) {
  // An empty callback must stay empty so that the routines' own test skips it; once wrapped it
  // would look set and throw when called. Without an owner there is nothing to guard.
  if (!callback || !owner) return callback;
  eng::Ref<eng::Behaviour> ref(const_cast<eng::Behaviour*>(owner));
  return [ref, callback = std::move(callback)] {
    if (ref) callback();
  };
}

}  // namespace

// --- show and hide -----------------------------------------------------------------------------

void Show(eng::GameObject* gameObject) {
  if (gameObject && gameObject->IsAlive()) gameObject->SetActive(true);
}

void Show(eng::Component* component) {
  if (component && component->IsAlive()) Show(component->GetGameObject());
}

void Hide(eng::GameObject* gameObject) {
  if (gameObject && gameObject->IsAlive()) gameObject->SetActive(false);
}

void Hide(eng::Component* component) {
  if (component && component->IsAlive()) Hide(component->GetGameObject());
}

// --- delayed callbacks -------------------------------------------------------------------------

eng::Routine IETimeOut(std::function<void()> callback, float time) {
  // The callback is a by-value parameter here and in the routines below, so it lives in the
  // coroutine frame across the wait. A reference could dangle once the caller has returned.
  co_await eng::WaitSeconds(time);
  if (callback) callback();
}

eng::Routine IEWaitNewFrame(std::function<void()> callback) {
  co_await eng::NextFrame();
  if (callback) callback();
}

eng::Routine IEWait2NewFrame(std::function<void()> callback) {
  co_await eng::NextFrame();
  co_await eng::NextFrame();
  if (callback) callback();
}

eng::Routine IEWaitEndOfFrame(std::function<void()> callback) {
  // A frame wait, as the game has always had it: callers rely on the next frame.
  co_await eng::NextFrame();
  if (callback) callback();
}

eng::Routine IEWaitUntil(std::function<bool()> predicate, std::function<void()> callback) {
  // Replaced before the wait begins, because calling an empty std::function would throw.
  if (!predicate) predicate = [] { return true; };
  co_await eng::WaitUntil(std::move(predicate));
  if (callback) callback();
}

void TimeOut(const eng::Behaviour* obj, std::function<void()> callback, float time) {
  Executors::StartRoutineDetached(IETimeOut(GuardedBy(obj, std::move(callback)), time));
}

void WaitNewFrame(const eng::Behaviour* obj, std::function<void()> callback) {
  Executors::StartRoutineDetached(IEWaitNewFrame(GuardedBy(obj, std::move(callback))));
}

void WaitNewFrame(const eng::Behaviour* obj, std::function<void()> callback,
                  eng::RoutineHandle& routine) {
  routine = Executors::StartRoutine(IEWaitNewFrame(GuardedBy(obj, std::move(callback))));
}

void Wait2NewFrame(const eng::Behaviour* obj, std::function<void()> callback) {
  Executors::StartRoutineDetached(IEWait2NewFrame(GuardedBy(obj, std::move(callback))));
}

void WaitEndOfFrame(const eng::Behaviour* obj, std::function<void()> callback) {
  Executors::StartRoutineDetached(IEWaitEndOfFrame(GuardedBy(obj, std::move(callback))));
}

void WaitUntil(std::function<bool()> predicate, std::function<void()> callback) {
  Executors::StartRoutineDetached(IEWaitUntil(std::move(predicate), std::move(callback)));
}

void WaitUntil(const eng::Behaviour* obj, std::function<bool()> predicate,
               std::function<void()> callback) {
  if (obj && predicate) {
    // The predicate usually reads its owner: stop asking once the owner is gone.
    eng::Ref<eng::Behaviour> ref(const_cast<eng::Behaviour*>(obj));
    // A destroyed owner makes the condition true, which ends the wait, and the guarded callback is
    // then skipped. Giving false instead would keep the routine waiting for good. The Ref is
    // tested first so that the predicate never runs on a dead owner.
    predicate = [ref, predicate = std::move(predicate)] { return !ref || predicate(); };
  }
  Executors::StartRoutineDetached(
      IEWaitUntil(std::move(predicate), GuardedBy(obj, std::move(callback))));
}

// --- pool helpers ------------------------------------------------------------------------------

void DeSpawnAllChild(eng::Transform* container) {
  if (!container || !container->IsAlive()) return;
  // Downward: each pooled child leaves the container, which shifts the indices after it.
  const int count = container->ChildCount();
  for (int i = count - 1; i >= 0; --i) {
    // Example: of 5 children, returning index 4 also removes another one, so 3 are left. Index 3
    // is then skipped and the loop goes on at 2.
    if (i >= container->ChildCount()) continue;  // an OnDisable took more than one child away
    QelPool::DeSpawn(container->GetChild(i)->GetGameObject(), 0.f);
  }
}

void DetachAndReSpawnChild(eng::Transform* container, const eng::Behaviour* childTemplate,
                           int count) {
  if (!container || !container->IsAlive()) return;
  // All children go off first, so reused ones are disabled and enabled again. With 3 children and
  // a count of 5, the three come back on and two copies are added; with a count of 2, the third
  // stays off.
  for (int i = 0; i < container->ChildCount(); ++i)
    container->GetChild(i)->GetGameObject()->SetActive(false);
  for (int i = 0; i < count; ++i) {
    if (i < container->ChildCount()) {
      container->GetChild(i)->GetGameObject()->SetActive(true);
      continue;
    }
    // Tested only when a copy is needed, so a null template is fine while the container already
    // has enough children.
    if (!childTemplate || !childTemplate->IsAlive() || !childTemplate->GetGameObject()) return;
    eng::GameObject* child = eng::Instantiate(childTemplate->GetGameObject(), container);
    // An inactive template (a hidden cell kept in the scene) must still give a shown child.
    if (child) child->SetActive(true);
  }
}

// --- transforms, colours, clipboard -------------------------------------------------------------

void Reset(eng::Transform* transform, eng::Transform* parent) {
  if (!transform || !transform->IsAlive()) return;
  // A destroyed parent is treated as null. The kept world position does not last, as the next
  // lines overwrite the local values.
  transform->SetParent(parent && parent->IsAlive() ? parent : nullptr, true);
  transform->SetLocalPosition({0, 0, 0});
  transform->SetLocalRotation(0);
  transform->SetLocalScale({1, 1, 1});
}

void ChangeAlpha(eng::SpriteRenderer* renderer, float a) {
  if (!renderer || !renderer->IsAlive()) return;
  eng::Color c = renderer->GetColor();
  c.a = a;
  renderer->SetColor(c);
}

void ChangeAlpha(eng::TextRenderer* renderer, float a) {
  if (!renderer || !renderer->IsAlive()) return;
  eng::Color c = renderer->GetColor();
  c.a = a;
  renderer->SetColor(c);
}

namespace {
// Does no checks of its own: the caller has already tested the root. The recursion goes as deep as
// the hierarchy.
void SetLayerDeep(eng::Transform* transform, int layer) {
  transform->GetGameObject()->SetLayer(layer);
  for (int i = 0; i < transform->ChildCount(); ++i) SetLayerDeep(transform->GetChild(i), layer);
}
}  // namespace

void SetTransformLayer(eng::Transform* transform, int layer, bool isAllChild) {
  if (!transform || !transform->IsAlive()) return;
  if (isAllChild) {
    SetLayerDeep(transform, layer);
  } else {
    transform->GetGameObject()->SetLayer(layer);
  }
}

void RotateTarget(eng::Transform* transform, const eng::Transform* target, float speed) {
  if (!transform || !transform->IsAlive() || !target || !target->IsAlive()) return;
  const eng::Vec3 from = transform->Position();
  const eng::Vec3 to = target->Position();
  // atan2(0, 0) is 0, so without this test an object standing on its target would turn toward
  // angle 0.
  if (from.x == to.x && from.y == to.y) return;  // no direction to face
  const float goal = std::atan2(to.y - from.y, to.x - from.x) * eng::math::kRad2Deg;
  const float current = transform->Rotation();
  // The shortest way round, as a spherical interpolation of two turns about z takes it.
  const float delta = std::remainder(goal - current, 360.f);
  // The clamp keeps a long frame or a high speed from turning past the goal. From 350 toward 10
  // the delta is 20, not -340; a frame of 0.02 s at speed 5 covers a tenth of it and lands on 352.
  const float t = eng::math::Clamp01(eng::Time::DeltaTime() * speed);
  transform->SetRotation(current + delta * t);
}

eng::Sequence ShowButton(eng::Transform* button) {
  if (!button || !button->IsAlive()) return eng::Sequence();
  // Set at once rather than in the sequence, so the button is not left at its old size until the
  // first step runs.
  button->SetLocalScale({0, 0, 0});
  return eng::Tweens::Sequence()
      .Append(eng::Tweens::Scale(button, 1.15f, 0.2f))
      .Append(eng::Tweens::Scale(button, 1.f, 0.05f));
}

void CopyString(const std::string& text) { eng::Platform::Get().GetClipboard().SetText(text); }

// --- numbers and texts ---------------------------------------------------------------------------

float Clamp0360(float angle) {
  // Rounding up puts the result at 0 or below, and the next line lifts negatives by a turn. 450
  // becomes 450 - 720 = -270, then 90; -90 stays as it is, then becomes 270; 360 gives 0.
  float result = angle - 360.f * std::ceil(angle / 360.f);
  if (result < 0) result += 360.f;
  // A tiny negative angle rounds up to 360 when moved into range.
  if (result >= 360.f) result -= 360.f;
  return result;
}

int Nearest(std::span<const float> array, float value) {
  // An empty array also gives 0, so a caller must check the size before using the result as an
  // index.
  if (array.size() < 2) return 0;
  int best = 0;
  float bestDistance = std::fabs(array[0] - value);
  for (size_t i = 1; i < array.size(); ++i) {
    const float distance = std::fabs(array[i] - value);
    // Strictly less, so a tie keeps the earlier element: {1, 3} with value 2 gives index 0.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

int SumRange(const std::vector<int>& list, int index) {
  // index is a number of items, not a position, so it may equal the size. For {4, 5, 6}, 2 gives 9
  // and 3 gives 15, while 4 gives 0 and not the full sum.
  if (index <= 0 || static_cast<size_t>(index) > list.size()) return 0;
  // Wraps like the game's 32-bit sums rather than overflowing.
  int64_t sum = 0;
  for (int i = 0; i < index; ++i) sum += list[static_cast<size_t>(i)];
  // Going through uint32_t keeps the low 32 bits: 2147483647 + 1 comes out as -2147483648.
  return static_cast<int>(static_cast<uint32_t>(sum));
}

std::string Base64Encode(std::string_view text) { return EncryptUtils::Base64Encode(text); }

std::optional<std::string> Base64Decode(std::string_view base64) {
  std::string out;
  // On failure, anything already written to out is discarded, so a caller never sees a partial
  // result.
  if (!EncryptUtils::Base64Decode(base64, out)) return std::nullopt;
  return out;
}

}  // namespace ropefall::GameExtension
