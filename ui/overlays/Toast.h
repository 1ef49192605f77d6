#pragma once
// Short player messages: one at a time. A new one removes the one shown at once, rises 100
// units into place while fading in (0.2 s), rests, then rises 50 more while fading out (0.3 s)
// and goes back to the pool. Game time: a paused game holds it still.
//
//   Toast::Show("Not enough tickets.", 1.3f, 0);

#include <string>
#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

class ToastItem : public eng::Behaviour {
 public:
  eng::Ref<eng::CanvasGroup> group;
  eng::Ref<eng::Text> toastTxt;
  eng::Ref<eng::RectTransform> rectTrs;

  ToastItem() = default;
  // A clone is not showing.
  ToastItem(const ToastItem& other)
      : eng::Behaviour(other),
        group(other.group),
        toastTxt(other.toastTxt),
        rectTrs(other.rectTrs) {}

  // The enabled items, in the order they were enabled.
  static const std::vector<eng::Ref<ToastItem>>& Instances();

  ToastItem* SetTimeShow(float t);
  ToastItem* SetStartPosY(float pos);
  ToastItem* SetText(const std::string& str);
  void ShowToast();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<ToastItem>& t);

 private:
  eng::Sequence _moveSeq;
  float _showPosY = 0;
  float _timeShow = 1.3f;
};

class Toast : public SceneObjectSingleton<Toast> {
 public:
  eng::Ref<ToastItem> toastTemplate;
  eng::Ref<eng::Transform> contentHolder;

  static void Show(const std::string& str, float timeShow, float showPosY);
  // Removes every shown toast at once.
  static void Close();

  static void Reflect(eng::TypeBuilder<Toast>& t);
};

}  // namespace ropefall
