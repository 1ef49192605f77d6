/*
 * Checks which object a pointer hits, and how presses, moves and releases become events on the
 * objects under it. The hit cases build a small scene and ask the static Raycast for the top
 * object at a screen point, without pointer input. The click cases share one scene of buttons and
 * a list, feed input through the harness and compare counters raised by listeners. A raw press,
 * move or release is followed by a stepped frame before results are read. Scenes are laid out in
 * canvas units from the centre with y up; pointer positions are screen pixels with y down.
 */
#include "engine/canvas/EventSystem.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CutoutMask.h"
#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectMask.h"
#include "engine/canvas/Text.h"
#include "tests/engine/canvas/CanvasFixture.h"
#include "tests/support/RowNames.h"

namespace {

using canvastest::At;
using canvastest::CanvasFixture;
using canvastest::Fill;
using eng::Vec2;

class EventsFixture : public CanvasFixture {
 public:
  EventsFixture() { Events(); }

  // Positions count from the parent's centre: a box at {300, 0} inside a parent at {-300, 0} sits
  // at the middle of the canvas. Images take hits unless told otherwise, which is what lets the
  // raycast find a box.
  eng::Image* Box(const std::string& name, eng::Vec2 position, eng::Vec2 size,
                  eng::GameObject* parent = nullptr) {
    return Rect(name, At({0.5f, 0.5f}, position, size), parent)
        ->GetGameObject()
        ->AddComponent<eng::Image>();
  }
  // The screen point of a canvas point (canvas units from the centre).
  Vec2 Screen(Vec2 canvasPoint) { return {270 + canvasPoint.x / 2, 480 - canvasPoint.y / 2}; }

