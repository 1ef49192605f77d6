/*
 * Drives scrolling lists, free scroll boxes and page turners through simulated pointer input and
 * frames, then reads back positions, visible rows and events. The fixtures build on one another: a
 * shared base makes a viewport with its content and plays drags, and the list and pager fixtures
 * add their own component to that viewport. Canvas units are twice the screen pixels here, so a
 * drag given in pixels moves content by double the number. Layout and animation advance with the
 * frames a test steps, which is why many tests step once before they measure.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/Image.h"
#include "engine/canvas/PagedScroller.h"
#include "engine/canvas/RectMask.h"
#include "engine/canvas/RecyclingScroller.h"
#include "engine/canvas/ScrollRect.h"
#include "tests/engine/canvas/CanvasFixture.h"

namespace {

using canvastest::At;
using canvastest::CanvasFixture;
using canvastest::Fill;
using eng::Vec2;

// A row view that remembers how often it was asked to redraw.
struct Row : eng::RecyclingCell {
  // Counts calls so a test can tell that a refresh reached this view exactly once.
  void RefreshCellView() override { ++refreshes; }
  int refreshes = 0;
};

// Rows of one size made from a template; counts the views it was asked for.
struct Rows : eng::Behaviour, eng::IRecyclingDataSource {
  int GetNumberOfCells(eng::RecyclingScroller&) override { return count; }
  float GetCellViewSize(eng::RecyclingScroller&, int) override { return size; }
  eng::RecyclingCell* GetCellView(eng::RecyclingScroller& scroller, int dataIndex, int) override {
    // Counts requests and not new objects: a recycled view raises it just as a fresh one does.
    ++asked;
    // The scroller supplies the view from the template, which is what lets it hand back one that
    // has left the viewport. Creating a row here directly would bypass recycling.
    eng::RecyclingCell* cell = scroller.GetCellView(rowTemplate);
    cell->GetGameObject()->SetName("Row " + std::to_string(dataIndex));
    return cell;
  }
  int count = 100;
  float size = 200;
  int asked = 0;
  // Must be set before the source is given to a list, since the first view request passes it on.
  Row* rowTemplate = nullptr;
};

class ScrollFixture : public CanvasFixture {
 public:
  ScrollFixture() { Events(); }

  // A viewport of `size` at the centre with a scroll rect and its content.
  eng::ScrollRect* MakeScroll(const std::string& name, Vec2 size, bool horizontal, bool vertical,
                              eng::GameObject* parent = nullptr) {
    eng::GameObject* view = Rect(name, At({0.5f, 0.5f}, {0, 0}, size), parent)->GetGameObject();
    view->AddComponent<eng::Image>()->SetColor({0.2f, 0.2f, 0.2f, 1});
    view->AddComponent<eng::RectMask>();
    // Anchored along the viewport's top edge with its pivot at the top centre, so it takes the
    // viewport's width and has no height until someone sets one. Its anchored y then grows from 0
    // as the view moves down the content.
    eng::RectTransform* content =
        Rect(name + "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}}, view);
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(vertical);
    return scroll;
  }

  // Takes steps + 2 frames: one after the press, one per move and one after the release. The
  // number of steps sets the speed, so 150 pixels in 3 steps is 50 pixels a frame. Positions are
  // screen pixels with y growing downwards.
  void Drag(Vec2 from, Vec2 to, int steps) {
    h.PointerDown(from);
    h.Step();
    for (int i = 1; i <= steps; ++i) {
      // Both counts become floats first; an integer division would keep the pointer at its start
      // until the last step.
      h.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      h.Step();
    }
    h.PointerUp(to);
    h.Step();
  }
};

class ListTest : public ScrollFixture {
 public:
  // A viewport 1000 tall over rows of 200 shows exactly five at rest. Handing over the source
  // comes last because the tests read rows without stepping a frame first, so the template has to
  // be ready by then.
  ListTest() {
    scroll = MakeScroll("List", {600, 1000}, false, true);
    list = scroll->GetGameObject()->AddComponent<eng::RecyclingScroller>();
    // A child of the viewport and not of the content, so it does not count among the content's
    // children when a test counts views.
    eng::GameObject* templ =
        Rect("RowTemplate", At({0.5f, 0.5f}, {0, 0}, {100, 100}), scroll->GetGameObject())
            ->GetGameObject();
    templ->AddComponent<eng::Image>();
    source = root->AddComponent<Rows>();
    source->rowTemplate = templ->AddComponent<Row>();
    // Switched off so the template itself is not shown as a row.
    templ->SetActive(false);
    list->SetDataSource(source);
  }
  std::vector<int> Shown() {
    std::vector<int> out;
    const eng::detail::CellRange r = list->VisibleRange();
    // The range includes both ends. A row without a view fails the test but does not stop the
    // loop, so the result still lists the others.
    for (int i = r.first; i <= r.last; ++i) {
      eng::RecyclingCell* cell = list->ActiveCell(i);
      EXPECT_NE(cell, nullptr) << i;
      if (cell) out.push_back(cell->DataIndex());
    }
    return out;
  }

  eng::ScrollRect* scroll = nullptr;
  eng::RecyclingScroller* list = nullptr;
  Rows* source = nullptr;
};

TEST_F(ListTest, MakesViewsOnlyForTheRowsShown) {
  EXPECT_EQ(list->NumberOfCells(), 100);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  // Row 5 starts at 1000, right on the lower edge, and must not be asked for.
  EXPECT_EQ(source->asked, 5);
  // Row 3 sits 600 below the content's top.
  EXPECT_EQ(list->ActiveCell(3)->GetComponent<eng::RectTransform>()->AnchoredPosition(),
            (Vec2{0, -600}));
  // Content length less the viewport: 20000 - 1000 = 19000.
  EXPECT_FLOAT_EQ(list->MaxScrollPosition(), 100 * 200 - 1000);
}

TEST_F(ListTest, ScrollingHandsBackViewsForTheRowsComingIntoSight) {
  // The window covers 1100 to 2100. Row 5 spans 1000 to 1200 and row 10 spans 2000 to 2200, so
  // both are partly visible and six views are needed.
  list->SetScrollPosition(1100);
  EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7, 8, 9, 10}));
  int views = 0;
  views = scroll->Content()->GetGameObject()->ChildCount();
  // Six rows are in sight, leaving room for one spare; a view per row passed would exceed this at
  // once.
  EXPECT_LE(views, 7) << "views are recycled, not made per row";
}

TEST_F(ListTest, ReloadAtTheEnd) {
  source->count = 12;
  // The argument is a fraction of the scroll range: 1 is the end, here 2400 - 1000 = 1400, where
  // row 7 starts.
  list->ReloadData(1);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 12 * 200 - 1000);
  EXPECT_EQ(Shown(), (std::vector<int>{7, 8, 9, 10, 11}));
  source->count = 0;
  // With no rows there is no range to take half of, and the list must simply show nothing.
  list->ReloadData(0.5f);
  EXPECT_TRUE(list->VisibleRange().Empty());
}

TEST_F(ListTest, JumpAtOnce) {
  int done = 0;
  // Puts the point 30% down the row at 30% down the viewport: 10000 + 60 - 300 = 9760. The
  // callback has to run before the call returns, as no frame is stepped.
  list->JumpToDataIndex(50, 0.3f, 0.3f, true, eng::ListTween::Immediate, 0, [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 50 * 200 + 0.3f * 200 - 0.3f * 1000);
  EXPECT_NE(list->ActiveCell(50), nullptr);
}

TEST_F(ListTest, JumpAsALinearMove) {
  int done = 0;
  // The target is 20 * 200 = 4000 over 0.3 seconds. Nothing moves until a frame passes; at 0.1
  // seconds a frame, the first covers a third of the way and the third lands exactly.
  list->JumpToDataIndex(20, 0, 0, false, eng::ListTween::Linear, 0.3f, [&] { ++done; });
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
  h.SetDt(0.1f);
  h.Step();
  EXPECT_NEAR(list->ScrollPosition(), 4000 / 3.0f, 1);
  EXPECT_EQ(done, 0);
  h.Step(2);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 4000);
  EXPECT_EQ(done, 1);
  // One frame more than the move needs, to show that the callback does not fire again.
  h.Step();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(list->Jumping());
}

TEST_F(ListTest, RefreshReachesEveryViewShown) {
  list->RefreshActiveCellViews();
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(static_cast<Row*>(list->ActiveCell(i))->refreshes, 1);
}

TEST_F(ListTest, DraggingScrollsAndTheListStaysInsideItsRange) {
  h.Step();
  // 100 pixels up are 200 canvas units.
  Drag({270, 600}, {270, 500}, 5);
  EXPECT_NEAR(list->ScrollPosition(), 200, 30) << "inertia may carry it on a little";
  // Long enough for the inertia to fade; the ten frames after it must then leave the position
  // exactly unchanged.
  h.StepSeconds(6);
  const float rest = list->ScrollPosition();
  h.Step(10);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), rest) << "inertia dies out";
  // Pulled down past the top it springs back.
  list->SetScrollPosition(0);
  // 200 pixels down would be 400 units above the top, so the list has something to spring back
  // from.
  Drag({270, 300}, {270, 500}, 5);
  h.StepSeconds(1);
  EXPECT_NEAR(list->ScrollPosition(), 0, 0.5f);
  EXPECT_EQ(Shown().front(), 0);
}

TEST_F(ListTest, ADestroyedSourceIsDropped) {
  // The fixture's own source pointer dangles from here on, so the rest of the test asks only the
  // list.
  eng::DestroyImmediate(source);
  list->ReloadData(0);
  EXPECT_EQ(list->NumberOfCells(), 0);
  EXPECT_EQ(list->DataSource(), nullptr);
}

TEST_F(ScrollFixture, ClampedContentStopsAtItsEdges) {
  eng::ScrollRect* scroll = MakeScroll("Box", {600, 600}, true, true);
  scroll->SetMovement(eng::MovementType::Clamped);
  // Without inertia the content stops where the drag leaves it, so exact positions can be
  // compared.
  scroll->SetInertia(false);
  eng::RectTransform* content = scroll->Content();
  content->SetSizeDelta({0, 1200});  // as wide as the view, twice as tall
  h.Step();
  // 180 pixels up are 360 units. The 100 pixels to the right have no effect, because the content
  // is no wider than the view.
  Drag({270, 480}, {370, 300}, 4);  // right and up
  EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, 360}));
  // Another 400 units would reach 760, but content of 1200 in a view of 600 can move by 600 at
  // most.
  Drag({270, 500}, {270, 300}, 4);
  EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, 600}));
  // Vertically 0 is the bottom and 1 the top, so 0.25 below means 600 * (1 - 0.25) = 450. An axis
  // with nothing to scroll reads 0.
  EXPECT_EQ(scroll->NormalizedPosition(), (Vec2{0, 0}));
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, 0}));
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, 450}));
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollFixture, TurningScrollingOffHoldsTheContent) {
  eng::ScrollRect* scroll = MakeScroll("Box", {600, 600}, false, true);
  scroll->Content()->SetSizeDelta({0, 3000});
  int changes = 0;
  scroll->OnValueChanged().AddListener([&](Vec2) { ++changes; });
  h.Step();
  // The horizontal axis is off too, so the drag has no axis left to move.
  scroll->SetVertical(false);
  Drag({270, 480}, {270, 300}, 4);
  EXPECT_EQ(scroll->Content()->AnchoredPosition(), (Vec2{0, 0}));
  // The listener was added before the first frame, so this also shows that laying out the content
  // reports no change.
  EXPECT_EQ(changes, 0);
  scroll->SetVertical(true);
  Drag({270, 480}, {270, 300}, 4);
  // The drag alone is worth 360 units. Inertia is still on and may add to it, so only a lower
  // bound is tested.
  EXPECT_GT(scroll->Content()->AnchoredPosition().y, 300);
  EXPECT_GT(changes, 0);
}

class PagerTest : public ScrollFixture {
 public:
  PagerTest() {
    // Fills the 540 x 960 screen, so one page is 1080 units or 540 pixels wide and page n rests at
    // -1080 * n.
    scroll = MakeScroll("Pager", {1080, 1920}, true, false);
    scroll->SetInertia(false);
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* page =
          Rect("Page" + std::to_string(i), Fill(), scroll->Content()->GetGameObject())
              ->GetGameObject();
      page->AddComponent<eng::Image>()->SetColor({0.3f * i, 0.5f, 0.8f, 1});
    }
    pager = scroll->GetGameObject()->AddComponent<eng::PagedScroller>();
    // Listening before the first frame is needed to catch the events of the initial centring.
    pager->OnPageChangeStart().AddListener([this](int to, int from) {
      log.push_back("start " + std::to_string(to) + "<" + std::to_string(from));
    });
    pager->OnPageCentred().AddListener([this](int at, int from) {
      log.push_back("centred " + std::to_string(at) + "<" + std::to_string(from));
    });
  }
  float Position() { return scroll->ContentPosition().x; }

  eng::ScrollRect* scroll = nullptr;
  eng::PagedScroller* pager = nullptr;
  std::vector<std::string> log;
};

TEST_F(PagerTest, StartsCentredOnItsFirstPage) {
  h.Step();
  EXPECT_EQ(pager->PageCount(), 3);
  // -1 stands for no earlier page.
  EXPECT_EQ(log, (std::vector<std::string>{"start 0<-1", "centred 0<-1"}));
  // Pages sit side by side, each the viewport's size.
  EXPECT_EQ(eng::FindGameObject("Page2")->GetComponent<eng::RectTransform>()->Size(),
            (Vec2{1080, 1920}));
  // One page width right of the screen's centre: 270 + 540 = 810.
  EXPECT_EQ(ScreenOf(eng::FindGameObject("Page1")->GetComponent<eng::RectTransform>()),
            (Vec2{810, 480}));
}

TEST_F(PagerTest, AnAnimatedMoveReportsTheCentringWithinATenthOfAPage) {
  h.Step();
  log.clear();
  pager->GoToPage(2);
  EXPECT_EQ(log, (std::vector<std::string>{"start 2<0"}));
  // Stops at the second event or after 60 frames. If the event never comes, the comparison of the
  // log after the loop fails, so the test cannot hang.
  for (int i = 0; i < 60 && log.size() < 2; ++i) {
    h.Step();
    const float off = std::fabs(Position() - (-2160));
    // A tenth of 1080 is 108; the extra 0.001 leaves room for float rounding.
    if (log.size() == 2)
      EXPECT_LE(off, 108.001f) << "reported once within a tenth of the page";
    else
      EXPECT_GT(off, 108) << "not reported before";
  }
  EXPECT_EQ(log, (std::vector<std::string>{"start 2<0", "centred 2<0"}));
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(Position(), -2160);
  EXPECT_EQ(log.size(), 2u) << "passing page 1 on the way does not centre it";
}

TEST_F(PagerTest, AMoveAtOnceReportsBeforeItReturns) {
  h.Step();
  log.clear();
  pager->GoToPage(1, false);
  EXPECT_EQ(log, (std::vector<std::string>{"start 1<0", "centred 1<0"}));
  // Going to the page already shown reports a start but no second centring.
  pager->GoToPage(1, false);
  EXPECT_EQ(log, (std::vector<std::string>{"start 1<0", "centred 1<0", "start 1<1"}));
  // An index past the end goes to the last page.
  pager->GoToPage(9, false);
  EXPECT_EQ(pager->CurrentPage(), 2);
}

TEST_F(PagerTest, AQuickSwipeTurnsThePageAndASlowShortDragSnapsBack) {
  h.Step();
  log.clear();
  // 300 units are less than half a page, so it is the speed and not the distance that turns it.
  Drag({400, 480}, {250, 480}, 3);  // 150 pixels left in three frames: fast
  h.StepSeconds(1);
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"start 1<0", "centred 1<0"}));
  log.clear();
  Drag({250, 480}, {300, 480}, 30);  // 50 pixels right over half a second: slow
  h.StepSeconds(1);
  EXPECT_EQ(pager->CurrentPage(), 1);
  // Snapping back counts as a move to the same page: it starts but reports no centring, as page 1
  // was already the centred one.
  EXPECT_EQ(log, (std::vector<std::string>{"start 1<1"}));
  EXPECT_FLOAT_EQ(Position(), -1080);
}

TEST_F(PagerTest, PagesAddedAtTheEnd) {
  h.Step();
  eng::GameObject* added = pager->AddPage(eng::FindGameObject("Page0"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(pager->PageCount(), 4);
  // No frame is stepped after adding, so the new page must be usable at once.
  pager->GoToPage(3, false);
  EXPECT_EQ(pager->CurrentPage(), 3);
  EXPECT_EQ(ScreenOf(added->GetComponent<eng::RectTransform>()), (Vec2{270, 480}));
}

TEST_F(PagerTest, AVerticalListOnAPageLetsSidewaysSwipesTurnThePage) {
  eng::ScrollRect* inner =
      MakeScroll("Inner", {1000, 1800}, false, true, eng::FindGameObject("Page0"));
  // Far taller than its view, so the inner list could scroll; its y staying at 0 then means that
  // it left the sideways drag to the pager.
  inner->Content()->SetSizeDelta({0, 5000});
  h.Step();
  Drag({400, 480}, {250, 480}, 3);
  h.StepSeconds(1);
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_FLOAT_EQ(inner->Content()->AnchoredPosition().y, 0);
}

}  // namespace
