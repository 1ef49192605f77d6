#pragma once
// The profile level reached: old level, arrow, new level, after a one-second fill of its bar.
// It cannot be closed before the fill ends; closed outside a battle it sends one icon to the
// stat-upgrade tab and offers the upgrade tutorial.
//
//   UIPopup::OpenViewAsync<LevelupPopup>([level](LevelupPopup* p) { p->Init(level); });

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

class LevelupPopup : public UIPopup {
 public:
  static constexpr float kFillTime = 1;

  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::Text> levelupTxt;
  eng::Ref<eng::Slider> levelupSlider;
  eng::Ref<eng::Image> iconImg;
  bool canClose = false;

  LevelupPopup() = default;
  LevelupPopup(const LevelupPopup& other)
      : UIPopup(other),
        closeBtn(other.closeBtn),
        levelupTxt(other.levelupTxt),
        levelupSlider(other.levelupSlider),
        iconImg(other.iconImg) {}

  // `levelUp` counts from 0: the text reads levelUp, arrow, then levelUp + 1 once filled.
  void Init(int levelUp);
  static std::string LevelText(int from, int to);
  void OnCloseBtn();

  void Start() override;

  static void Reflect(eng::TypeBuilder<LevelupPopup>& t);

 private:
  eng::Tween _fill;
};

}  // namespace ropefall
