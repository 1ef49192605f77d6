/*
 * Scripts pointer, key, scroll and text events against a bare Input, with no engine around it, and
 * checks the edges, held state, positions and text it reports. Events arrive in two ways: Feed
 * calls act on the current frame at once, while Inject calls wait for the next BeginFrame.
 * BeginFrame also drops the edges, scroll and text of the frame before, so where it stands among
 * the other calls decides what a frame reads.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

// One frame of a scripted pointer or key sequence: what is fed, then what the frame reads.
struct Op {
  enum Kind { Down, Move, Up } kind;
  PointerId id;
  Vec2 position;
};

Op Down(PointerId id = kMousePointerId) { return {Op::Down, id, {}}; }
Op Up(PointerId id = kMousePointerId) { return {Op::Up, id, {}}; }
Op Move(Vec2 position) { return {Op::Move, kMousePointerId, position}; }

// The three flags are for all pointers together: when finger 1 of two lifts, released is true
// while held stays true because of finger 2.
struct PointerFrame {
  std::vector<Op> ops;
  bool pressed;
  bool held;
  bool released;
};

struct PointerCase {
  const char* name;
  std::vector<PointerFrame> frames;
};

// Held is the state after the frame's last event, while the edges remember what happened during
// it. Down then Up in one frame reads pressed and released but not held; Up then Down on a held
// pointer reads all three.
const PointerCase kPointerCases[] = {
    {"press, hold, release",
     {{{Down()}, true, true, false},
      {{}, false, true, false},
      {{Move({5, 5})}, false, true, false},
      {{Up()}, false, false, true},
      {{}, false, false, false}}},
    {"tap inside one frame reports both edges once",
     {{{Down(), Up()}, true, false, true}, {{}, false, false, false}}},
    {"up, down again in one frame",
     {{{Down()}, true, true, false}, {{Up(), Down()}, true, true, true}, {{}, false, true, false}}},
    {"up without a down is ignored", {{{Up()}, false, false, false}}},
    {"two fingers",
     {{{Down(1)}, true, true, false},
      {{Down(2)}, true, true, false},
      {{Up(1)}, false, true, true},
      {{Up(2)}, false, false, true}}},
};

void Feed(Input& input, const Op& op) {
  switch (op.kind) {
    case Op::Down:
      input.FeedPointerDown(op.id, op.position);
      break;
    case Op::Move:
      input.FeedPointerMove(op.id, op.position);
      break;
    case Op::Up:
      input.FeedPointerUp(op.id, op.position);
      break;
  }
}

// The Inject calls take the position first and the id second, the other way round from the Feed
// calls.
void Inject(Input& input, const Op& op) {
  switch (op.kind) {
    case Op::Down:
      input.InjectPointerDown(op.position, op.id);
      break;
    case Op::Move:
      input.InjectPointerMove(op.position, op.id);
      break;
    case Op::Up:
      input.InjectPointerUp(op.position, op.id);
      break;
  }
}

TEST(InputPointerTest, EdgesAndHeldAcrossFrames) {
  // Fed events land in the current frame; injected ones in the next. Both must read the same.
  for (bool injected : {false, true}) {
    for (const PointerCase& c : kPointerCases) {
      SCOPED_TRACE(testing::Message() << c.name << (injected ? " (injected)" : " (fed)"));
      // Each case needs a fresh Input, since "up, down again in one frame" ends with the pointer
      // still held.
      Input input;
      int frame = 0;
      for (const PointerFrame& f : c.frames) {
        SCOPED_TRACE(frame++);
        // Injected events go in before BeginFrame, which delivers them; fed ones go in after it,
        // or it would clear their edges before they are read.
        if (injected) {
          for (const Op& op : f.ops) Inject(input, op);
          input.BeginFrame();
        } else {
          input.BeginFrame();
          for (const Op& op : f.ops) Feed(input, op);
        }
        EXPECT_EQ(input.PointerPressed(), f.pressed);
        EXPECT_EQ(input.PointerHeld(), f.held);
        EXPECT_EQ(input.PointerReleased(), f.released);
      }
    }
  }
}

TEST(InputPointerTest, InjectedEventsWaitForTheNextFrame) {
  Input input;
  input.BeginFrame();
  // A tap is a down and an up at one place, so both edges show in the same frame once it is
  // delivered.
  input.InjectTap({3, 4});
  EXPECT_TRUE(input.HasPendingInjections());
  EXPECT_FALSE(input.PointerPressed());
  input.BeginFrame();
  EXPECT_FALSE(input.HasPendingInjections());
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_EQ(input.PointerPosition(), (Vec2{3, 4}));
}

TEST(InputPointerTest, PositionsAndPointerList) {
  Input input;
  input.BeginFrame();
  input.FeedPointerMove(kMousePointerId, {1, 1});  // hovering: a position, no pointer
  EXPECT_EQ(input.PointerPosition(), (Vec2{1, 1}));
  EXPECT_TRUE(input.Pointers().empty());

  input.FeedPointerDown(10, {100, 200});
  input.FeedPointerDown(11, {300, 400});
  // Ends the frame of both presses, so that pointer 10 below is held without counting as pressed
  // this frame.
  input.BeginFrame();
  input.FeedPointerMove(10, {110, 210});
  input.FeedPointerUp(11, {305, 405});

  ASSERT_EQ(input.Pointers().size(), 2u);
  EXPECT_EQ(input.Pointers()[0].id, 10);
  const PointerState* first = input.FindPointer(10);
  ASSERT_NE(first, nullptr);
  // The press position stays where the finger went down, while position follows its moves.
  EXPECT_EQ(first->pressPosition, (Vec2{100, 200}));
  EXPECT_EQ(first->position, (Vec2{110, 210}));
  EXPECT_TRUE(first->held);
  EXPECT_FALSE(first->pressedThisFrame);
  const PointerState* second = input.FindPointer(11);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->releasedThisFrame);
  EXPECT_FALSE(second->held);
  // The overall position comes from the latest event of whichever pointer, here the lifting of 11,
  // even though 10 is still down.
  EXPECT_EQ(input.PointerPosition(), (Vec2{305, 405}));

  input.BeginFrame();  // a released pointer is forgotten after its frame
  EXPECT_EQ(input.FindPointer(11), nullptr);
  EXPECT_NE(input.FindPointer(10), nullptr);
}

TEST(InputPointerTest, ScrollAddsUpWithinAFrame) {
  Input input;
  input.BeginFrame();
  input.FeedScroll({0, 1});
  input.FeedScroll({0, 2});
  EXPECT_EQ(input.ScrollDelta(), (Vec2{0, 3}));
  // Waits for the next frame and doesn't join the {0, 3} already summed: BeginFrame starts again
  // from zero, so only {1, 0} is read there.
  input.InjectScroll({1, 0});
  input.BeginFrame();
  EXPECT_EQ(input.ScrollDelta(), (Vec2{1, 0}));
  input.BeginFrame();
  EXPECT_EQ(input.ScrollDelta(), (Vec2{}));
}

TEST(InputKeyTest, EdgesRepeatsAndHeld) {
  Input input;
  input.BeginFrame();
  input.FeedKey(Key::A, true);
  EXPECT_TRUE(input.KeyPressed(Key::A));
  EXPECT_TRUE(input.KeyHeld(Key::A));
  EXPECT_FALSE(input.KeyPressed(Key::B));

  input.BeginFrame();
  // An auto-repeat from the keyboard keeps the key held but gives no new press edge.
  input.FeedKey(Key::A, true, /*repeat=*/true);
  input.FeedKey(Key::A, true);  // a second down while held is no new press
  EXPECT_FALSE(input.KeyPressed(Key::A));
  EXPECT_TRUE(input.KeyHeld(Key::A));

  input.BeginFrame();
  input.FeedKey(Key::A, false);
  EXPECT_TRUE(input.KeyReleased(Key::A));
  EXPECT_FALSE(input.KeyHeld(Key::A));

  input.BeginFrame();
  // As with a tap, a key that goes down and up within one frame must show both edges, or a quick
  // press would be lost.
  input.FeedKey(Key::Space, true);
  input.FeedKey(Key::Space, false);
  EXPECT_TRUE(input.KeyPressed(Key::Space));
  EXPECT_TRUE(input.KeyReleased(Key::Space));
  EXPECT_FALSE(input.KeyHeld(Key::Space));
  input.FeedKey(Key::B, false);  // up without down
  EXPECT_FALSE(input.KeyReleased(Key::B));

  input.BeginFrame();
  EXPECT_FALSE(input.KeyPressed(Key::Space));
  EXPECT_FALSE(input.KeyReleased(Key::Space));
}

