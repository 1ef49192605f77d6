#include "ui/popups/UIPopup.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/core/ObjectFinder.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"
#include "ui/popups/PopupData.h"
#include "ui/views/ViewFactories.h"

namespace ropefall {

namespace {
struct PopupStatics {
  std::shared_ptr<PopupData> data;
  std::vector<std::pair<std::string, eng::Ref<UIPopup>>> popups;
  std::vector<eng::Ref<UIPopup>> active;
  std::set<std::string> requestLoaded;  // classes whose first load is in flight (or was)
};

PopupStatics& Statics() {
  static PopupStatics statics;
  static const bool registered =
      StaticRegistry::Register("UIPopup", [] { Statics() = PopupStatics(); });
  (void)registered;
  return statics;
}

UIPopup* Registered(const std::string& typeName) {
  for (auto& [name, popup] : Statics().popups)
    if (name == typeName) return popup.Get();
  return nullptr;
}

// The registered instance, or a new one made from the loaded template and registered.
UIPopup* InstanceOf(const std::string& typeName, const ViewFactory& factory,
                    const ComponentOperation<UIPopup>& load) {
  if (UIPopup* ins = Registered(typeName)) return ins;
  UIPopup* templ = load.Result();
  if (!load.Succeeded() || !templ) {
    eng::Log::Error("UI", "popup " + typeName + ": its template could not be loaded (" +
                              (load.Error().empty() ? "no popup on it" : load.Error()) + ")");
    return nullptr;
  }
  auto* ins = dynamic_cast<UIPopup*>(
      factory.Make(*templ->GetGameObject(), ObjectFinder::GetObject(ObjectID::PopupHolder)));
  if (!ins) {
    eng::Log::Error("UI", "popup " + typeName + ": its template carries no " + typeName);
    return nullptr;
  }
  Statics().popups.emplace_back(typeName, ins);
  return ins;
}
}  // namespace

PopupData* UIPopup::GetPopupData() {
  PopupStatics& s = Statics();
  if (!s.data) {
    s.data = eng::AssetDatabase::Get().Load<PopupData>(PopupData::kAssetId);
    if (!s.data)
      eng::Log::Error(
          "UI", std::string("the popup catalogue ") + PopupData::kAssetId + " could not be loaded");
  }
  return s.data.get();
}

const std::vector<std::pair<std::string, eng::Ref<UIPopup>>>& UIPopup::Popups() {
  return Statics().popups;
}

const std::vector<eng::Ref<UIPopup>>& UIPopup::ActivePopups() { return Statics().active; }

bool UIPopup::IsPopupOn() {
  auto& active = Statics().active;
  std::erase_if(active, [](const eng::Ref<UIPopup>& p) { return !p; });
  return !active.empty();
}

void UIPopup::CloseAllPopup() {
  const auto popups = Statics().popups;  // a close may open another popup
  for (const auto& entry : popups)
    if (UIPopup* popup = entry.second.Get()) popup->Close();
}

void UIPopup::OpenViewAsync(const std::string& typeName, std::function<void(UIPopup*)> onComplete) {
  const ViewFactory* factory = ViewFactories::Find(ViewKind::Popup, typeName);
  if (!factory) {
    eng::Log::Warning("UI", "not built: " + typeName);
    return;
  }
  PopupData* data = GetPopupData();
  const ComponentOperation<UIPopup>* load = data ? data->GetPopupAsync(typeName) : nullptr;
  if (!load) {
    eng::Log::Error("UI", "popup " + typeName + " has no entry in the popup catalogue");
    return;
  }
  if (load->IsDone()) {
    UIPopup* ins = InstanceOf(typeName, *factory, *load);
    if (!ins) return;
    OpenPopupWithInstance(ins);
    if (onComplete) onComplete(ins);
    return;
  }
  // One request per class waits for the load; later ones made meanwhile are dropped.
  if (!Statics().requestLoaded.insert(typeName).second) return;
  load->OnCompleted(
      [typeName, factory, cb = std::move(onComplete)](const ComponentOperation<UIPopup>& done) {
        UIPopup* ins = InstanceOf(typeName, *factory, done);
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
  const auto popups = Statics().popups;
  for (const auto& entry : popups) {
    UIPopup* q = entry.second.Get();
    if (!q || q->priority < p || q == ins) continue;
    if (q->GetGameObject()->ActiveInHierarchy() && q->priority != 0) q->Close();
  }
  ins->Open();
}

void UIPopup::OnOpen() {
  GameExtension::Show(this);
  GetTransform()->SetAsLastSibling();
  auto& active = Statics().active;
  if (std::find(active.begin(), active.end(), eng::Ref<UIPopup>(this)) == active.end())
    active.emplace_back(this);
  UIBaseView::OnOpen();
}

void UIPopup::OnClose(std::function<void()> onComplete) {
  IAnimation* anim = Anim();
  if (!anim) return;
  eng::Ref<UIPopup> self = this;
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
  std::erase_if(Statics().active,
                [this](const eng::Ref<UIPopup>& p) { return !p || p.Get() == this; });
}

void UIPopup::Reflect(eng::TypeBuilder<UIPopup>& t) {
  t.Base<UIBaseView>();
  t.Field("priority", &UIPopup::priority);
}

}  // namespace ropefall
