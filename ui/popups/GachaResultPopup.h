#pragma once
// The shared reward popup. The granting code grants first, then opens it and hands it what to
// show; the popup reveals one cell every `timeBwSpawn` seconds, refuses to close until the
// reveal is over, and when closed sends each currency cell's icons flying to its counter (the
// counters, which hold the granted increase back, step it up as they land).
//
//   UIPopup::OpenViewAsync<GachaResultPopup>([views](GachaResultPopup* p) { p->ShowViews(views);
//   });

#include <memory>
#include <string>
#include <vector>

#include "data/rewards/GachaItemViewInfo.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

enum class PlayerCurrencyType : int;

// One cell: the reward's text, and its icon (the reward kind's table icon when it has none).
class GachaItemView : public eng::Behaviour {
 public:
  static constexpr const char* kRevealClip = "GachaResultSlot_lv0";

  eng::Ref<eng::Text> descriptTxt;
  eng::Ref<eng::Image> iconImg;
  eng::Ref<eng::ClipAnimation> anim;

  virtual void Init(const GachaItemViewInfo& item, bool isOnly);

  static void Reflect(eng::TypeBuilder<GachaItemView>& t);
};

// An equipment cell: the rarity background, and alone the coloured rarity over the name with
// the set below; among others the name only.
class GachaEquipItemView : public GachaItemView {
 public:
  eng::Ref<eng::Image> bgImg;
  eng::Ref<eng::Text> titleTxt;

  void Init(const GachaItemViewInfo& item, bool isOnly) override;

  static void Reflect(eng::TypeBuilder<GachaEquipItemView>& t);
};

class GachaResultPopup : public UIPopup {
 public:
  eng::Ref<eng::Transform> content;
  eng::Ref<GachaItemView> gachaItemView;
  eng::Ref<GachaItemView> gachaEquipItemView;
  eng::Ref<eng::Button> closeBtn;
  float timeBwSpawn = 0.2f;

  GachaResultPopup() = default;
  // A clone shows nothing yet.
  GachaResultPopup(const GachaResultPopup& other)
      : UIPopup(other),
        content(other.content),
        gachaItemView(other.gachaItemView),
        gachaEquipItemView(other.gachaEquipItemView),
        closeBtn(other.closeBtn),
        timeBwSpawn(other.timeBwSpawn) {}

  // The kind a currency reward is shown as: each currency its own, experience as experience.
  static GachaType MapCurrencyToGacha(PlayerCurrencyType type);

  // An empty item or list does nothing; otherwise the reveal starts over with it.
  void ShowViews(std::shared_ptr<GachaItemViewInfo> item);
  void ShowViews(std::vector<std::shared_ptr<GachaItemViewInfo>> items);

  bool IsCompleteShowGacha() const { return _isCompleteShowGacha; }
  const std::vector<eng::Ref<eng::GameObject>>& Cells() const { return lstGachaView; }
  // The close button's action: ignored during the reveal.
  void OnCloseBtn();

  void Start() override;

  static void Reflect(eng::TypeBuilder<GachaResultPopup>& t);

 private:
  eng::Routine Reveal();

  bool _isCompleteShowGacha = true;
  std::vector<std::shared_ptr<GachaItemViewInfo>> lstGacha;
  std::vector<eng::Ref<eng::GameObject>> lstGachaView;
  eng::RoutineHandle _reveal;
};

}  // namespace ropefall
