/*
 * Checks how platform events become engine state: pausing, quitting, pointer, key and text input,
 * and the screen size. The base fixture hands ready-made events straight to Apply, so its tests
 * need no SDL video. The derived one starts SDL video, pushes raw events into SDL's queue and lets
 * Pump translate them. Results are read back from the engine and its Input, where BeginFrame marks
 * the frame edge that pressed and released depend on.
 */
#include "engine/platform/PlatformEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"

namespace eng {
namespace {

using Kind = PlatformEvent::Kind;

PlatformEvent Event(Kind kind) {
  PlatformEvent e;
  e.kind = kind;
  return e;
}

class PlatformEventsTest : public ::testing::Test {
 protected:
  void Apply(Kind kind) { events.Apply(Event(kind), engine, engine.GetInput()); }

  Engine engine;
  PlatformEvents events;
};

// The pause is checked after each step, not just at the end of a row. Causes are separate: after
// FocusLost and Minimized, Restored lifts only the second, so the engine stays paused until
// FocusGained. Repeats do not stack: two Minimized need one Restored.
TEST_F(PlatformEventsTest, PausedWhileMinimisedUnfocusedOrInBackground) {
  struct Step {
    Kind kind;
    bool paused;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"minimise and restore", {{Kind::Minimized, true}, {Kind::Restored, false}}},
      {"focus lost and gained", {{Kind::FocusLost, true}, {Kind::FocusGained, false}}},
      {"phone background", {{Kind::EnteredBackground, true}, {Kind::EnteredForeground, false}}},
      {"restored but still unfocused",
       {{Kind::FocusLost, true},
        {Kind::Minimized, true},
        {Kind::Restored, true},
        {Kind::FocusGained, false}}},
      {"repeated events",
       {{Kind::Minimized, true},
        {Kind::Minimized, true},
        {Kind::Restored, false},
        {Kind::Restored, false}}},
      {"resume without a pause", {{Kind::FocusGained, false}, {Kind::Restored, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own engine and event state, so a pause cause left by one row cannot reach
    // the next.
    Engine caseEngine;
    PlatformEvents caseEvents;
    for (const Step& step : c.steps) {
      caseEvents.Apply(Event(step.kind), caseEngine, caseEngine.GetInput());
      EXPECT_EQ(caseEngine.Paused(), step.paused) << static_cast<int>(step.kind);
    }
    EXPECT_FALSE(caseEngine.QuitRequested());
  }
}

TEST_F(PlatformEventsTest, QuitReachesTheEngine) {
  Apply(Kind::Quit);
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(PlatformEventsTest, FocusLossLetsGoOfEverythingHeld) {
  Input& input = engine.GetInput();
  input.BeginFrame();
  input.FeedPointerDown(3, {10, 20});
  input.FeedKey(Key::Space, true);
  // Moves the presses into an earlier frame, so pointer and key are merely held when focus goes
  // and the releases below come from the focus loss.
  input.BeginFrame();
  Apply(Kind::FocusLost);
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.KeyHeld(Key::Space));
  EXPECT_TRUE(input.KeyReleased(Key::Space));
}

TEST_F(PlatformEventsTest, ForwardsInputAndScreenSize) {
  Input& input = engine.GetInput();
  input.BeginFrame();
  input.StartTextInput();

  PlatformEvent down = Event(Kind::PointerDown);
  down.pointerId = 5;
  down.position = {100, 200};
  events.Apply(down, engine, input);
  PlatformEvent key = Event(Kind::KeyDown);
  key.key = static_cast<int32_t>(Key::Escape);
  events.Apply(key, engine, input);
  PlatformEvent text = Event(Kind::Text);
  text.text = "é";
  events.Apply(text, engine, input);
  PlatformEvent resized = Event(Kind::Resized);
  resized.width = 720;
  resized.height = 1280;
  events.Apply(resized, engine, input);

  ASSERT_NE(input.FindPointer(5), nullptr);
  EXPECT_TRUE(input.FindPointer(5)->pressedThisFrame);
  EXPECT_EQ(input.PointerPosition(), (Vec2{100, 200}));
  EXPECT_TRUE(input.BackPressed());
  EXPECT_EQ(input.TextThisFrame(), "é");
  EXPECT_EQ(engine.GetPlatform().GetDevice().ScreenWidth(), 720);
  EXPECT_EQ(engine.GetPlatform().GetDevice().ScreenHeight(), 1280);
  input.StopTextInput();
}

TEST_F(PlatformEventsTest, HeadlessPumpDoesNothing) {
  // This test is about pumping without video, so the subsystem must be down; SdlPumpTest releases
  // it in TearDown for that reason too.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  events.Pump(engine, engine.GetInput());
  engine.GetPlatform().PumpEvents(engine.GetInput());
  EXPECT_FALSE(engine.Paused());
  EXPECT_FALSE(engine.QuitRequested());
}

// Real SDL events through the dummy video driver.
class SdlPumpTest : public PlatformEventsTest {
 protected:
  void SetUp() override {
    // The 0 keeps a driver already set in the environment. The variable must be set before video
    // starts, as SDL picks its driver then.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    // Starting video can queue events of its own. Pumping gathers them first, so the flush removes
    // them and a test sees what it pushed.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine.GetInput().BeginFrame();
  }
  // GoogleTest runs TearDown even when SetUp skipped the test, so video may not be up here.
  void TearDown() override {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // SDL copies the event into its queue, so a local is enough. It returns 1 when queued; 0
  // (filtered) or a negative value (error) fails the check.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  static SDL_Event Button(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
};

TEST_F(SdlPumpTest, WindowEventsPauseAndResume) {
  Push(Window(SDL_WINDOWEVENT_MINIMIZED));
  events.Pump(engine, engine.GetInput());
  EXPECT_TRUE(engine.Paused());
  Push(Window(SDL_WINDOWEVENT_RESTORED));
  events.Pump(engine, engine.GetInput());
  EXPECT_FALSE(engine.Paused());
}

TEST_F(SdlPumpTest, QuitEventRequestsQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  events.Pump(engine, engine.GetInput());
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(SdlPumpTest, LeftMouseButtonIsThePointerAndTouchCopiesAreSkipped) {
  Input& input = engine.GetInput();
  // SDL can repeat a touch as a mouse event carrying this id; counting it would give one finger
  // two pointers.
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 1, 1));
  Push(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 2, 2));
  events.Pump(engine, input);
  EXPECT_FALSE(input.PointerPressed());

  Push(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 30, 40));
  events.Pump(engine, input);
  EXPECT_TRUE(input.PointerPressed());
  ASSERT_NE(input.FindPointer(kMousePointerId), nullptr);
  EXPECT_EQ(input.PointerPosition(), (Vec2{30, 40}));

  // No BeginFrame has run since the press, so both fall in one frame: the release must still show
  // and the hold must end.
  Push(Button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 31, 41));
  events.Pump(engine, input);
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.PointerHeld());
}

