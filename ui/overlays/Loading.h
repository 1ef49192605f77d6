#pragma once
// The busy spinner: opening one fades every earlier one out and fades the new one in (0.2 s);
// it turns 200 degrees a second (game time) and, opened with auto close, fades out by itself
// 5 s later. Nothing in the game opens it yet.

#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

class LoadingItem : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> rotateGo;
  eng::Ref<eng::CanvasGroup> group;
  float rotateSpeed = 200;
  float timeAutoStop = 5;

  LoadingItem() = default;
  // A clone is not spinning.
  LoadingItem(const LoadingItem& other)
      : eng::Behaviour(other),
        rotateGo(other.rotateGo),
        group(other.group),
        rotateSpeed(other.rotateSpeed),
        timeAutoStop(other.timeAutoStop) {}

  static const std::vector<eng::Ref<LoadingItem>>& Instances();

  void OpenLoading(bool isAutoClose);
  // Fades out over 0.2 s, then goes back to the pool.
  void RemoveLoading();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<LoadingItem>& t);

 private:
  eng::Routine AutoClose();

  eng::RoutineHandle _timerCt;
  eng::Tween _fadeTween;
  bool _isAutoClose = false;
};

class Loading : public SceneObjectSingleton<Loading> {
 public:
  eng::Ref<LoadingItem> spinnerTemplate;
  eng::Ref<eng::Transform> contentHolder;

  static void Open(bool isAutoClose);
  static void Close();

  static void Reflect(eng::TypeBuilder<Loading>& t);
};

}  // namespace ropefall
