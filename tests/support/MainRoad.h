#pragma once
// The game's main scene with its battle, headless, on a saved state kept in a folder of the
// caller's, so that a second MainRoad on the same folder is the next start of the game. The
// sandbox ad networks show their rewarded ads to the end (or as scripted), and a bot answers the
// battle's popups unless it is switched off. PlayUntil cuts every rope of each puzzle, as a
// player would.
//
//   test::TempDir dir;
//   test::MainRoad road(dir.Path());
//   ASSERT_TRUE(road.Fight());
//   ASSERT_TRUE(road.PlayUntil([&] { return road.Ended(); }, 900));

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "sdk/ads/SandboxAdNetwork.h"
#include "tests/support/Harness.h"
#include "tests/support/RopeCutter.h"

namespace ropefall {
class CampaingnMode;
class SOBossBattleItem;
class SpellsPopup;
}  // namespace ropefall

namespace test {

class PopupBot;

class MainRoad {
 public:
  // Opens the main scene and steps until its home is up. A chapter and a wave (from 0) are saved
  // first when given.
  explicit MainRoad(const std::filesystem::path& dataDir, int chapter = -1, int savedWave = -1);

  // Every rewarded ad of both sandbox networks ends as `script` says.
  void ScriptRewardedAds(sdk::SandboxAdNetwork::ShowScript script);
  // Presses the fight button and steps until the battle runs.
  bool Fight();
  // Steps until `done`, at most `seconds` of game time; fails when the turn loop waits for an
  // attack longer than the watchdog allows.
  ::testing::AssertionResult PlayUntil(const std::function<bool()>& done, double seconds);
  // A fight of the boss event against `boss` (kept alive by the caller until the fight ends),
  // entered as the boss screen does; steps until it runs.
  bool FightBoss(const ropefall::SOBossBattleItem& boss);
  // Switches the bot off, fights (the campaign, or `boss` when given), and steps until the first
  // spell choice is open with its cards opened; the choice, or null.
  ropefall::SpellsPopup* UntilSpellChoice(const ropefall::SOBossBattleItem* boss = nullptr);
  // The battle ended and the home is back (its curtain gone).
  bool Home() const;
  ropefall::CampaingnMode* Mode() const;
  // A picture of the next frame for a person to look at, build/<preset>/screenshots/<name>.png
  // (inline: the build folder is known to the test programs, not to this library).
#ifdef ROPEFALL_BINARY_DIR
  void Screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(ROPEFALL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    h.GetEngine().Render().RequestScreenshot(dir / (name + ".png"));
    h.Step();
    const auto& shot = h.GetEngine().Render().LastScreenshot();
    EXPECT_TRUE(shot && shot->ok) << name;
  }
#endif

  Harness h;
  PopupBot* bot = nullptr;
  RopeCutter cutter{h.GetEngine().GetInput(), [this] { h.Step(); }};
};

}  // namespace test
