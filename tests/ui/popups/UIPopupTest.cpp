/*
 * Checks which popups stay open, which close and in what order when others are opened or closed.
 * Tables of cases drive the priority rule and the refused requests, and single tests cover
 * animation timing, repeated requests and the typed calls. Requests are asynchronous: the first
 * opening of a class calls back some frames later, so tests step the harness before they look. The
 * results are read from UIPopup's static lists and from the captured log.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/RowNames.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/popups/UIPopup.h"

namespace uitest {
namespace {

using ropefall::UIPopup;

// One step of a table row: open a class, close one, or close them all.
struct Step {
  // The popup name is left empty for CloseAll, which ignores it.
  enum Kind { Open, Close, CloseAll } kind;
  std::string popup;
};

struct PriorityCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> openAfter;    // ActivePopups once every animation has ended
  std::vector<std::string> drawnOrder;   // shown popups, bottom to top
  std::vector<std::string> closedLines;  // "Close View: ..." lines, in order
};

// The rule behind the rows: opening a popup closes the open ones whose priority is equal or
// higher. With A and B at 10, C at 5 and Zero at 0, opening A over C closes nothing as 5 < 10,
// opening C over A closes A, and opening Zero closes both. Zero in turn stays under the others.
// CloseAll also reaches hidden instances, so B is logged twice: once when A replaced it and once
// more by CloseAll.
const PriorityCase kPriorityCases[] = {
    {"EqualPriorityClosesTheOpenOne",
     {{Step::Open, "PopupB"}, {Step::Open, "PopupA"}},
     {"PopupA"},
     {"PopupA"},
     {"Close View: PopupB"}},
    {"HigherOpensOverLowerWhichStays",
     {{Step::Open, "PopupC"}, {Step::Open, "PopupA"}},
     {"PopupC", "PopupA"},
     {"PopupC", "PopupA"},
     {}},
    {"LowerClosesHigher",
     {{Step::Open, "PopupA"}, {Step::Open, "PopupC"}},
     {"PopupC"},
     {"PopupC"},
     {"Close View: PopupA"}},
    {"ZeroStaysThroughOtherOpenings",
     {{Step::Open, "PopupZero"}, {Step::Open, "PopupA"}, {Step::Open, "PopupB"}},
     {"PopupZero", "PopupB"},
     {"PopupZero", "PopupB"},
     {"Close View: PopupA"}},
    {"ZeroClosesEveryPositivePriority",
     {{Step::Open, "PopupC"}, {Step::Open, "PopupA"}, {Step::Open, "PopupZero"}},
     {"PopupZero"},
     {"PopupZero"},
     {"Close View: PopupC", "Close View: PopupA"}},
    {"ClosingOneLeavesTheOthers",
     {{Step::Open, "PopupC"}, {Step::Open, "PopupA"}, {Step::Close, "PopupC"}},
     {"PopupA"},
     {"PopupA"},
     {"Close View: PopupC"}},
    {"CloseAllClosesHiddenOnesToo",
     {{Step::Open, "PopupB"}, {Step::Open, "PopupA"}, {Step::CloseAll, ""}},
     {},
     {},
     {"Close View: PopupB", "Close View: PopupB", "Close View: PopupA"}},
    {"ReopeningTheTopOneKeepsIt",
     {{Step::Open, "PopupA"}, {Step::Open, "PopupA"}},
     {"PopupA"},
     {"PopupA"},
     {}},
};

class PopupPriorityTest : public PopupTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(PopupPriorityTest, OpenAndCloseFollowTheRule) {
  const PriorityCase& c = GetParam();
  for (const Step& step : c.steps) {
    switch (step.kind) {
      case Step::Open:
        ASSERT_NE(Open(step.popup), nullptr) << step.popup;
        break;
      case Step::Close:
        UIPopup::CloseView(step.popup);
        break;
      case Step::CloseAll:
        UIPopup::CloseAllPopup();
        break;
    }
    // Lets a closing finish before the next step, so that a row tests the rule and not overlapping
    // animations.
    Settle();
  }
  EXPECT_EQ(OpenNames(), c.openAfter);
  EXPECT_EQ(DrawOrder(), c.drawnOrder);
  // The log is filtered by a fragment but compared as whole lines, so order, repeats and exact
  // wording all count.
  std::vector<std::string> closed;
  for (const auto& [level, line] : log.Lines())
    if (line.find("Close View: ") != std::string::npos) closed.push_back(line);
  EXPECT_EQ(closed, c.closedLines);
  EXPECT_EQ(UIPopup::IsPopupOn(), !c.openAfter.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupPriorityTest, ::testing::ValuesIn(kPriorityCases),
                         test::RowName());

// The fade lasts 0.25 s. The opening gets 0.3 s and is over; 0.2 s into the closing the popup
// still counts as on, and at 0.3 s it is gone.
TEST_F(PopupTest, IsPopupOnStaysTrueUntilTheLastClosingAnimationEnds) {
  ASSERT_NE(Open("PopupFade"), nullptr);
  h.StepSeconds(0.3);
  UIPopup::CloseView("PopupFade");
  h.StepSeconds(0.2);
  EXPECT_TRUE(UIPopup::IsPopupOn()) << "still fading out";
  h.StepSeconds(0.1);
  EXPECT_FALSE(UIPopup::IsPopupOn());
  EXPECT_EQ(log.Count("Close View: PopupFade"), 1);
}

// The second request is dropped without its callback ever running, so a caller must not rely on
// being called back while the same class is loading.
TEST_F(PopupTest, ASecondRequestWhileTheTemplateLoadsIsDropped) {
  int first = 0, second = 0;
  UIPopup::OpenViewAsync("PopupA", [&](UIPopup*) { ++first; });
  UIPopup::OpenViewAsync("PopupA", [&](UIPopup*) { ++second; });
  h.Step(5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "kept as it is: one request per class waits for the load";
  EXPECT_EQ(UIPopup::Popups().size(), 1u);
}

// The first opening has to load a template, but closing only hides the instance. The next request
// finds it and calls back before OpenViewAsync returns, which is why no frame is stepped before
// the check.
TEST_F(PopupTest, ALaterRequestReusesTheHiddenInstanceAndCallsBackInTheSameFrame) {
  UIPopup* first = Open("PopupA");
  ASSERT_NE(first, nullptr);
  UIPopup::CloseView("PopupA");
  Settle();
  ASSERT_FALSE(first->GetGameObject()->ActiveSelf());
  UIPopup* again = nullptr;
  UIPopup::OpenViewAsync("PopupA", [&](UIPopup* p) { again = p; });
  EXPECT_EQ(again, first) << "no load, no second instance";
  EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
  EXPECT_EQ(UIPopup::Popups().size(), 1u);
}

TEST_F(PopupTest, TheTypedFormsNameTheClass) {
  PopupB* typed = nullptr;
  UIPopup::OpenViewAsync<PopupB>([&](PopupB* p) { typed = p; });
  h.Step(2);
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(UIPopup::GetView<PopupB>(), typed);
  EXPECT_EQ(UIPopup::GetView<PopupA>(), nullptr);
  UIPopup::CloseView<PopupA>();  // never opened: nothing happens
  UIPopup::CloseView<PopupB>();
  Settle();
  EXPECT_FALSE(UIPopup::IsPopupOn());
}

// A null callback must not stop the popup from opening.
TEST_F(PopupTest, AnEmptyCallbackIsSkipped) {
  UIPopup::OpenViewAsync("PopupA", nullptr);
  h.Step(2);
  ASSERT_NE(UIPopup::GetView("PopupA"), nullptr);
  EXPECT_TRUE(UIPopup::IsPopupOn());
}

struct RefusalCase {
  const char* name;
  const char* popup;
  eng::LogLevel level;
  const char* says;
};

// Each row breaks a different stage: no factory, no catalogue entry, and a template that lacks the
// component. The first is a warning, the other two are errors. The last column is a fragment to
// find in the log line.
const RefusalCase kRefusals[] = {
    {"NoFactoryIsNotBuilt", "SettingPopup", eng::LogLevel::Warning, "not built: SettingPopup"},
    {"NoCatalogueEntry", "PopupUncatalogued", eng::LogLevel::Error, "PopupUncatalogued"},
    {"TemplateWithoutTheClass", "PopupWrongTemplate", eng::LogLevel::Error,
     "carries no PopupWrongTemplate"},
};

class PopupRefusalTest : public PopupTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PopupRefusalTest, LogsAndNeverCallsBack) {
  const RefusalCase& c = GetParam();
  int calls = 0;
  UIPopup::OpenViewAsync(c.popup, [&](UIPopup*) { ++calls; });
  h.Step(3);
  // Asked again after the first refusal has run its course, since whatever the first attempt left
  // behind must not let the second succeed. The log check accepts one line or more, so a refusal
  // may be logged once or on both requests.
  UIPopup::OpenViewAsync(c.popup, [&](UIPopup*) { ++calls; });
  h.Step(3);
  EXPECT_EQ(calls, 0);
  EXPECT_GE(log.Count(c.level, c.says), 1);
  EXPECT_FALSE(UIPopup::IsPopupOn());
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupRefusalTest, ::testing::ValuesIn(kRefusals), test::RowName());

}  // namespace
}  // namespace uitest
