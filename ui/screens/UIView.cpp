/*
 * Switches between full screens and keeps the history to go back through. Opening by class name
 * goes through PlainOpen, which asks the registry for the instance and switches to it in the
 * callback; OpenView switches to an instance that already exists. With a transition, the same
 * switch is handed to FlashPanelMediator to run under its cover. The functions share the state in
 * Statics, and OnOpen also writes the current screen there.
 */
#include "ui/screens/UIView.h"

#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/core/ObjectFinder.h"
#include "foundation/core/StaticRegistry.h"
#include "foundation/extension/GameExtension.h"
#include "ui/screens/FlashPanelMediator.h"
#include "ui/screens/ScreenData.h"
#include "ui/views/ViewRegistry.h"

namespace ropefall {

namespace {
struct ScreenStatics {
  std::shared_ptr<ScreenData> data;
  ViewRegistry registry{ViewKind::Screen};
  std::vector<eng::Ref<UIView>> history;
  eng::Ref<UIView> current;
};

ScreenStatics& Statics() {
  static ScreenStatics statics;
  // Registered once, on first use. The reset assigns a fresh ScreenStatics to the same object,
  // which empties catalogue, registry, history and current screen together.
  static const bool registered =
      StaticRegistry::Register("UIView", [] { Statics() = ScreenStatics(); });
  (void)registered;
  return statics;
}

// Null for a class without a screen factory or when the catalogue could not be loaded, so no load
// is started for an unknown name.
const ComponentOperation<UIView>* LoadOf(const std::string& typeName) {
  if (!ViewFactories::Find(ViewKind::Screen, typeName)) return nullptr;
  ScreenData* data = UIView::GetScreenData();
  return data ? data->GetScreenAsync(typeName) : nullptr;
}

// The plain open: the class's instance (made when needed) becomes the current screen.
void PlainOpen(const std::string& typeName, std::function<void(UIView*)> onComplete, bool remember,
               bool oneRequestPerLoad) {
  const ComponentOperation<UIView>* load = LoadOf(typeName);
  // The registry works on UIBaseView, so the operation's state is wrapped under that type; a
  // missing load is passed on as null instead of as an empty operation.
  const ComponentOperation<UIBaseView> asView(load ? load->State() : nullptr);
  Statics().registry.Request(
      typeName, load ? &asView : nullptr, ObjectFinder::GetObject(ObjectID::ScreenHolder),
      [typeName, remember, cb = std::move(onComplete)](UIBaseView* view) {
        auto* ins = dynamic_cast<UIView*>(view);
        if (!ins) return;
        // Checked here and not at the request, because the current screen can change while the
        // template loads.
        if (!UIView::IsLoaded(typeName)) {
          ScreenStatics& s = Statics();
          // The old screen is read and closed before Open, because OnOpen moves the current mark
          // to the new one.
          if (UIView* current = s.current.Get()) {
            if (remember) s.history.emplace_back(current);
            current->OnClose(nullptr);
          }
          ins->Open();
          s.current = ins;
        }
        if (cb) cb(ins);
      },
      oneRequestPerLoad);
}
}  // namespace

ScreenData* UIView::GetScreenData() {
  ScreenStatics& s = Statics();
  if (!s.data) {
    // A failed load leaves the pointer empty, so the next call tries again and logs again.
    s.data = eng::AssetDatabase::Get().Load<ScreenData>(ScreenData::kAssetId);
    if (!s.data)
      eng::Log::Error("UI", std::string("the screen catalogue ") + ScreenData::kAssetId +
                                " could not be loaded");
  }
  return s.data.get();
}

UIView* UIView::CurrentScreen() { return Statics().current.Get(); }

const std::vector<eng::Ref<UIView>>& UIView::HistoryView() { return Statics().history; }

const std::vector<std::pair<std::string, eng::Ref<UIBaseView>>>& UIView::Screens() {
  return Statics().registry.Views();
}

bool UIView::IsLoaded(const std::string& typeName) {
  UIView* current = CurrentScreen();
  return current && Statics().registry.NameOf(current) == typeName;
}

void UIView::OpenViewAsync(const std::string& typeName, std::function<void(UIView*)> onComplete,
                           bool remember, bool isUseTransition) {
  if (!isUseTransition) {
    PlainOpen(typeName, std::move(onComplete), remember, true);
    return;
  }
  FlashPanelMediator::OpenWithPredicate(
      [typeName] { return IsLoaded(typeName); },
      [typeName, remember, cb = std::move(onComplete)] { PlainOpen(typeName, cb, remember, true); },
      nullptr);
}

void UIView::OpenScreenByTypeAsync(const std::string& typeName, bool remember) {
  PlainOpen(typeName, nullptr, remember, false);
}

void UIView::PreloadAsyncView(const std::string& typeName) {
  if (ScreenData* data = GetScreenData()) data->GetScreenAsync(typeName);
}

void UIView::CloseView(const std::string& typeName) {
  if (UIView* view = GetView(typeName)) view->Close();
}

UIView* UIView::GetView(const std::string& typeName) {
  return dynamic_cast<UIView*>(Statics().registry.Registered(typeName));
}

// The entry is popped before opening, and the screen being left is not remembered: with the
// history [first, second] and third current, second opens and [first] remains. An entry whose
// screen is gone is used up without opening anything.
void UIView::ShowLast(bool isUseTransition) {
  auto& history = Statics().history;
  if (history.empty()) return;
  eng::Ref<UIView> last = history.back();
  history.pop_back();
  if (UIView* view = last.Get()) OpenView(view, false, isUseTransition);
}

void UIView::OpenPrevious() {
  auto& history = Statics().history;
  if (history.empty()) return;
  eng::Ref<UIView> last = history.back();
  history.pop_back();
  if (UIView* view = last.Get()) OpenView(view, false, false);
}

void UIView::OpenView(UIView* view, bool remember, bool isUseTransition) {
  if (!view) return;
  ScreenStatics& s = Statics();
  // References instead of raw pointers, so the transition's callback skips a screen destroyed in
  // the meantime.
  eng::Ref<UIView> target = view;
  eng::Ref<UIView> previous = s.current;
  if (UIView* current = previous.Get()) {
    if (remember) s.history.push_back(previous);
    if (isUseTransition) {
      // The instance exists already, so there is nothing to wait for and the predicate is always
      // true.
      FlashPanelMediator::OpenWithPredicate([] { return true; },
                                            [previous, target] {
                                              if (UIView* p = previous.Get()) p->OnClose(nullptr);
                                              if (UIView* t = target.Get()) t->Open();
                                            },
                                            nullptr);
    } else {
      current->OnClose(nullptr);
      view->Open();
    }
  } else if (isUseTransition) {
    FlashPanelMediator::OpenWithPredicate([] { return true; },
                                          [target] {
                                            if (UIView* t = target.Get()) t->Open();
                                          },
                                          nullptr);
  } else {
    view->Open();
  }
  // Set here for both paths: under a transition the target can count as current before the
  // callback has opened it.
  s.current = target;
}

void UIView::OnOpen() {
  GameExtension::Show(this);
  GetTransform()->SetAsLastSibling();
  UIBaseView::OnOpen();
  Statics().current = this;
}

void UIView::OnClose(std::function<void()> onComplete) {
  IAnimation* anim = Anim();
  if (!anim) return;
  anim->OnStop();
  // The callback is set before the reverse animation starts, so its end can't be missed. It holds
  // only a reference: for a screen destroyed meanwhile nothing is hidden and onComplete is not
  // called.
  eng::Ref<UIView> self = this;
  anim->SetReverseCompleteCallBack([self, onComplete = std::move(onComplete)] {
    UIView* me = self.Get();
    if (!me) return;
    me->LogClosed();
    if (me->GetGameObject()->ActiveSelf()) GameExtension::Hide(me);
    if (onComplete) onComplete();
  });
  anim->OnReverse();
}

void UIView::Reflect(eng::TypeBuilder<UIView>& t) { t.Base<UIBaseView>(); }

}  // namespace ropefall