  std::string TopAt(Vec2 screen) {
    const eng::RaycastResult hit = eng::EventSystem::Raycast(screen);
    return hit.object ? hit.object->Name() : "";
  }
};

struct HitCase {
  const char* name;
  std::function<Vec2(EventsFixture&)> build;  // makes the scene, gives the screen point
  const char* expected;                       // the top object's name, "" for none
};

class HitTest : public EventsFixture, public ::testing::WithParamInterface<HitCase> {};

// The cases are created when the suite is registered, before a fixture exists, so the scene is a
// function that runs here on the live fixture.
TEST_P(HitTest, TopObjectIsTheOneDrawnLast) {
  const Vec2 at = GetParam().build(*this);
  EXPECT_EQ(TopAt(at), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, HitTest,
    ::testing::Values(
        HitCase{"Nothing",
                [](EventsFixture& f) {
                  return f.Screen({0, 0});
                },
                ""},
        HitCase{"LaterSiblingOnTop",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {400, 400});
                  f.Box("B", {0, 0}, {400, 400});
                  return f.Screen({0, 0});
                },
                "B"},
        HitCase{"ChildOverItsParent",
                [](EventsFixture& f) {
                  auto* parent = f.Box("Parent", {0, 0}, {400, 400});
                  f.Box("Child", {0, 0}, {100, 100}, parent->GetGameObject());
                  // Beside is the last sibling but spans x 550 to 650, so it is not under the
                  // point and its later place does not count.
                  f.Box("Beside", {600, 0}, {100, 100});
                  return f.Screen({0, 0});
                },
                "Child"},
        HitCase{"OutsideEverything",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {100, 100});
                  // The box ends 50 units right of the centre, so a point at 60 misses it by 10
                  // units, or 5 pixels.
                  return f.Screen({60, 0});
                },
                ""},
        HitCase{"HigherCanvasOnTop",
                [](EventsFixture& f) {
                  auto* other = eng::GameObject::Create("Overlay");
                  other->AddComponent<eng::RectTransform>();
                  other->AddComponent<eng::Canvas>()->SetSortOrder(5);
                  other->AddComponent<eng::CanvasScaler>();
                  f.Box("Over", {0, 0}, {100, 100}, other);
                  // Under is created after Over, so the sort order of 5 has to outweigh the order
                  // of creation.
                  f.Box("Under", {0, 0}, {400, 400});
                  return f.Screen({0, 0});
                },
                "Over"},
        HitCase{"LowerCanvasBelow",
                [](EventsFixture& f) {
                  auto* other = eng::GameObject::Create("Backdrop");
                  other->AddComponent<eng::RectTransform>();
                  other->AddComponent<eng::Canvas>()->SetSortOrder(-1);
                  f.Box("Deep", {0, 0}, {2000, 2000}, other);
                  f.Box("Main", {0, 0}, {400, 400});
                  return f.Screen({0, 0});
                },
                "Main"},
        HitCase{"GroupThatDoesNotBlockLetsThrough",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {400, 400});
                  auto* b = f.Box("B", {0, 0}, {400, 400});
                  // The setting reaches down to BChild too: both boxes cover the point and both
                  // must let it through.
                  b->GetGameObject()->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
                  f.Box("BChild", {0, 0}, {100, 100}, b->GetGameObject());
                  return f.Screen({0, 0});
                },
                "A"},
        HitCase{"GroupIgnoringParentsBlocksAgain",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {400, 400});
                  auto* b = f.Box("B", {0, 0}, {400, 400});
                  b->GetGameObject()->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
                  auto* c = f.Box("C", {0, 0}, {100, 100}, b->GetGameObject());
                  // C detaches itself from B's group while its own group still blocks by default,
                  // so C is hit although its parent is not.
                  c->GetGameObject()->AddComponent<eng::CanvasGroup>()->SetIgnoreParentGroups(true);
                  return f.Screen({0, 0});
                },
                "C"},
        HitCase{"NoRaycastTargetLetsThrough",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {400, 400});
                  f.Box("B", {0, 0}, {400, 400})->SetRaycastTarget(false);
                  return f.Screen({0, 0});
                },
                "A"},
        // A bar scaled to nothing is gone from the screen: it must not take every tap.
        HitCase{"ScaledToZeroLetsThroughAwayFromIt",
                [](EventsFixture& f) {
                  f.Box("A", {300, 300}, {100, 100});
                  auto* bar = f.Box("Bar", {0, -600}, {1080, 200});
                  // A zero scale has no inverse, so the screen point cannot be mapped back into
                  // the local space of Bar or Tab. A is the first sibling, so either of the others
                  // would win if it counted as hit.
                  bar->GetTransform()->SetLocalScale({0, 0, 1});
                  f.Box("Tab", {0, 0}, {100, 100}, bar->GetGameObject());
                  return f.Screen({300, 300});
                },
                "A"},
        HitCase{"ScaledToZeroLetsThroughOnIt",
                [](EventsFixture& f) {
                  f.Box("A", {0, -600}, {400, 400});
                  // Here the point is exactly where the bar has collapsed to, the place where an
                  // empty rectangle could still be taken to contain it.
                  f.Box("Bar", {0, -600}, {1080, 200})->GetTransform()->SetLocalScale({0, 0, 1});
                  return f.Screen({0, -600});
                },
                "A"},
        HitCase{"InactiveLetsThrough",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {400, 400});
                  f.Box("B", {0, 0}, {400, 400})->GetGameObject()->SetActive(false);
                  return f.Screen({0, 0});
                },
                "A"},
        HitCase{"DisabledGraphicLetsThrough",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {400, 400});
                  f.Box("B", {0, 0}, {400, 400})->SetEnabled(false);
                  return f.Screen({0, 0});
                },
                "A"},
        HitCase{"MaskClipsChildren",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {800, 800});
                  auto* window = f.Rect("Window", At({0.5f, 0.5f}, {-300, 0}, {200, 200}));
                  window->GetGameObject()->AddComponent<eng::RectMask>();
                  // Window spans x -400 to -200. Wide is placed from the window's centre, so it
                  // spans -500 to 500 on the canvas, and the point at 0 lies on Wide but outside
                  // the mask.
                  f.Box("Wide", {300, 0}, {1000, 200}, window->GetGameObject());
                  return f.Screen({0, 0});  // on Wide, outside the window
                },
                "A"},
        HitCase{"MaskKeepsWhatIsInside",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {800, 800});
                  auto* window = f.Rect("Window", At({0.5f, 0.5f}, {-300, 0}, {200, 200}));
                  window->GetGameObject()->AddComponent<eng::RectMask>();
                  f.Box("Wide", {300, 0}, {1000, 200}, window->GetGameObject());
                  return f.Screen({-300, 0});
                },
                "Wide"},
        HitCase{"AlphaThresholdClearCornerLetsThrough",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {800, 800});
                  auto* ball = f.Box("Ball", {0, 0}, {400, 400});
                  ball->SetSprite("placeholder/ball_red");
                  ball->SetAlphaHitTestMinimumThreshold(0.5f);
                  // The point is 10 units inside the box's left and top edges, so the rectangle
                  // contains it; A is hit because the sprite's alpha there is below 0.5.
                  return f.Screen({-190, 190});
                },
                "A"},
        HitCase{"AlphaThresholdSolidCentreHits",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {800, 800});
                  auto* ball = f.Box("Ball", {0, 0}, {400, 400});
                  ball->SetSprite("placeholder/ball_red");
                  ball->SetAlphaHitTestMinimumThreshold(0.5f);
                  return f.Screen({0, 0});
                },
                "Ball"},
        HitCase{"WithoutThresholdTheClearCornerHits",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {800, 800});
                  // With no threshold set, the whole rectangle takes the hit whatever the sprite's
                  // alpha is.
                  f.Box("Ball", {0, 0}, {400, 400})->SetSprite("placeholder/ball_red");
                  return f.Screen({-190, 190});
                },
                "Ball"},
        HitCase{"CutoutHoleLetsThrough",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {800, 800});
                  auto* shape = f.Box("Shape", {0, 0}, {300, 300});
                  shape->SetSprite("placeholder/ball_red");
                  // Shape lies between A and Cover. As a raycast target it would take the tap that
                  // comes through the hole, and A would not be hit.
                  shape->SetRaycastTarget(false);
                  auto* cover = f.Rect("Cover", Fill())->GetGameObject();
                  cover->AddComponent<eng::Image>()->SetColor({0, 0, 0, 1});
                  cover->AddComponent<eng::CutoutMask>()->SetShape(shape);
                  return f.Screen({0, 0});
                },
                "A"},
        HitCase{"CutoutCoverTakesHitsAroundTheHole",
                [](EventsFixture& f) {
                  f.Box("A", {0, 0}, {800, 800});
                  auto* shape = f.Box("Shape", {0, 0}, {300, 300});
                  shape->SetSprite("placeholder/ball_red");
                  shape->SetRaycastTarget(false);
                  auto* cover = f.Rect("Cover", Fill())->GetGameObject();
                  cover->AddComponent<eng::Image>()->SetColor({0, 0, 0, 1});
                  cover->AddComponent<eng::CutoutMask>()->SetShape(shape);
                  // Shape's box ends 150 units from the centre, so at 300 the cover is closed.
                  return f.Screen({300, 0});
                },
                "Cover"}),
    test::RowName());

