#include <gtest/gtest.h>

#include "progression/home/LevelupPopup.h"

namespace {

TEST(LevelupPopup, TheTextReadsOldLevelArrowNewLevel) {
  EXPECT_EQ(ropefall::LevelupPopup::LevelText(3, 4),
            "3 <sprite index=0><size=110> <color=#65F439>4</color></size>");
}

}  // namespace
