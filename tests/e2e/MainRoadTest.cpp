// The main road headless, played by a bot as a person plays it: from the loading scene a new
// player is led to the fight button, the first battle talks and shows how to cut a rope, the
// bot cuts the ropes of every puzzle with real drags, answers every spell choice and the result
// popup by their buttons, and wins chapter 1; back home the level-up popup waits for the last
// experience icon. The win's rewards are read back by a new process, and every analytics event
// of the run is in the JSON lines file, in the order sent. A wait of the turn loop longer than
// the watchdog allows fails the run.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/front/BattleController.h"
#include "battle/modes/BaseBattleMode.h"
#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerModel.h"
#include "data/profile/PlayerPersonal.h"
#include "data/profile/SOPersonalData.h"
#include "data/statsheet/TotalStatInfo.h"
#include "data/types/GameEnums.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "progression/chests/ChestShopData.h"
#include "progression/chests/PlayerChestShopInfo.h"
#include "progression/focus/FocusItem.h"
#include "progression/home/LevelupPopup.h"
#include "progression/result/WinLosePopup.h"
#include "progression/result/WinLoseRewards.h"
#include "progression/tutorial/TutorialBeginGameData.h"
#include "progression/tutorial/TutorialBeginTheGame.h"
#include "progression/tutorial/TutorialController.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "sdk/core/SandboxFolders.h"
#include "services/analytics/AnalyticsService.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/PopupBot.h"
#include "tests/support/RopeCutter.h"
#include "tests/support/ShellRun.h"
#include "ui/popups/UIPopup.h"

namespace e2e {
namespace {

using ropefall::BattleController;
using ropefall::BattleState;
using ropefall::LocalStorageUtils;

constexpr const char* kFight = "UI/Pager/Content/GamePlayScreen/WaitBattleZone/Fight";
constexpr const char* kReloadDir = "ROPEFALL_MAIN_ROAD_DATA";
// What the run saved, as SavedRoad() tells it.
constexpr const char* kReloadExpected = "ROPEFALL_MAIN_ROAD_SAVED";
constexpr double kWatchdogSeconds = 30;

// The events of the JSON lines file as name and parameters, one per line.
std::vector<sdk::AnalyticsEvent> EventsInFile(const std::filesystem::path& file) {
  std::vector<sdk::AnalyticsEvent> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.contains("event")) {
      ADD_FAILURE() << "not an event line: " << line;
      continue;
    }
    sdk::AnalyticsEvent e{j["event"].get<std::string>(), {}};
    if (j.contains("params"))
      for (const auto& [key, value] : j["params"].items())
        e.parameters.push_back(sdk::AnalyticsParameter::Text(
            key, value.is_string() ? value.get<std::string>() : value.dump()));
    events.push_back(std::move(e));
  }
  return events;
}

// The campaign, the gold, the profile's level and experience and the chest keys, in one line
// that two processes can compare.
std::string SavedRoad(const ropefall::PlayerPersonal& profile,
                      const ropefall::PlayerChestShopInfo& chests) {
  const ropefall::PlayerCampaignInfo& campaign = ropefall::PlayerModel::PlayerCampaignInfo();
  return "chapter " + std::to_string(campaign.playerCurrentLevelCampaign) + " furthest " +
         std::to_string(campaign.playerMaxLevelCampaign) + " gold " +
         LocalStorageUtils::FormatFloat(ropefall::PlayerModel::PlayerGold().Value()) + " level " +
         std::to_string(profile.currentLevel) + " exp " +
         LocalStorageUtils::FormatFloat(profile.currentExp) + " keys " +
         std::to_string(chests.currentSilverKey) + " silver " +
         std::to_string(chests.currentGoldenKey) + " golden";
}

float SheetGold() {
  const auto& sheet = ropefall::TotalStatInfo::statHero();
  auto it = sheet.find(ropefall::CharacterStatType::Gold);
  return it == sheet.end() ? 0 : it->second.initValue;
}

template <class T>
T* Shown() {
  T* popup = ropefall::UIPopup::GetView<T>();
  return popup && popup->GetGameObject()->ActiveInHierarchy() ? popup : nullptr;
}

std::string Describe(const sdk::AnalyticsEvent& e) {
  std::string s = e.name;
  for (const sdk::AnalyticsParameter& p : e.parameters)
    s += " " + p.name + "=" +
         (p.kind == sdk::AnalyticsParameter::Kind::Text   ? p.text
          : p.kind == sdk::AnalyticsParameter::Kind::Long ? std::to_string(p.longValue)
                                                          : std::to_string(p.doubleValue));
  return s;
}

class MainRoadTest : public ::testing::Test {
 protected:
  MainRoadTest() {
    h.GetEngine().SetStore(eng::OpenPreferenceStore(run.Data().Path()));
    sdk::SandboxFolders::SetUserDataFolder(run.Data().Path());
  }