// Counts the clicks it takes or watches.
struct ClickCounter : eng::Behaviour, eng::IPointerClickHandler {
  // A consuming handler ends the click's way up the hierarchy; one that does not consume counts
  // the click and lets it go on to the objects above.
  explicit ClickCounter(bool consumes = true) : consumes(consumes) {}
  void OnPointerClick(eng::PointerEventData&) override { ++clicks; }
  bool ConsumesClick() const override { return consumes; }
  bool consumes;
  int clicks = 0;
};

// A drag area (a list) under which rows sit.
struct DragArea : eng::Behaviour, eng::IDragHandler, eng::IBeginDragHandler, eng::IEndDragHandler {
  void OnBeginDrag(eng::PointerEventData&) override { ++begins; }
  void OnDrag(eng::PointerEventData& d) override { moved += d.delta; }
  void OnEndDrag(eng::PointerEventData&) override { ++ends; }
  int begins = 0, ends = 0;
  Vec2 moved;
};

class ClickFixture : public EventsFixture {
 public:
  // The controls are kept apart: Ok covers y -60 to 60, Other -460 to -340 and List 300 to 700.
  // Label lies on Ok and takes hits itself, so a press on it has to find the button above it in
  // the hierarchy. The counting listeners are added here, ahead of those a test adds later.
  ClickFixture() {
    ok = AddButton("Ok", {0, 0});
    Box("Label", {0, 0}, {100, 50}, ok->GetGameObject());
    other = AddButton("Other", {0, -400});
    auto* list = Box("List", {0, 500}, {800, 400});
    drag = list->GetGameObject()->AddComponent<DragArea>();
    row = AddButton("Row", {0, 0}, list->GetGameObject());
    ok->OnClick().AddListener([this] { ++okClicks; });
    other->OnClick().AddListener([this] { ++otherClicks; });
    row->OnClick().AddListener([this] { ++rowClicks; });
  }
  eng::Button* AddButton(const std::string& name, Vec2 at, eng::GameObject* parent = nullptr) {
    auto* image = Box(name, at, {300, 120}, parent);
    return image->GetGameObject()->AddComponent<eng::Button>();
  }
  Vec2 Of(const std::string& name) {
    return ScreenOf(eng::FindGameObject(name)->GetComponent<eng::RectTransform>());
  }