TEST(InputKeyTest, BackButtonIsEscapeOrAndroidBackForOneFrame) {
  for (Key back : {Key::Escape, Key::AndroidBack}) {
    SCOPED_TRACE(static_cast<int>(back));
    Input input;
    input.InjectKey(back, true);
    input.BeginFrame();
    EXPECT_TRUE(input.BackPressed());
    // The key is still down here, but back is read from the press edge, so holding it doesn't go
    // back again. Letting it go doesn't count either.
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
    input.InjectKey(back, false);
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
    EXPECT_TRUE(input.KeyReleased(back));
  }
  Input input;
  input.InjectKey(Key::Return, true);
  input.BeginFrame();
  EXPECT_FALSE(input.BackPressed());
}

TEST(InputKeyTest, SdlKeycodesConvert) {
  Input input;
  input.BeginFrame();
  // SDL gives letter keys the code of their lower-case character, so a raw 'q' cast to Key has to
  // read as Key::Q.
  input.FeedKey(static_cast<Key>('q'), true);
  EXPECT_TRUE(input.KeyPressed(Key::Q));
}

TEST(InputTextTest, RecordedOnlyWhileActiveAndForOneFrame) {
  Input input;
  input.BeginFrame();
  input.FeedText("ignored");
  EXPECT_EQ(input.TextThisFrame(), "");

  input.StartTextInput();
  EXPECT_TRUE(input.TextInputActive());
  // Pieces fed in one frame are joined in order. The earlier "ignored" doesn't turn up here, so
  // text fed while inactive is dropped, not kept for later.
  input.FeedText("Hé");
  input.FeedText("llo 🎈");
  EXPECT_EQ(input.TextThisFrame(), "Héllo 🎈");

  input.InjectText("next");
  input.BeginFrame();
  EXPECT_EQ(input.TextThisFrame(), "next");
  input.BeginFrame();
  EXPECT_EQ(input.TextThisFrame(), "");

  input.StopTextInput();
  // Injected text obeys the same rule: with text input stopped, the next frame reads nothing.
  input.InjectText("after stop");
  input.BeginFrame();
  EXPECT_EQ(input.TextThisFrame(), "");
  EXPECT_FALSE(input.TextInputActive());
}

TEST(InputTest, ReleaseAllGivesUpEdgesForWhatWasHeld) {
  Input input;
  input.BeginFrame();
  input.FeedPointerDown(1, {5, 5});
  input.FeedPointerDown(2, {6, 6});
  input.FeedKey(Key::Left, true);
  // Clears the press edges, so that what is read next comes from ReleaseAll alone.
  input.BeginFrame();
  input.ReleaseAll();
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_TRUE(input.KeyReleased(Key::Left));
  EXPECT_FALSE(input.KeyHeld(Key::Left));
  // The released pointer can still be looked up in this frame and stays at its last place rather
  // than jumping to the origin.
  EXPECT_EQ(input.FindPointer(2)->position, (Vec2{6, 6}));
}

}  // namespace
}  // namespace eng
