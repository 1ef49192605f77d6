/*
 * Shows one short message at a time, using pooled items. Show clears the items on display, spawns
 * another, sets it up through chained setters and starts its sequence, whose end returns the item
 * to the pool. The shared list of enabled items is what Close walks through to find them.
 */
#include "ui/overlays/Toast.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"
#include "foundation/pool/QelPool.h"
#include "ui/views/ViewTweens.h"

namespace ropefall {

namespace {
std::vector<eng::Ref<ToastItem>>& Items() {
  static std::vector<eng::Ref<ToastItem>> items;
  static const bool registered = StaticRegistry::Register("ToastItem", [] { Items().clear(); });
  (void)registered;
  return items;
}
}  // namespace

const std::vector<eng::Ref<ToastItem>>& ToastItem::Instances() { return Items(); }

void ToastItem::OnEnable() { Items().emplace_back(this); }

void ToastItem::OnDisable() {
  // An item removed early must not go on moving and fading after it is disabled.
  _moveSeq.Kill(false);
  std::erase_if(Items(), [this](const eng::Ref<ToastItem>& i) { return !i || i.Get() == this; });
}

// Read when ShowToast builds the sequence, so it has to be set before that call.
ToastItem* ToastItem::SetTimeShow(float t) {
  _timeShow = t;
  return this;
}

// The height at which the toast rests, not where it starts: for 0 it enters from -100, stops at 0
// and leaves towards 50.
ToastItem* ToastItem::SetStartPosY(float pos) {
  _showPosY = pos;
  return this;
}

ToastItem* ToastItem::SetText(const std::string& str) {
  if (eng::Text* text = toastTxt.Get()) text->SetText(str);
  return this;
}

void ToastItem::ShowToast() {
  eng::RectTransform* rect = rectTrs.Get();
  GetTransform()->SetLocalPosition({0, 0, 0});
  if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, _showPosY - 100});
  // Made transparent before it is shown, so the text does not flash at full strength ahead of the
  // fade.
  if (eng::CanvasGroup* g = group.Get()) g->SetAlpha(0);
  GameExtension::Show(this);
  _moveSeq.Kill(false);
  eng::Ref<ToastItem> self = this;
  // A 1.3 s rest gives 1.8 s in all: 0.2 in, 1.3 still, 0.3 out. The last rise takes 0.25 s, so
  // the item stands still for the final 0.05 s of the fade.
  _moveSeq = eng::Tweens::Sequence()
                 .Append(ViewTweens::Fade(group.Get(), 1, 0.2f))
                 .Join(ViewTweens::AnchorAxis(rect, 1, _showPosY, 0.2f))
                 .AppendInterval(_timeShow)
                 .Append(ViewTweens::AnchorAxis(rect, 1, _showPosY + 50, 0.25f))
                 .Join(ViewTweens::Fade(group.Get(), 0, 0.3f))
                 .SetTarget(this)
                 .OnComplete([self] {
                   if (ToastItem* me = self.Get()) QelPool::DeSpawn(me->GetGameObject());
                 });
}

void ToastItem::Reflect(eng::TypeBuilder<ToastItem>& t) {
  t.Field("group", &ToastItem::group).Required();
  t.Field("toastTxt", &ToastItem::toastTxt).Required();
  t.Field("rectTrs", &ToastItem::rectTrs).Required();
}

void Toast::Close() {
  // Iterates over a copy, newest first, because each item erases itself from the shared list when
  // it is disabled.
  const std::vector<eng::Ref<ToastItem>> shown = Items();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (ToastItem* item = it->Get()) QelPool::DeSpawn(item->GetGameObject());
}

void Toast::Show(const std::string& str, float timeShow, float showPosY) {
  // Comes before the instance check, so the old toast goes even when no new one can be shown.
  Close();
  Toast* toast = Instance();
  if (!toast) return;
  ToastItem* item = QelPool::Spawn(toast->toastTemplate.Get(), toast->contentHolder.Get());
  if (!item) return;
  item->SetStartPosY(showPosY)->SetTimeShow(timeShow)->SetText(str)->ShowToast();
}

void Toast::Reflect(eng::TypeBuilder<Toast>& t) {
  t.Field("toastTemplate", &Toast::toastTemplate).Required();
  t.Field("contentHolder", &Toast::contentHolder).Required();
}

ENG_REGISTER_TYPE(ToastItem);
ENG_REGISTER_TYPE(Toast);

}  // namespace ropefall