  eng::Button* ok = nullptr;
  eng::Button* other = nullptr;
  eng::Button* row = nullptr;
  DragArea* drag = nullptr;
  int okClicks = 0, otherClicks = 0, rowClicks = 0;
};

struct ClickCase {
  const char* name;
  std::function<void(ClickFixture&)> act;
  int ok, other, row;
};

class ClickTest : public ClickFixture, public ::testing::WithParamInterface<ClickCase> {};

// A frame runs before the gesture and another after it, so the injected input has been handled
// when the counts are read. Comparing all three counters also catches a click that lands on the
// wrong button.
TEST_P(ClickTest, ClicksWhereTheReleaseEndsThePress) {
  h.Step();
  GetParam().act(*this);
  h.Step();
  EXPECT_EQ(okClicks, GetParam().ok);
  EXPECT_EQ(otherClicks, GetParam().other);
  EXPECT_EQ(rowClicks, GetParam().row);
}

// Steps a frame after each event, so press, moves and release are handled in separate frames. An
// empty list of moves makes a still press. The release point may differ from the last move, which
// lets a case jump back as it lifts.
void PressMoveRelease(ClickFixture& f, Vec2 down, std::vector<Vec2> moves, Vec2 up) {
  f.h.PointerDown(down);
  f.h.Step();
  for (Vec2 m : moves) {
    f.h.PointerMove(m);
    f.h.Step();
  }
  f.h.PointerUp(up);
  f.h.Step();
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ClickTest,
    ::testing::Values(
        ClickCase{"PressAndReleaseOnIt",
                  [](ClickFixture& f) { PressMoveRelease(f, f.Of("Ok"), {}, f.Of("Ok")); }, 1, 0,
                  0},
        ClickCase{"TapInOneFrame", [](ClickFixture& f) { f.h.Tap(f.Of("Ok")); }, 1, 0, 0},
        ClickCase{"PressOnItReleaseOnAnother",
                  [](ClickFixture& f) {
                    PressMoveRelease(f, f.Of("Ok"), {f.Of("Other")}, f.Of("Other"));
                  },
                  0, 0, 0},
        ClickCase{
            "PressElsewhereReleaseOnIt",
            [](ClickFixture& f) { PressMoveRelease(f, f.Of("Other"), {f.Of("Ok")}, f.Of("Ok")); },
            0, 0, 0},
        ClickCase{"PressOnItsLabel",
                  [](ClickFixture& f) { PressMoveRelease(f, f.Of("Label"), {}, f.Of("Label")); }, 1,
                  0, 0},
        ClickCase{"AwayAndBackBeforeTheRelease",
                  [](ClickFixture& f) {
                    // The pointer travels 200 pixels away and back. No DragArea lies above Ok to
                    // turn this into a drag, so the release over the pressed button still clicks.
                    PressMoveRelease(f, f.Of("Ok"), {f.Of("Other"), f.Of("Ok")}, f.Of("Ok"));
                  },
                  1, 0, 0},
        ClickCase{"SmallWobbleStillClicks",
                  [](ClickFixture& f) {
                    // About 3.6 pixels of movement is too little to start a drag of the list, so
                    // the row keeps its click.
                    PressMoveRelease(f, f.Of("Row"), {f.Of("Row") + Vec2{3, 2}},
                                     f.Of("Row") + Vec2{3, 2});
                  },
                  0, 0, 1},
        ClickCase{"DraggingTheListTakesTheRowsClick",
                  [](ClickFixture& f) {
                    // 30 pixels are enough to start the list's drag. The release is back at the
                    // point of the press, yet the row has already lost its click.
                    PressMoveRelease(f, f.Of("Row"), {f.Of("Row") + Vec2{0, 30}}, f.Of("Row"));
                  },
                  0, 0, 0},
        ClickCase{"NotInteractable",
                  [](ClickFixture& f) {
                    f.ok->SetInteractable(false);
                    f.h.Tap(f.Of("Ok"));
                  },
                  0, 0, 0},
        ClickCase{"UnderAGroupThatIsNotInteractable",
                  [](ClickFixture& f) {
                    f.ok->GetGameObject()->AddComponent<eng::CanvasGroup>()->SetInteractable(false);
                    f.h.Tap(f.Of("Ok"));
                  },
                  0, 0, 0},
        ClickCase{"TwoFingers",
                  [](ClickFixture& f) {
                    auto& input = f.h.GetEngine().GetInput();
                    input.InjectPointerDown(f.Of("Ok"), 1);
                    input.InjectPointerDown(f.Of("Other"), 2);
                    f.h.Step();
                    input.InjectPointerUp(f.Of("Ok"), 1);
                    // Finger 2 pressed Other and lifts over Ok in the same frame as finger 1. The
                    // pressed object has to be remembered per finger: finger 1 gives the one click
                    // and finger 2 gives none.
                    input.InjectPointerUp(f.Of("Ok"), 2);
                    f.h.Step();
                  },
                  1, 0, 0}),
    test::RowName());

