#pragma once
// The lobby of the gameplay screen: the chapter card, the current hero's model, the chapter
// chests, the offer buttons (each while its pack is not bought) and the buttons that lead to
// the home features. Refreshed at every return to it, the end of each battle included.

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/SkeletonGraphic.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/buttons/CustomSelectButton.h"

namespace ropefall {

class WaitBattleZone : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> settingBtn;
  eng::Ref<eng::Button> personInfoBtn;
  eng::Ref<CustomSelectButton> chapterBtn;
  eng::Ref<eng::Button> heroPackBtn;
  eng::Ref<eng::Button> StarterPackBtn;
  eng::Ref<eng::Button> noAdsBtn;
  eng::Ref<eng::Button> BlessingBtn;
  eng::Ref<eng::Button> BattlePassBtn;
  eng::Ref<eng::Button> BossBattleBtn;
  eng::Ref<eng::SkeletonGraphic> modelHero;
  eng::Ref<eng::Text> chapterNumberTxt;
  eng::Ref<eng::Text> chapterNameTxt;
  eng::Ref<eng::Text> chapterDifficultyTxt;
  eng::Ref<eng::Image> imgIconMap;
  eng::Ref<eng::GameObject> completedObj;
  // The chapter chests' bar; unset until the chests exist, and then skipped.
  eng::Ref<eng::GameObject> chestProgress;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Redraws the card of the current chapter.
  void ShowChapter();

  static void Reflect(eng::TypeBuilder<WaitBattleZone>& t);

 private:
  void ShowOffers();
  void ShowHeroModel();
  void OnChangeChapter(int chapter);
  void OnSelectHero(int) { ShowHeroModel(); }
  void OnOfferFlag(bool) { ShowOffers(); }
};

// The profile button of the lobby: the chosen avatar and the player's name.
class PersonInfoBtn : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> currentAvt;
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Button> avtBtn;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<PersonInfoBtn>& t);

 private:
  void ShowAvatar(int = 0);
  void ShowName();
};

}  // namespace ropefall
