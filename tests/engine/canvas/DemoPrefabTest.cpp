// The demo popup of content/prefabs/demo, clicked through as a person would, by object path.

#include <memory>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/PagedScroller.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace {

class DemoPrefabTest : public ::testing::Test {
 protected:
  // A fatal ASSERT in SetUp keeps the test body from running, so the tests use prefab without
  // checking it. log is a member, built before SetUp runs, so it also covers the load.
  void SetUp() override {
    eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir);
    prefab = eng::AssetDatabase::Get().Load<eng::Prefab>("prefabs/demo/CanvasDemo");
    ASSERT_NE(prefab, nullptr);
    ASSERT_NE(prefab->Instantiate(), nullptr);
    h.Step();
  }
  // Gives null when nothing is at the path or the object lacks the component. Callers dereference
  // the result at once, so their paths must match the prefab's object names.
  template <class T>
  T* Get(const char* path) {
    eng::GameObject* go = h.Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }

  test::Harness h;
  test::LogCapture log;
  std::shared_ptr<eng::Prefab> prefab;
};

TEST_F(DemoPrefabTest, LoadsWithoutAProblem) {
  EXPECT_TRUE(prefab->Check().empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
  EXPECT_EQ(h.Find("Canvas/Popup/List/Content")->ChildCount(), 100);
  EXPECT_EQ(Get<eng::Text>("Canvas/Popup/Title/Label")->GetText(), "Daily Reward");
}

TEST_F(DemoPrefabTest, TheButtonsClick) {
  int ok = 0, cancel = 0;
  Get<eng::Button>("Canvas/Popup/Ok")->OnClick().AddListener([&] { ++ok; });
  Get<eng::Button>("Canvas/Popup/Cancel")->OnClick().AddListener([&] { ++cancel; });
  ASSERT_TRUE(h.Click("Canvas/Popup/Ok"));
  EXPECT_EQ(ok, 1);
  // The label is a child of the button, so the click has to travel up from the object that was
  // hit.
  ASSERT_TRUE(h.Click("Canvas/Popup/Cancel/Label"));
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(ok, 1);
}

TEST_F(DemoPrefabTest, TheToggleFlipsAndItsCheckMarkFollows) {
  auto* music = Get<eng::Toggle>("Canvas/Popup/Music");
  ASSERT_TRUE(music->IsOn());
  ASSERT_TRUE(h.Click("Canvas/Popup/Music/Box"));
  EXPECT_FALSE(music->IsOn());
  EXPECT_FALSE(music->GetGraphic()->Enabled());
  ASSERT_TRUE(h.Click("Canvas/Popup/Music/Label"));
  EXPECT_TRUE(music->IsOn());
}

TEST_F(DemoPrefabTest, TheSliderFollowsTheFinger) {
  auto* volume = Get<eng::Slider>("Canvas/Popup/Volume");
  EXPECT_FLOAT_EQ(volume->Value(), 0.6f);
  // The value starts at 0.6, and the drag carries the handle left to the low end, where it reads
  // exactly 0.
  ASSERT_TRUE(h.Drag("Canvas/Popup/Volume/HandleArea/Handle", {-400, 0}));
  EXPECT_FLOAT_EQ(volume->Value(), 0);
}

TEST_F(DemoPrefabTest, TheListScrollsToItsLastRows) {
  auto* list = Get<eng::ScrollRect>("Canvas/Popup/List");
  EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1);
  // Screen y grows downwards, so -250 pushes the list up. Position 1 is the top and 0 the bottom;
  // the seconds stepped afterwards let the motion settle before the comparison.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(h.Drag("Canvas/Popup/List", {0, -250}, 3));
  h.StepSeconds(3);
  EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 0) << "stopped at the end";
  ASSERT_TRUE(h.Click("Canvas/Popup/List/Content/Row 100"));
}

TEST_F(DemoPrefabTest, ASwipeTurnsThePage) {
  auto* pages = Get<eng::PagedScroller>("Canvas/Popup/Pages");
  EXPECT_EQ(pages->CentredPage(), 0);
  ASSERT_TRUE(h.Drag("Canvas/Popup/Pages", {-150, 0}, 3));
  h.StepSeconds(1);
  EXPECT_EQ(pages->CentredPage(), 1);
  ASSERT_TRUE(h.Drag("Canvas/Popup/Pages", {-150, 0}, 3));
  // Pages count from 0, so this second swipe has nowhere to go and the scroller stays on 2.
  ASSERT_TRUE(h.Drag("Canvas/Popup/Pages", {-150, 0}, 3));
  h.StepSeconds(1);
  EXPECT_EQ(pages->CentredPage(), 2) << "there is no fourth page";
}

}  // namespace