  // Steps one frame, cutting the ropes of a puzzle that waits for it; false when the turn loop
  // has waited for one report longer than the watchdog allows.
  bool PlayFrame() {
    h.Step();
    if (!result) result = Shown<ropefall::WinLosePopup>();
    if (levelupAfterExpIcons < 0 && Shown<ropefall::LevelupPopup>())
      levelupAfterExpIcons = static_cast<int>(ExpIconsEnded());
    if (BattleController::CurrentBattleState() == BattleState::Puzzle &&
        cutInPuzzle != puzzles.Count()) {
      cutInPuzzle = puzzles.Count();
      CutLikeAPerson();
    }
    BattleController* battle = BattleController::Instance();
    ropefall::BaseBattleMode* mode = battle ? battle->CurrentBaseMode() : nullptr;
    if (!mode) return true;
    const auto wait = mode->Loop().CurrentWait();
    if (wait.active && eng::Time::TimeSinceStart() - wait.since > kWatchdogSeconds) {
      ADD_FAILURE() << "watchdog: " << wait.unit << " waited " << kWatchdogSeconds << " s for its "
                    << (wait.attacked ? "next turn" : "attack");
      return false;
    }
    return true;
  }

  // The first puzzle's hand shows where to swipe: the bot drags through it, down across the
  // rope; later puzzles get one swipe through every rope.
  void CutLikeAPerson() {
    ropefall::GamePuzzleController* puzzle = ropefall::GamePuzzleController::Existing();
    eng::Camera* camera = puzzle ? puzzle->Camera() : nullptr;
    ASSERT_NE(camera, nullptr);
    h.StepSeconds(0.5);  // a person looks first
    for (eng::ClipAnimation* hand : eng::FindObjectsOfType<eng::ClipAnimation>())
      if (hand->IsPlaying("TutorialHandSwipe")) {
        ++handsFollowed;
        const eng::Vec3 at = hand->GetTransform()->Position();
        const eng::Vec3 top = camera->WorldToScreenPoint({at.x, at.y + 0.8f, 0});
        const eng::Vec3 bottom = camera->WorldToScreenPoint({at.x, at.y - 0.8f, 0});
        cutter.Swipe({top.x, top.y}, {bottom.x, bottom.y}, 6);
        if (ropefall::TutorialBeginTheGame::RopeStepDone()) return;
      }
    cutter.CutEveryRope(*camera, ropefall::GamePuzzleController::CurrentMapPuzzleInfo());
  }

  test::Harness h;
  test::ShellRun run{h};
  test::RopeCutter cutter{h.GetEngine().GetInput(), [this] { h.Step(); }};
  test::Heard<> puzzles{ropefall::GameSignal::Puzzle().OnBeginPuzzle};
  test::Heard<> battleEnded{ropefall::GameSignal::Battle().OnEndBattle};
  test::Heard<> spellsDone{ropefall::GameSignal::Battle().SpellsDone};
  test::Heard<int> levelUps{ropefall::GameSignal::UI().OnLevelUp};
  test::Heard<ropefall::PlayerCurrencyType> iconsEnded{
      ropefall::GameSignal::Currency().OnEndUpdateView};
  size_t ExpIconsEnded() const {
    size_t n = 0;
    for (const auto& [type] : iconsEnded.calls) n += type == ropefall::PlayerCurrencyType::Exp;
    return n;
  }
  test::PopupBot* bot = nullptr;
  ropefall::WinLosePopup* result = nullptr;
  size_t cutInPuzzle = 0;
  int handsFollowed = 0;
  // How many volleys of experience icons had landed when the level-up popup first showed.
  int levelupAfterExpIcons = -1;
};

