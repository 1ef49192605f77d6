#include <string>

#include <gtest/gtest.h>

#include "progression/pause/PausePopup.h"
#include "progression/pause/StatViewInBattle.h"

namespace {

using ropefall::PausePopup;
using ropefall::StatViewInBattle;

struct StatCase {
  const char* name;
  float a;
  float b;
  const char* unit;
  const char* text;
};

class StatRowTable : public ::testing::TestWithParam<StatCase> {};

TEST_P(StatRowTable, ARaisedStatShowsAnArrowAndTheNewValueInGreen) {
  const StatCase& c = GetParam();
  EXPECT_EQ(StatViewInBattle::ValuesText(c.a, c.b, c.unit), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatRowTable,
    ::testing::Values(StatCase{"HpMaximumGrew", 500, 650, "",
                               "500 <sprite index=0> <color=#00FF00> 650 </color>"},
                      StatCase{"UnchangedShowsTheBaseAlone", 120, 120, "", "120"},
                      StatCase{"LoweredShowsTheBaseAlone", 120, 80, "", "120"},
                      StatCase{"OneDecimal", 12.5f, 12.5f, "", "12.5"},
                      StatCase{"PercentTimesAHundred", 0.05f, 0.05f, "%", "5%"},
                      StatCase{"PercentRaised", 0.05f, 0.125f, "%",
                               "5% <sprite index=0> <color=#00FF00> 12.5 %</color>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PauseTexts, ASpellTakenTwiceEndsItsDetailWithItsCountInOrange) {
  EXPECT_EQ(PausePopup::DetailText("+10% ATK", 2), "+10% ATK <color=#FDC000>(x2)</color>");
  EXPECT_EQ(PausePopup::DetailText("+10% ATK", 1), "+10% ATK");
}

}  // namespace
