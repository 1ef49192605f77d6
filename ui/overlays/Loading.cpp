/*
 * Shows busy spinners from a pool and takes them away again. Opening fades out the spinners
 * already enabled, spawns another and fades it in; closing, or the spinner's own timer, starts a
 * fade-out whose end returns the item to the pool. A shared list, joined on enable and left on
 * disable, tells Open and Close which items to reach.
 */
#include "ui/overlays/Loading.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

namespace {
std::vector<eng::Ref<LoadingItem>>& Spinners() {
  static std::vector<eng::Ref<LoadingItem>> spinners;
  // The static flag registers the clearing function once, on the first call, however often the
  // list is asked for.
  static const bool registered =
      StaticRegistry::Register("LoadingItem", [] { Spinners().clear(); });
  (void)registered;
  return spinners;
}
}  // namespace

const std::vector<eng::Ref<LoadingItem>>& LoadingItem::Instances() { return Spinners(); }

void LoadingItem::OnEnable() { Spinners().emplace_back(this); }

void LoadingItem::OpenLoading(bool isAutoClose) {
  _isAutoClose = isAutoClose;
  GameExtension::Show(this);
  if (eng::CanvasGroup* g = group.Get()) g->SetAlpha(0);
  // Drops a fade-out still under way, whose end would send this item back to the pool while it is
  // open again.
  _fadeTween.Kill(false);
  _fadeTween = ViewTweens::Fade(group.Get(), 1, 0.2f);
  if (_timerCt) StopRoutine(_timerCt);
  _timerCt = _isAutoClose ? StartRoutine(AutoClose()) : eng::RoutineHandle();
}

eng::Routine LoadingItem::AutoClose() {
  co_await eng::WaitSeconds(timeAutoStop);
  // Forgets the timer that has just run out, so a later OpenLoading does not try to stop it.
  _timerCt = eng::RoutineHandle();
  RemoveLoading();
}

void LoadingItem::RemoveLoading() {
  _fadeTween.Kill(false);
  eng::Ref<LoadingItem> self = this;
  _fadeTween = ViewTweens::Fade(group.Get(), 0, 0.2f).OnComplete([self] {
    if (LoadingItem* me = self.Get()) QelPool::DeSpawn(me->GetGameObject());
  });
}

void LoadingItem::Update() {
  if (eng::RectTransform* r = rotateGo.Get()) {
    eng::Transform* t = r->GetTransform();
    // Scaled by the frame time to keep the speed independent of the frame rate: at 200 degrees a
    // second, a 0.02 s frame turns it 4 degrees.
    t->SetLocalRotation(t->LocalRotation() - rotateSpeed * eng::Time::DeltaTime());
  }
}

void LoadingItem::OnDisable() {
  StopAllRoutines();
  _timerCt = eng::RoutineHandle();
  _fadeTween.Kill(false);
  if (eng::RectTransform* r = rotateGo.Get()) r->GetTransform()->SetLocalRotation(0);
  std::erase_if(Spinners(),
                [this](const eng::Ref<LoadingItem>& i) { return !i || i.Get() == this; });
}

void LoadingItem::Reflect(eng::TypeBuilder<LoadingItem>& t) {
  t.Field("rotateGo", &LoadingItem::rotateGo);
  t.Field("group", &LoadingItem::group).Required();
  t.Field("rotateSpeed", &LoadingItem::rotateSpeed);
  t.Field("timeAutoStop", &LoadingItem::timeAutoStop);
}

void Loading::Open(bool isAutoClose) {
  // Copied before the spawn, so the new spinner is not faded with the old ones and an item leaving
  // the list cannot upset the loop.
  const auto earlier = Spinners();
  for (const auto& s : earlier)
    if (LoadingItem* item = s.Get()) item->RemoveLoading();
  Loading* loading = Instance();
  if (!loading) return;
  if (LoadingItem* item =
          QelPool::Spawn(loading->spinnerTemplate.Get(), loading->contentHolder.Get()))
    item->OpenLoading(isAutoClose);
}

void Loading::Close() {
  const auto shown = Spinners();
  for (const auto& s : shown)
    if (LoadingItem* item = s.Get()) item->RemoveLoading();
}

void Loading::Reflect(eng::TypeBuilder<Loading>& t) {
  t.Field("spinnerTemplate", &Loading::spinnerTemplate).Required();
  t.Field("contentHolder", &Loading::contentHolder).Required();
}

ENG_REGISTER_TYPE(LoadingItem);
ENG_REGISTER_TYPE(Loading);

}  // namespace ropefall
