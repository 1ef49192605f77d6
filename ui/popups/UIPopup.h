#pragma once
// Base of every popup. A popup is never placed in a scene by hand: the first request for its
// class loads the class's template from the catalogue (PopupData), makes one instance under the
// popup holder and keeps it registered for the run; later requests reuse it.
//
//   UIPopup::OpenViewAsync<GachaResultPopup>([rewards](GachaResultPopup* p) {
//   p->ShowViews(rewards); });
//
// The callback runs once the popup is shown and its opening animation started (in the same
// frame when its template is loaded, else when the load completes); an empty one is skipped.
// A second request while the class's template is still loading is dropped: its callback never
// runs. A class with no factory yet logs "not built"; one without a catalogue entry, or whose
// template fails to load or lacks the class's component, logs an error; none calls back.
//
// Priority rule: opening a popup of priority p closes every other open popup (still closing
// counts as open) of priority p or more, except those of priority 0, and puts it on top;
// popups of a lower positive priority stay open under it. Priority 0 is never closed by the
// rule. Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "ui/views/UIBaseView.h"

namespace ropefall {

class PopupData;

class UIPopup : public UIBaseView {
 public:
  int priority = 10;  // PopupData::DEFAULT_PRIORITY

  // The catalogue, loaded from "Data/PopupData" on first use (and again if it went away).
  static PopupData* GetPopupData();
  // Every instance made, in the order made, by class name. Never shrinks.
  static const std::vector<std::pair<std::string, eng::Ref<UIBaseView>>>& Popups();
  // The open popups (closing ones included) in the order they opened.
  static const std::vector<eng::Ref<UIPopup>>& ActivePopups();
  static bool IsPopupOn();
  // Closes every registered popup, open or hidden, in registry order.
  static void CloseAllPopup();

  // By class name, for classes the caller does not know (or that are still to be built).
  static void OpenViewAsync(const std::string& typeName, std::function<void(UIPopup*)> onComplete);
  static void CloseView(const std::string& typeName);
  static UIPopup* GetView(const std::string& typeName);

  template <class T>
  static void OpenViewAsync(std::function<void(T*)> onComplete = {}) {
    OpenViewAsync(eng::TypeName<T>(), onComplete ? std::function<void(UIPopup*)>(
                                                       [cb = std::move(onComplete)](UIPopup* p) {
                                                         if (T* t = dynamic_cast<T*>(p)) cb(t);
                                                       })
                                                 : std::function<void(UIPopup*)>());
  }
  template <class T>
  static void CloseView() {
    CloseView(eng::TypeName<T>());
  }
  template <class T>
  static T* GetView() {
    return dynamic_cast<T*>(GetView(eng::TypeName<T>()));
  }

  // Shown, moved above the other popups, listed as open, then the opening animation.
  void OnOpen() override;
  // The closing animation (not stopped first); when it ends: "Close View: <name>", hidden,
  // `onComplete` run, no longer listed as open.
  void OnClose(std::function<void()> onComplete) override;

  static void Reflect(eng::TypeBuilder<UIPopup>& t);

 protected:
  UIPopup() = default;
  UIPopup(const UIPopup& other) : UIBaseView(other), priority(other.priority) {}

 private:
  static void OpenPopupWithInstance(UIPopup* ins);
  void RemoveFromActive();
};

}  // namespace ropefall
