#pragma once
// Full-screen views of the view framework: exactly one is current at a time, with a history to
// go back through and an optional cover-and-reveal transition (FlashPanelMediator). Screens are
// made like popups, once per class from the screen catalogue (ScreenData) by the registry of
// class names, under the screen holder.
//
//   UIView::OpenViewAsync<UITest2Screen>({}, /*remember*/ true, /*isUseTransition*/ true);
//   UIView::OpenPrevious();
//
// Opening the class that is already current changes nothing (a plain open still calls back).
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "ui/views/UIBaseView.h"

namespace ropefall {

class ScreenData;

class UIView : public UIBaseView {
 public:
  // The catalogue, loaded from "Data/ScreenData" on first use.
  static ScreenData* GetScreenData();
  static UIView* CurrentScreen();
  // The screens to go back to, the last one on top.
  static const std::vector<eng::Ref<UIView>>& HistoryView();
  // Every screen made, in the order made, by class name.
  static const std::vector<std::pair<std::string, eng::Ref<UIBaseView>>>& Screens();

  // By class name. A plain open, or with `isUseTransition` one under the flash transition whose
  // reveal waits until the class is current.
  static void OpenViewAsync(const std::string& typeName, std::function<void(UIView*)> onComplete,
                            bool remember, bool isUseTransition);
  // A plain open of a class given at run time, without callback; it keeps no request flag.
  static void OpenScreenByTypeAsync(const std::string& typeName, bool remember);
  // Starts loading the class's template and keeps the load; nothing is made or opened.
  static void PreloadAsyncView(const std::string& typeName);
  static void CloseView(const std::string& typeName);
  static UIView* GetView(const std::string& typeName);
  // The current screen is of that class.
  static bool IsLoaded(const std::string& typeName);

  template <class T>
  static void OpenViewAsync(std::function<void(T*)> onComplete, bool remember,
                            bool isUseTransition) {
    OpenViewAsync(eng::TypeName<T>(),
                  onComplete
                      ? std::function<void(UIView*)>([cb = std::move(onComplete)](UIView* v) {
                          if (T* t = dynamic_cast<T*>(v)) cb(t);
                        })
                      : std::function<void(UIView*)>(),
                  remember, isUseTransition);
  }
  template <class T>
  static void CloseView() {
    CloseView(eng::TypeName<T>());
  }
  template <class T>
  static T* GetView() {
    return dynamic_cast<T*>(GetView(eng::TypeName<T>()));
  }
  template <class T>
  static void PreloadView() {
    PreloadAsyncView(eng::TypeName<T>());
  }
  template <class T>
  static bool IsLoaded() {
    return IsLoaded(eng::TypeName<T>());
  }

  // Going back: the top of the history is opened without remembering (and without transition
  // for OpenPrevious); nothing with an empty history.
  void ShowLast(bool isUseTransition);
  static void OpenPrevious();
  // Opens `view` as the current screen, closing the one that is current.
  static void OpenView(UIView* view, bool remember, bool isUseTransition);

  // Shown, moved to the front, the opening animation, and current.
  void OnOpen() override;
  // Stops, then the closing animation; when it ends: "Close View: <name>", hidden, `onComplete`.
  void OnClose(std::function<void()> onComplete) override;

  static void Reflect(eng::TypeBuilder<UIView>& t);

 protected:
  UIView() = default;
  UIView(const UIView& other) : UIBaseView(other) {}
};

}  // namespace ropefall
