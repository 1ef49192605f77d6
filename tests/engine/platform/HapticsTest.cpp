/*
 * Checks that pulses are recorded with clamped values, that a run of pulses logs a single line,
 * and that the history stays bounded. The fixture routes log lines into a vector, so tests read
 * pulses from the object and messages from the fixture.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::SetSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
  }
  // The sink captures this, so it must be removed before the fixture goes away.
  void TearDown() override {
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
  }

  Haptics haptics;
  std::vector<std::string> lines;
};

TEST_F(HapticsTest, RecordsPulsesWithClampedValues) {
  haptics.Vibrate(0.5f, 0.5f);
  haptics.Vibrate(2.f, -1.f);
  // With no strength given the pulse is recorded at 1, and below a negative duration becomes 0.
  haptics.VibrateFor(0.25f);
  haptics.VibrateFor(-1.f, 0.3f);
  const std::vector<HapticPulse> expected = {
      {0.5f, 0.5f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 0.f, 0.25f}, {0.3f, 0.f, 0.f}};
  EXPECT_EQ(std::vector<HapticPulse>(haptics.History().begin(), haptics.History().end()), expected);
  EXPECT_EQ(haptics.PulseCount(), 4u);
}

TEST_F(HapticsTest, LogsOnlyTheFirstPulse) {
  for (int i = 0; i < 10; ++i) haptics.Vibrate(0.5f, 0.5f);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Haptics"), std::string::npos) << lines[0];
}

TEST_F(HapticsTest, HistoryKeepsTheLatestPulses) {
  const size_t total = Haptics::kHistoryLimit + 10;
  for (size_t i = 0; i < total; ++i) haptics.VibrateFor(static_cast<float>(i));
  EXPECT_EQ(haptics.PulseCount(), total);
  ASSERT_EQ(haptics.History().size(), Haptics::kHistoryLimit);
  // Ten pulses over the limit push out those with seconds 0 to 9.
  EXPECT_EQ(haptics.History().front().seconds, 10.f);
  EXPECT_EQ(haptics.History().back().seconds, static_cast<float>(total - 1));
  haptics.ClearHistory();
  EXPECT_TRUE(haptics.History().empty());
  EXPECT_EQ(haptics.PulseCount(), 0u);
}

}  // namespace
}  // namespace eng