TEST_F(SdlPumpTest, TouchesAreScaledToTheScreen) {
  Input& input = engine.GetInput();
  // SDL gives finger positions as fractions of the window, so 0.25 of 1000 is 250 and 0.5 of 2000
  // is 1000.
  engine.GetPlatform().GetDevice().SetScreenSize(1000, 2000);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.5f;
  Push(finger);
  events.Pump(engine, input);
  const PointerState* pointer = input.FindPointer(77);
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->position, (Vec2{250, 1000}));
}

TEST_F(SdlPumpTest, TouchesInALetterboxedWindowUseTheLogicalSize) {
  // A window twice the logical size: touches must land where the cameras think they do.
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 1080, 1920, SDL_WINDOW_HIDDEN);
  if (!window) GTEST_SKIP() << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    SDL_DestroyWindow(window);
    GTEST_SKIP() << SDL_GetError();
  }
  // The fractions apply to this size, not to the window's pixels: 0.5 * 540 = 270 and 0.25 * 960 =
  // 240, where window pixels would give 540 and 480.
  SDL_RenderSetLogicalSize(renderer, 540, 960);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.windowID = SDL_GetWindowID(window);
  finger.tfinger.fingerId = 5;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  events.Pump(engine, engine.GetInput());
  const PointerState* pointer = engine.GetInput().FindPointer(5);
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->position, (Vec2{270, 240}));
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

TEST_F(SdlPumpTest, KeysIgnoreRepeats) {
  Input& input = engine.GetInput();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  Push(key);
  events.Pump(engine, input);
  EXPECT_TRUE(input.BackPressed());

  // A new frame clears the pressed state but not the hold, so a repeat wrongly taken as a press
  // would show up below.
  input.BeginFrame();
  key.key.repeat = 1;
  Push(key);
  events.Pump(engine, input);
  EXPECT_FALSE(input.BackPressed());
  EXPECT_TRUE(input.KeyHeld(Key::AndroidBack));
}

}  // namespace
}  // namespace eng