TEST_F(MainRoadTest, ANewPlayerIsLedIntoChapterOneCutsEveryRopeAndWins) {
  run.StartAtLoadingScene();
  ASSERT_TRUE(run.StepUntilHome(1200));
  bot = eng::GameObject::Create("PopupBot")->AddComponent<test::PopupBot>();
  const float goldBefore = ropefall::PlayerModel::PlayerGold().Value();

  // The home's first tutorial leaves only the fight button to tap.
  ropefall::TutorialController* home = ropefall::TutorialController::Existing();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(h.StepUntil(
      [home] { return home->focusItem && home->focusItem->GetGameObject()->ActiveSelf(); }, 120));
  EXPECT_TRUE(home->TutIsRunning());
  h.StepSeconds(0.5);
  ASSERT_TRUE(h.Click(kFight));

  ropefall::TutorialBeginTheGame* first = ropefall::TutorialBeginTheGame::Existing();
  ASSERT_NE(first, nullptr);
  bool talked = false;
  const double end = eng::Time::TimeSinceStart() + 15 * 60;
  while (!(battleEnded.Count() > 0 && result && result->Claimed()) &&
         eng::Time::TimeSinceStart() < end) {
    if (!PlayFrame()) break;
    talked |= first->talkObj && first->talkObj->ActiveInHierarchy();
  }
  ASSERT_EQ(battleEnded.Count(), 1) << "chapter 1 did not end within 15 minutes of game time";
  EXPECT_TRUE(talked) << "the first battle's talk bubble showed";
  EXPECT_EQ(handsFollowed, 1) << "the hand showed in the first puzzle only";
  EXPECT_GE(puzzles.Count(), 5) << "a puzzle before every wave after the first";
  EXPECT_EQ(spellsDone.Count(), puzzles.Count()) << "a spell choice after every puzzle";
  EXPECT_GE(bot->CardsBought(), 1) << "the bot paid for cards with the balls it cut down";
  EXPECT_EQ(bot->Continues(), 1) << "one result, continued once";
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->Claimed());

  // Back home the experience icons fly to the level counter; the level-up popup waits for the
  // last of them.
  const double homeBy = eng::Time::TimeSinceStart() + 30;
  while (levelupAfterExpIcons < 0 && eng::Time::TimeSinceStart() < homeBy)
    if (!PlayFrame()) break;
  EXPECT_GE(levelUps.Count(), 1u) << "chapter 1's experience raises a new player's level";
  EXPECT_EQ(levelupAfterExpIcons, 1) << "the level-up popup opened once the icons had landed";

  // The win's rewards as granted, chapter 1's keys among them.
  EXPECT_FLOAT_EQ(ropefall::PlayerModel::PlayerGold().Value() - goldBefore,
                  ropefall::WinLoseRewards::GoldGranted(result->RewardGoldCount(), SheetGold()));
  ropefall::SOPersonalData* profile = ropefall::SOPersonalData::Instance();
  ropefall::ChestShopData* chests = ropefall::ChestShopData::Instance();
  ASSERT_NE(profile, nullptr);
  ASSERT_NE(chests, nullptr);
  EXPECT_EQ(chests->PlayerChestShopInfo().currentSilverKey, 1);
  EXPECT_EQ(chests->PlayerChestShopInfo().currentGoldenKey, 0);
  EXPECT_EQ(ropefall::PlayerModel::PlayerCampaignInfo().playerMaxLevelCampaign, 1);
  const std::string saved = SavedRoad(profile->PlayerPersonal(), chests->PlayerChestShopInfo());
  EXPECT_FALSE(home->TutIsRunning());
  h.StepSeconds(2);

  // Every event sent is in the file, in the order sent.
  auto* sandbox = dynamic_cast<sdk::SandboxAnalytics*>(&sdk::Analytics::Get());
  ASSERT_NE(sandbox, nullptr);
  const std::vector<sdk::AnalyticsEvent> inFile =
      EventsInFile(run.Data().Path() / sdk::SandboxAnalytics::kEventsFileName);
  std::vector<std::string> sent, written;
  for (const auto& e : sandbox->Events()) sent.push_back(Describe(e));
  for (const auto& e : inFile) written.push_back(Describe(e));
  EXPECT_EQ(written, sent);
  // The road's milestones, in order.
  const std::vector<std::string> milestones = {
      "tutorial_complete type=FirstGame", "start_chap chap=1", "tutorial_start type=TutBeginGame",
      "tutorial_complete type=TutBeginGame", "win_chap"};
  size_t next = 0;
  for (const std::string& line : written)
    if (next < milestones.size() && line.rfind(milestones[next], 0) == 0) ++next;
  EXPECT_EQ(next, milestones.size())
      << "missing or out of order: " << milestones[std::min(next, milestones.size() - 1)];
  std::string all;
  for (const std::string& line : written) all += line + "\n";
  std::cerr << "analytics of the run:\n" << all;

  // A new process reads what was saved: the tutorials done, and the campaign, the gold, the
  // profile and the keys as this run left them.
  h.GetEngine().SetStore(nullptr);
  ASSERT_EQ(setenv(kReloadDir, run.Data().Path().c_str(), 1), 0);
  ASSERT_EQ(setenv(kReloadExpected, saved.c_str(), 1), 0);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "\"" + self +
                              "\" --gtest_also_run_disabled_tests "
                              "--gtest_filter=MainRoadReload.DISABLED_TheSavedRoadReadsBack";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Run by the test above in a process of its own, on its data folder.
TEST(MainRoadReload, DISABLED_TheSavedRoadReadsBack) {
  const char* dir = std::getenv(kReloadDir);
  ASSERT_NE(dir, nullptr);
  test::Harness h;
  h.GetEngine().SetStore(eng::OpenPreferenceStore(dir));
  EXPECT_EQ(LocalStorageUtils::GetInt("Tut_FirstGame", 0), 1);
  EXPECT_EQ(LocalStorageUtils::GetInt(ropefall::TutorialBeginGameData::Key, 0), 1);
  const char* expected = std::getenv(kReloadExpected);
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(SavedRoad(ropefall::PlayerPersonal::Create(), ropefall::PlayerChestShopInfo::Create()),
            expected);
}

}  // namespace
}  // namespace e2e
