// The main road headless, played by a bot as a person plays it: from the loading scene a new
// player is led to the fight button, the first battle talks and shows how to cut a rope, the
// bot cuts the ropes of every puzzle with real drags and takes what every spell choice offers,
// and wins chapter 1. The saved state is read back by a new process, and every analytics event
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
#include "battle/front/StandInPopups.h"
#include "battle/modes/BaseBattleMode.h"
#include "data/player/PlayerCampaignInfo.h"
#include "data/player/PlayerModel.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/signals/GameSignal.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "progression/focus/FocusItem.h"
#include "progression/tutorial/TutorialBeginGameData.h"
#include "progression/tutorial/TutorialBeginTheGame.h"
#include "progression/tutorial/TutorialController.h"
#include "puzzle/controller/GamePuzzleController.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "sdk/core/SandboxFolders.h"
#include "services/analytics/AnalyticsService.h"
#include "tests/support/BattleFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/RopeCutter.h"
#include "tests/support/ShellRun.h"

namespace e2e {
namespace {

using ropefall::BattleController;
using ropefall::BattleState;
using ropefall::LocalStorageUtils;

constexpr const char* kFight = "UI/Pager/Content/GamePlayScreen/WaitBattleZone/Fight";
constexpr const char* kReloadDir = "ROPEFALL_MAIN_ROAD_DATA";
// "chapter furthest gold" as the run left them.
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
  size_t cutInPuzzle = 0;
  int handsFollowed = 0;
};

TEST_F(MainRoadTest, ANewPlayerIsLedIntoChapterOneCutsEveryRopeAndWins) {
  run.StartAtLoadingScene();
  ASSERT_TRUE(run.StepUntilHome(1200));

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
  while (battleEnded.Count() == 0 && eng::Time::TimeSinceStart() < end) {
    if (!PlayFrame()) break;
    talked |= first->talkObj && first->talkObj->ActiveInHierarchy();
  }
  ASSERT_EQ(battleEnded.Count(), 1) << "chapter 1 did not end within 15 minutes of game time";
  EXPECT_TRUE(talked) << "the first battle's talk bubble showed";
  EXPECT_EQ(handsFollowed, 1) << "the hand showed in the first puzzle only";
  EXPECT_GE(puzzles.Count(), 5) << "a puzzle before every wave after the first";
  auto* popups = eng::FindObjectOfType<ropefall::StandInPopups>(true);
  ASSERT_NE(popups, nullptr);
  EXPECT_EQ(popups->Victories(), 1);
  EXPECT_EQ(popups->Defeats(), popups->Revives()) << "a fall is revived, never final";
  EXPECT_GE(popups->SpellChoices(), 5) << "a spell choice after every wave";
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
      "tutorial_complete type=TutBeginGame"};
  size_t next = 0;
  for (const std::string& line : written)
    if (next < milestones.size() && line == milestones[next]) ++next;
  EXPECT_EQ(next, milestones.size())
      << "missing or out of order: " << milestones[std::min(next, milestones.size() - 1)];
  std::string all;
  for (const std::string& line : written) all += line + "\n";
  std::cerr << "analytics of the run:\n" << all;

  // A new process reads what was saved: the tutorials done, and the campaign, the gold and the
  // profile as this run left them.
  const ropefall::PlayerCampaignInfo& campaign = ropefall::PlayerModel::PlayerCampaignInfo();
  const std::string expected =
      std::to_string(campaign.playerCurrentLevelCampaign) + " " +
      std::to_string(campaign.playerMaxLevelCampaign) + " " +
      LocalStorageUtils::FormatFloat(ropefall::PlayerModel::PlayerGold().Value());
  h.GetEngine().SetStore(nullptr);
  ASSERT_EQ(setenv(kReloadDir, run.Data().Path().c_str(), 1), 0);
  ASSERT_EQ(setenv(kReloadExpected, expected.c_str(), 1), 0);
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
  const ropefall::PlayerCampaignInfo& campaign = ropefall::PlayerModel::PlayerCampaignInfo();
  EXPECT_EQ(std::to_string(campaign.playerCurrentLevelCampaign) + " " +
                std::to_string(campaign.playerMaxLevelCampaign) + " " +
                LocalStorageUtils::FormatFloat(ropefall::PlayerModel::PlayerGold().Value()),
            expected);
}

}  // namespace
}  // namespace e2e
