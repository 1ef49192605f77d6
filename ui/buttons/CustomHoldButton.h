#pragma once
// A press-and-hold button that repeats its click: a tap shorter than `timeCdCallClick2` clicks
// once on release; holding clicks first that long after the press and again every interval
// while held (game time), and the release then adds none. A button that is not interactable
// never clicks, and one that becomes interactable during a hold clicks from the next tick.

#include <string>
#include <vector>

#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/Image.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "ui/buttons/ClickEvent.h"

namespace ropefall {

class CustomHoldButton : public eng::Behaviour,
                         public eng::IPointerDownHandler,
                         public eng::IPointerUpHandler,
                         public eng::IPointerClickHandler {
 public:
  eng::Ref<eng::Image> btnIm;
  bool isUseSprite = false;
  std::vector<std::string> btnSprites;  // interactable, not
  bool isUseColor = false;
  std::vector<eng::Color> btnColors;  // interactable, not
  ClickEvent onClick;
  float timeCdCallClick2 = 0.25f;
  bool isInteractable = true;

  CustomHoldButton() = default;
  // A clone is not held.
  CustomHoldButton(const CustomHoldButton& other)
      : eng::Behaviour(other),
        btnIm(other.btnIm),
        isUseSprite(other.isUseSprite),
        btnSprites(other.btnSprites),
        isUseColor(other.isUseColor),
        btnColors(other.btnColors),
        onClick(other.onClick),
        timeCdCallClick2(other.timeCdCallClick2),
        isInteractable(other.isInteractable) {}

  ClickEvent& OnClick() { return onClick; }
  bool IsInteractable() const { return isInteractable; }
  // Stores it and shows it through the sprite or colour when those are in use.
  void SetIsInteractable(bool value);

  void OnEnable() override;
  void OnPointerDown(eng::PointerEventData& data) override;
  void OnPointerUp(eng::PointerEventData& data) override;
  void OnPointerClick(eng::PointerEventData& data) override;

  static void Reflect(eng::TypeBuilder<CustomHoldButton>& t);

 private:
  eng::Routine Hold();
  void StopHold();

  bool _isPointerDown = false;
  bool _isUpgraded = false;
  eng::RoutineHandle _holdCt;
};

}  // namespace ropefall
