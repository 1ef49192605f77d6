/*
 * Queues notification bars and slides them in one at a time. Each message spawns a bar that waits
 * in _queueShow; the Dequeue routine starts it, waits for its slide to end, then turns to the
 * next. _canShowNext keeps a second routine from starting meanwhile. Bars on show are held in
 * _lsLastNotify, get pushed up by each newcomer, and take themselves off that list before
 * returning to the pool.
 */
#include "ui/overlays/NotifyBar.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

// A pooled bar comes back faded out and marked as finished, so alpha, flags and scale are all
// restored here.
NotifyBarItem* NotifyBarItem::OnSpawn() {
  if (eng::CanvasGroup* g = cv.Get()) g->SetAlpha(1);
  _isCompleteMoveShow = false;
  _completeShow = false;
  GetTransform()->SetLocalScale({1, 1, 1});
  // The bar is active while it waits in the queue; the far X keeps it out of view until ShowNotify
  // places it.
  if (eng::RectTransform* rect = content.Get()) rect->SetAnchoredPosition({10000, _lastPosY});
  GameExtension::Show(this);
  return this;
}

// Must be called before ShowNotify, which fixes the delay into its sequence.
NotifyBarItem* NotifyBarItem::SetTimeShow(float delay) {
  _timeDelay = delay;
  return this;
}

void NotifyBarItem::SetNotify(const NotifyInfo& info) {
  if (eng::Text* text = txtDes.Get()) text->SetText(info.description);
  if (eng::Image* image = ic.Get()) {
    image->SetSprite(info.icon);
    // Comes after the sprite is set, as the size is taken from it.
    image->SetNativeSize();
  }
}

// With a 1.5 s delay a bar lasts 2.5 s: 0.3 sliding in, 0.4 bouncing, 1.5 resting and 0.3 fading.
NotifyBarItem* NotifyBarItem::ShowNotify() {
  _sequence.Kill(false);
  _lastPosY = -150;
  _countMoveUp = 0;
  eng::Transform* t = GetTransform();
  t->SetLocalScale({1, 1, 1});
  eng::RectTransform* rect = content.Get();
  if (rect) rect->SetAnchoredPosition({900, -150});
  eng::Ref<NotifyBarItem> self = this;
  _sequence = eng::Tweens::Sequence()
                  .Append(ViewTweens::AnchorAxis(rect, 0, 0, 0.3f))
                  .AppendCallback([self] {
                    // Set at the end of the slide, before the bounce: it lets Dequeue go on to the
                    // next bar and lets MoveUp act on this one.
                    if (NotifyBarItem* me = self.Get()) me->_isCompleteMoveShow = true;
                  })
                  .Append(eng::Tweens::Scale(t, 1.2f, 0.2f))
                  .Append(eng::Tweens::Scale(t, 1.f, 0.2f))
                  .AppendInterval(_timeDelay)
                  .Append(ViewTweens::Fade(cv.Get(), 0, 0.3f))
                  .SetTarget(this)
                  .OnComplete([self] {
                    if (NotifyBarItem* me = self.Get()) me->Gone();
                  });
  return this;
}

// The first push lifts the bar from -150 to 60, the second towards 270 while it fades. Bars still
// sliding in or already finished are left alone.
void NotifyBarItem::MoveUp() {
  if (!_isCompleteMoveShow || _completeShow) return;
  _lastPosY += 210;
  ++_countMoveUp;
  eng::RectTransform* rect = content.Get();
  if (_countMoveUp == 1) {
    // Runs beside _sequence, which moves X, scale and alpha, so the bounce, rest and fade carry on
    // undisturbed.
    ViewTweens::AnchorAxis(rect, 1, _lastPosY, 0.2f);
    return;
  }
  // The old sequence would go on to fade the bar and call Gone a second time.
  _sequence.Kill(false);
  eng::Ref<NotifyBarItem> self = this;
  _sequence = eng::Tweens::Sequence()
                  .Append(ViewTweens::AnchorAxis(rect, 1, _lastPosY, 0.2f))
                  .Join(ViewTweens::Fade(cv.Get(), 0, 0.1f))
                  .SetTarget(this)
                  .OnComplete([self] {
                    if (NotifyBarItem* me = self.Get()) me->Gone();
                  });
}

void NotifyBarItem::Gone() {
  _completeShow = true;
  if (NotifyBar* bar = NotifyBar::CachedInstance()) bar->RemoveNotify(this);
  QelPool::DeSpawn(GetGameObject());
}

void NotifyBarItem::OnDisable() { _sequence.Kill(false); }

void NotifyBarItem::Reflect(eng::TypeBuilder<NotifyBarItem>& t) {
  t.Field("cv", &NotifyBarItem::cv).Required();
  t.Field("txtDes", &NotifyBarItem::txtDes);
  t.Field("ic", &NotifyBarItem::ic);
  t.Field("content", &NotifyBarItem::content).Required();
}

void NotifyBar::ShowNotify(const NotifyInfo& info) {
  if (NotifyBar* bar = Instance()) bar->Enqueue(&info);
}

void NotifyBar::ShowNotify() {
  if (NotifyBar* bar = Instance()) bar->Enqueue(nullptr);
}

// `info` is read during this call and not kept, so a temporary is fine. A null one leaves the
// bar's text and icon as they are.
void NotifyBar::Enqueue(const NotifyInfo* info) {
  NotifyBarItem* item = QelPool::Spawn(notifyTemplate.Get(), parentNotify.Get());
  if (!item) return;
  item->OnSpawn()->SetTimeShow(showTime);
  if (info) item->SetNotify(*info);
  _queueShow.emplace_back(item);
  DequeueNotify();
}

void NotifyBar::RemoveNotify(NotifyBarItem* item) {
  std::erase_if(_lsLastNotify,
                [item](const eng::Ref<NotifyBarItem>& i) { return !i || i.Get() == item; });
}

void NotifyBar::DequeueNotify() {
  if (!_canShowNext || _queueShow.empty()) return;
  // Works on a copy because a bar that finishes removes itself from the list.
  const auto shown = _lsLastNotify;
  for (const auto& item : shown)
    if (NotifyBarItem* i = item.Get()) i->MoveUp();
  StartRoutine(Dequeue());
}

eng::Routine NotifyBar::Dequeue() {
  _canShowNext = false;
  eng::Ref<NotifyBarItem> next;
  // Skips queued bars that have been destroyed in the meantime.
  while (!next && !_queueShow.empty()) {
    next = _queueShow.front();
    _queueShow.pop_front();
  }
  if (NotifyBarItem* item = next.Get()) {
    item->ShowNotify();
    _lsLastNotify.push_back(next);
    auto slidIn = [next] { return !next || next->IsCompleteMoveShow(); };
    co_await eng::WaitUntil(slidIn);
  }
  _canShowNext = true;
  // Starts the next queued bar, if there is one, so a burst of messages drains without further
  // calls.
  DequeueNotify();
}

void NotifyBar::Reflect(eng::TypeBuilder<NotifyBar>& t) {
  t.Field("notifyTemplate", &NotifyBar::notifyTemplate).Required();
  t.Field("parentNotify", &NotifyBar::parentNotify).Required();
  t.Field("showTime", &NotifyBar::showTime);
}

ENG_REGISTER_TYPE(NotifyBarItem);
ENG_REGISTER_TYPE(NotifyBar);

}  // namespace ropefall