TEST_F(ClickFixture, TheDragAreaGetsTheDrag) {
  h.Step();
  // The moves are 30 and then 20 pixels and the deltas must sum to 50, so the stretch that started
  // the drag is included and the release at the last point adds nothing.
  PressMoveRelease(*this, Of("Row"), {Of("Row") + Vec2{0, 30}, Of("Row") + Vec2{0, 50}},
                   Of("Row") + Vec2{0, 50});
  EXPECT_EQ(drag->begins, 1);
  EXPECT_EQ(drag->ends, 1);
  EXPECT_EQ(drag->moved, (Vec2{0, 50}));
}

TEST_F(ClickFixture, AWatcherAddedLaterSeesTheClickAndTheButtonStillGetsIt) {
  h.Step();
  auto* onButton = ok->GetGameObject()->AddComponent<ClickCounter>(false);
  // root is above both buttons, so this counter reaches 1 with the tap on Label and 2 with the tap
  // on Other. The Button on the way does not keep the click from it.
  auto* onParent = root->AddComponent<ClickCounter>(false);
  h.Tap(Of("Label"));
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(onButton->clicks, 1);
  EXPECT_EQ(onParent->clicks, 1);
  h.Tap(Of("Other"));
  EXPECT_EQ(onButton->clicks, 1);
  EXPECT_EQ(onParent->clicks, 2);
  // One that consumes on a child takes the click away from the button, as a nearer receiver.
  eng::FindGameObject("Label")->AddComponent<ClickCounter>(true);
  h.Tap(Of("Label"));
  EXPECT_EQ(okClicks, 1);
}

TEST_F(ClickFixture, AClickHandlerMayDestroyItsButton) {
  h.Step();
  // The object is destroyed while its own click is being delivered, so whatever the dispatch does
  // next has to cope with that. The fixture's counter was added earlier and still records the
  // click.
  ok->OnClick().AddListener([this] { eng::Destroy(ok->GetGameObject()); });
  h.Tap(Of("Ok"));
  EXPECT_EQ(okClicks, 1);
  h.Step();
  EXPECT_EQ(eng::FindGameObject("Ok"), nullptr);
}

