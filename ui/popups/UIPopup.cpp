/*
 * Opens, closes and tracks popups through one shared static state: the catalogue, the registry of
 * instances and the list of open popups. OpenViewAsync asks the registry for an instance, and
 * OpenPopupWithInstance then closes the popups its priority displaces before opening it. OnOpen
 * puts the popup on the open list, and it leaves only when the reverse animation started by
 * OnClose has ended.
 */
#include "ui/popups/UIPopup.h"

#include <algorithm>
#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/core/ObjectFinder.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"
#include "ui/popups/PopupData.h"
#include "ui/views/ViewFactories.h"
#include "ui/views/ViewRegistry.h"

namespace ropefall {

namespace {
struct PopupStatics {
  std::shared_ptr<PopupData> data;
  ViewRegistry registry{ViewKind::Popup};
  std::vector<eng::Ref<UIPopup>> active;
};

// The state is built on first use, and the same first call registers a reset that replaces all of
// it at once: catalogue, registry and open list.
PopupStatics& Statics() {
  static PopupStatics statics;
  static const bool registered =
      StaticRegistry::Register("UIPopup", [] { Statics() = PopupStatics(); });
  (void)registered;
  return statics;
}

UIPopup* Registered(const std::string& typeName) {
  return dynamic_cast<UIPopup*>(Statics().registry.Registered(typeName));
}
}  // namespace

PopupData* UIPopup::GetPopupData() {
  PopupStatics& s = Statics();
  // A failed load is not remembered, so the next call tries again and logs again.
  if (!s.data) {
    s.data = eng::AssetDatabase::Get().Load<PopupData>(PopupData::kAssetId);
    if (!s.data)
      eng::Log::Error(
          "UI", std::string("the popup catalogue ") + PopupData::kAssetId + " could not be loaded");
  }
  return s.data.get();
}

const std::vector<std::pair<std::string, eng::Ref<UIBaseView>>>& UIPopup::Popups() {
  return Statics().registry.Views();
}

const std::vector<eng::Ref<UIPopup>>& UIPopup::ActivePopups() { return Statics().active; }

bool UIPopup::IsPopupOn() {
  auto& active = Statics().active;
  // References to destroyed popups are dropped first, as they would otherwise count as open. A
  // popup still playing its closing animation does count.
  std::erase_if(active, [](const eng::Ref<UIPopup>& p) { return !p; });
  return !active.empty();
}

void UIPopup::CloseAllPopup() {
  const auto popups = Popups();  // a close may open another popup
  for (const auto& entry : popups)
    if (auto* popup = dynamic_cast<UIPopup*>(entry.second.Get())) popup->Close();
}

void UIPopup::OpenViewAsync(const std::string& typeName, std::function<void(UIPopup*)> onComplete) {
  // The catalogue is not loaded for a class without a factory; the registry then gets a null
  // operation.
  PopupData* data = ViewFactories::Find(ViewKind::Popup, typeName) ? GetPopupData() : nullptr;
  const ComponentOperation<UIPopup>* load = data ? data->GetPopupAsync(typeName) : nullptr;
  // Wraps the same load state under the base view type, which is what the registry works with; no
  // second load starts.
  const ComponentOperation<UIBaseView> asView(load ? load->State() : nullptr);
  Statics().registry.Request(typeName, load ? &asView : nullptr,
                             ObjectFinder::GetObject(ObjectID::PopupHolder),
                             [cb = std::move(onComplete)](UIBaseView* view) {
                               auto* ins = dynamic_cast<UIPopup*>(view);
                               if (!ins) return;
                               OpenPopupWithInstance(ins);
                               if (cb) cb(ins);
                             });
}

void UIPopup::CloseView(const std::string& typeName) {
  if (UIPopup* ins = Registered(typeName)) ins->Close();
}

UIPopup* UIPopup::GetView(const std::string& typeName) { return Registered(typeName); }

void UIPopup::OpenPopupWithInstance(UIPopup* ins) {
  const int p = ins->priority;
  const auto popups = Popups();
  for (const auto& entry : popups) {
    auto* q = dynamic_cast<UIPopup*>(entry.second.Get());
    // Opening at priority 10 closes open popups of 10 or 20 and leaves one of 5. Opening at 0
    // closes those of every positive priority.
    if (!q || q->priority < p || q == ins) continue;
    // The registry also holds hidden instances, hence the test for being active.
    if (q->GetGameObject()->ActiveInHierarchy() && q->priority != 0) q->Close();
  }
  ins->Open();
}

void UIPopup::OnOpen() {
  GameExtension::Show(this);
  GetTransform()->SetAsLastSibling();
  auto& active = Statics().active;
  // A popup reopened while it is still closing is already listed; it keeps its place and is not
  // added twice.
  if (std::find(active.begin(), active.end(), eng::Ref<UIPopup>(this)) == active.end())
    active.emplace_back(this);
  UIBaseView::OnOpen();
}

void UIPopup::OnClose(std::function<void()> onComplete) {
  IAnimation* anim = Anim();
  if (!anim) return;
  eng::Ref<UIPopup> self = this;
  // Set before the animation is reversed, so it is in place however soon the reverse ends.
  // `onComplete` runs while the popup is hidden but still listed, so IsPopupOn is still true
  // inside it.
  anim->SetReverseCompleteCallBack([self, onComplete = std::move(onComplete)] {
    UIPopup* me = self.Get();
    if (!me) return;
    me->LogClosed();
    GameExtension::Hide(me);
    if (onComplete) onComplete();
    me->RemoveFromActive();
  });
  anim->OnReverse();
}

void UIPopup::RemoveFromActive() {
  // Also clears out entries whose popup no longer exists.
  std::erase_if(Statics().active,
                [this](const eng::Ref<UIPopup>& p) { return !p || p.Get() == this; });
}

void UIPopup::Reflect(eng::TypeBuilder<UIPopup>& t) {
  t.Base<UIBaseView>();
  t.Field("priority", &UIPopup::priority);
}

}  // namespace ropefall
