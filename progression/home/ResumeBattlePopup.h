#pragma once
// Offered at start-up when a run was left in the middle of a chapter: the chapter, its look and
// the wave reached. Continue (once per popup) resumes the saved run in a campaign battle;
// cancel clears it.
//
//   UIPopup::OpenViewAsync<ResumeBattlePopup>([](ResumeBattlePopup* p) { p->Init(); });

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/popups/UIPopup.h"

namespace ropefall {

class SOCampaign;

class ResumeBattlePopup : public UIPopup {
 public:
  eng::Ref<eng::Text> chapterNumberTxt;
  eng::Ref<eng::Text> chapterNameTxt;
  eng::Ref<eng::Text> chapterDifficultyTxt;
  eng::Ref<eng::Image> IconMapImg;
  eng::Ref<eng::Text> inProgressWaveTxt;
  eng::Ref<eng::GameObject> groupBtn;
  eng::Ref<eng::Button> cannelBtn;
  eng::Ref<eng::Button> continueBtn;
  eng::AssetRef<SOCampaign> soCampaign;  // the chapters, for their wave counts
  bool isContinue = true;

  ResumeBattlePopup() = default;
  ResumeBattlePopup(const ResumeBattlePopup& other);

  void Init();
  int _currentChapter() const;
  void OnCancelBtn();
  void OnContinueBtn();

  void Start() override;

  static void Reflect(eng::TypeBuilder<ResumeBattlePopup>& t);
};

}  // namespace ropefall
