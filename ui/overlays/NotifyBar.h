#pragma once
// A queue of notification bars (icon and text) that slide in from the right one after the other:
// each enters at Y -150 as soon as the one before has slid in, the one before moves up to Y 60,
// and one pushed up a second time leaves at once, so at most two show. A bar rests `showTime`
// (1.5 s) after its entry bounce, then fades out. Nothing in the game sends one yet.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "foundation/core/SceneObjectSingleton.h"

namespace ropefall {

struct NotifyInfo {
  std::string icon;  // a sprite id
  std::string description;
  std::function<void()> clickCallBack;  // not used
};

class NotifyBarItem : public eng::Behaviour {
 public:
  eng::Ref<eng::CanvasGroup> cv;
  eng::Ref<eng::Text> txtDes;
  eng::Ref<eng::Image> ic;
  eng::Ref<eng::RectTransform> content;

  NotifyBarItem() = default;
  // A clone is not showing.
  NotifyBarItem(const NotifyBarItem& other)
      : eng::Behaviour(other),
        cv(other.cv),
        txtDes(other.txtDes),
        ic(other.ic),
        content(other.content) {}

  bool IsCompleteMoveShow() const { return _isCompleteMoveShow; }
  bool CompleteShow() const { return _completeShow; }
  float LastPosY() const { return _lastPosY; }

  // Off screen, opaque, unscaled and shown, ready to slide in.
  NotifyBarItem* OnSpawn();
  NotifyBarItem* SetTimeShow(float delay);
  void SetNotify(const NotifyInfo& info);
  // The entry animation.
  NotifyBarItem* ShowNotify();
  void MoveUp();

  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<NotifyBarItem>& t);

 private:
  void Gone();

  float _timeDelay = 1.5f;
  int _countMoveUp = 0;
  float _lastPosY = -150;
  bool _isCompleteMoveShow = false;
  bool _completeShow = false;
  eng::Sequence _sequence;
};

class NotifyBar : public SceneObjectSingleton<NotifyBar> {
 public:
  eng::Ref<NotifyBarItem> notifyTemplate;
  eng::Ref<eng::Transform> parentNotify;
  float showTime = 1.5f;

  NotifyBar() = default;
  // A clone has nothing queued.
  NotifyBar(const NotifyBar& other)
      : SceneObjectSingleton(other),
        notifyTemplate(other.notifyTemplate),
        parentNotify(other.parentNotify),
        showTime(other.showTime) {}

  static void ShowNotify(const NotifyInfo& info);
  // The same without filling the bar.
  static void ShowNotify();
  void RemoveNotify(NotifyBarItem* item);

  const std::vector<eng::Ref<NotifyBarItem>>& Shown() const { return _lsLastNotify; }

  static void Reflect(eng::TypeBuilder<NotifyBar>& t);

 private:
  void Enqueue(const NotifyInfo* info);
  void DequeueNotify();
  eng::Routine Dequeue();

  std::deque<eng::Ref<NotifyBarItem>> _queueShow;
  std::vector<eng::Ref<NotifyBarItem>> _lsLastNotify;
  bool _canShowNext = true;
};

}  // namespace ropefall