TEST_F(ClickFixture, AThrowingListenerIsLoggedAndTheFrameGoesOn) {
  test::LogCapture log;
  h.Step();
  // Runs after the fixture's listener, so okClicks is already 1 when it throws. The log line
  // carries the object's name and the exception's text, and the tap on Other shows that input
  // still works.
  ok->OnClick().AddListener([] { throw std::runtime_error("no gold"); });
  h.Tap(Of("Ok"));
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "an event handler on Ok threw: no gold"), 1);
  h.Tap(Of("Other"));
  EXPECT_EQ(otherClicks, 1);
}

struct EnterExitLog : eng::Behaviour, eng::IPointerEnterHandler, eng::IPointerExitHandler {
  void OnPointerEnter(eng::PointerEventData&) override {
    log->push_back("+" + GetGameObject()->Name());
  }
  void OnPointerExit(eng::PointerEventData&) override {
    log->push_back("-" + GetGameObject()->Name());
  }
  // Borrowed from the test and null at first, so it has to be set before a pointer event arrives.
  std::vector<std::string>* log = nullptr;
};

TEST_F(ClickFixture, EnterAndExitFollowTheHeldPointer) {
  std::vector<std::string> log;
  for (const char* name : {"Ok", "Label", "Other"})
    eng::FindGameObject(name)->AddComponent<EnterExitLog>()->log = &log;
  h.Step();
  PressMoveRelease(*this, Of("Label"), {Of("Other")}, Of("Other"));
  // Enter runs from the outer object to the inner one, exit the other way round. Ok is entered as
  // the parent of Label. The last "-Other" comes from the release, since a lifted finger is over
  // nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"+Ok", "+Label", "-Label", "-Ok", "+Other", "-Other"}));
}

TEST_F(ClickFixture, APressSelectsTheControlAndAPressOnNothingClearsIt) {
  h.Step();
  h.Tap(Of("Ok"));
  EXPECT_EQ(Events()->SelectedObject(), ok->GetGameObject());
  // {5, 5} is canvas point {-530, 950}, near the top left corner, which none of the controls
  // covers.
  h.Tap({5, 5});
  EXPECT_EQ(Events()->SelectedObject(), nullptr);
}

TEST_F(ClickFixture, PollingSeesTheFrameOfPressAndRelease) {
  h.Step();
  h.PointerDown({5, 5});
  h.Step();
  EXPECT_TRUE(eng::EventSystem::PointerPressedThisFrame());
  EXPECT_FALSE(eng::EventSystem::PrimaryReleasedThisFrame());
  h.PointerUp({5, 5});
  h.Step();
  EXPECT_TRUE(eng::EventSystem::PrimaryReleasedThisFrame());
  // The flags describe the frame just stepped, so one more step without input clears the release.
  h.Step();
  EXPECT_FALSE(eng::EventSystem::PrimaryReleasedThisFrame());
  // A finger that is not the first one ending is not the primary release.
  auto& input = h.GetEngine().GetInput();
  input.InjectPointerDown({5, 5}, 7);
  input.InjectPointerDown({9, 9}, 8);
  h.Step();
  // Finger 7 went down first and is still held, so the end of finger 8 counts as a pointer release
  // but not as the primary one.
  input.InjectPointerUp({9, 9}, 8);
  h.Step();
  EXPECT_FALSE(eng::EventSystem::PrimaryReleasedThisFrame());
  EXPECT_TRUE(eng::EventSystem::PointerReleasedThisFrame());
}

TEST_F(ClickFixture, PointerOverAnObjectWhileHeld) {
  h.Step();
  h.PointerDown(Of("Ok"));
  h.Step();
  EXPECT_TRUE(Events()->IsPointerOverGameObject());
  h.PointerMove({5, 5});
  h.Step();
  EXPECT_FALSE(Events()->IsPointerOverGameObject());
}

}  // namespace
