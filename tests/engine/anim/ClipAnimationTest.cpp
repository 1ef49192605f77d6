/*
 * Plays small clips parsed from JSON on a popup object with one child and checks the poses, events
 * and log lines that come out. The fixture builds the object, adds both clips and records each
 * event with the frame it came in; a test then starts a clip, steps the harness at 0.01 s per
 * frame and compares. Since the frame length is fixed, expected frames and poses follow directly
 * from the key times in the JSON. The parameterized suite at the end plays nothing: it hands
 * faulty clips to the same parser and looks for the message that names the field.
 */
#include "engine/anim/ClipAnimation.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Harness.h"

namespace {

// Returns null when the clip's content is refused, with the reasons in errors; a caller that
// passes no list loses them. The text itself must be well-formed JSON, as nlohmann's parse throws
// otherwise.
std::shared_ptr<eng::AnimationClip> Clip(const std::string& json,
                                         std::vector<std::string>* errors = nullptr) {
  std::vector<std::string> local;
  return eng::AnimationClip::Parse(nlohmann::ordered_json::parse(json), "clip", "clip.json",
                                   errors ? errors : &local);
}

// 0.505 s: the object grows from 0 to 1, its child "Icon" fades in and shows from 0.25 s on,
// its sprite switches at 0.4 s; "Flash" at 0.205 s and "Done" at the end.
const char* kPop = R"({
  "name": "Pop", "duration": 0.505,
  "curves": [
    { "path": "", "property": "scale", "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": [1, 1] } ] },
    { "path": "", "property": "position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 0.5, "value": [2, 4] } ] },
    { "path": "Icon", "property": "alpha", "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 1 } ] },
    { "path": "Icon", "property": "active", "keys": [ { "time": 0, "value": false }, { "time": 0.25, "value": true } ] },
    { "path": "Icon", "property": "sprite", "keys": [ { "time": 0, "value": "a/one" }, { "time": 0.4, "value": "a/two" } ] },
    { "path": "Icon", "property": "rotation", "keys": [ { "time": 0, "value": 0, "curve": "stepped" }, { "time": 0.5, "value": 90 } ] }
  ],
  "events": [ { "time": "end", "name": "Done" }, { "time": 0.205, "name": "Flash" } ]
})";

// The "end" event falls on the 0.3 s duration, so every finished loop raises one "Beat".
const char* kPulse = R"({ "name": "Pulse", "loop": true, "duration": 0.3,
  "curves": [ { "path": "", "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 0.3, "value": 30 } ] } ],
  "events": [ { "time": "end", "name": "Beat" } ] })";

// Gets its events by sitting on the animated object, with no AddEventListener call. It formats
// them as the fixture does, so the two lists can be compared directly.
struct Receiver : eng::Behaviour, eng::ClipEventReceiver {
  std::vector<std::string> names;
  void OnClipEvent(const eng::ClipEvent& e) override { names.push_back(e.clip + ":" + e.name); }
};

class ClipFixture : public ::testing::Test {
 protected:
  ClipFixture() : h({.dt = 0.01f}) {
    go = eng::GameObject::Create("Popup");
    // The name has to match the "Icon" path in kPop's curves, which is how the clip finds this
    // child.
    icon = eng::GameObject::Create("Icon", go->GetTransform())
               ->AddComponent<eng::SpriteRenderer>("a/one");
    anim = go->AddComponent<eng::ClipAnimation>();
    anim->SetPlayAutomatically(false);
    // Added first, which makes Pop the clip that automatic play starts.
    anim->AddClip(Clip(kPop));
    anim->AddClip(Clip(kPulse));
    anim->AddEventListener([this](const eng::ClipEvent& e) {
      events.push_back(e.clip + ":" + e.name);
      frames.push_back(eng::Time::FrameCount());
    });
  }
  test::Harness h;
  eng::GameObject* go = nullptr;
  eng::SpriteRenderer* icon = nullptr;
  eng::ClipAnimation* anim = nullptr;
  std::vector<std::string> events;
  std::vector<int64_t> frames;
};

TEST_F(ClipFixture, EventsComeAtTheirTimesAndTheEndEventAtTheEnd) {
  auto* receiver = go->AddComponent<Receiver>();
  ASSERT_TRUE(anim->Play("Pop"));
  EXPECT_TRUE(anim->IsPlaying("Pop"));
  h.Step(80);
  EXPECT_EQ(events, (std::vector<std::string>{"Pop:Flash", "Pop:Done"}));
  // At 0.01 s per frame, 0.205 s is first passed in frame 21 and the 0.505 s end in frame 51. Both
  // times lie midway between frames, so rounding in the summed time cannot move an event to a
  // neighbouring frame. "Flash" comes first although the JSON lists "Done" before it.
  EXPECT_EQ(frames, (std::vector<int64_t>{21, 51}));
  EXPECT_EQ(receiver->names, events);
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(ClipFixture, KeysPoseTheObjectAndItsChildren) {
  anim->Play("Pop");
  // No frame has run yet: Play itself applies the pose at time 0, so the popup does not show its
  // old pose first.
  EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
  EXPECT_EQ(go->GetTransform()->LocalScale().x, 0);
  h.Step(30);
  EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
  // At 0.3 s the keys from 0 to 0.5 s are 0.6 of the way: alpha is 0.6 and y is 0.6 * 4 = 2.4.
  EXPECT_NEAR(icon->GetColor().a, 0.6f, 1e-3f);
  EXPECT_NEAR(go->GetTransform()->LocalPosition().y, 2.4f, 1e-3f);
  EXPECT_EQ(icon->SpriteId(), "a/one");
  EXPECT_EQ(icon->GetTransform()->LocalRotation(), 0);  // stepped until the end
  h.Step(30);
  EXPECT_EQ(icon->SpriteId(), "a/two");
  EXPECT_EQ(go->GetTransform()->LocalScale(), (eng::Vec3{1, 1, 1}));  // the end pose stays
  EXPECT_EQ(icon->GetTransform()->LocalRotation(), 90);
}

TEST_F(ClipFixture, ALoopingClipEndsEveryLoopUntilStopped) {
  anim->Play("Pulse");
  // 0.95 s covers the loop ends at 0.3, 0.6 and 0.9 s. The 100 frames after Stop would reach three
  // more, so an unchanged count shows that the clip really stopped.
  h.Step(95);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_TRUE(anim->IsPlaying("Pulse"));
  anim->Stop();
  h.Step(100);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(ClipFixture, PlayingAnotherClipFromAListenerDropsTheRest) {
  h.SetDt(1.0f);  // one frame raises both events of Pop
  anim->AddEventListener([this](const eng::ClipEvent& e) {
    // The fixture's listener was added earlier and has recorded "Flash" by now. Switching clips
    // here discards Pop's pending "Done", and Pulse raises no "Beat" in this frame although the 1
    // s step is longer than its loop.
    if (e.name == "Flash") anim->Play("Pulse");
  });
  anim->Play("Pop");
  h.Step();
  EXPECT_EQ(events, std::vector<std::string>{"Pop:Flash"});
  EXPECT_TRUE(anim->IsPlaying("Pulse"));
}

TEST_F(ClipFixture, ScaledClipsWaitAtTimeScaleZeroAndUnscaledOnesPlay) {
  eng::Time::SetTimeScale(0);
  anim->Play("Pop");
  h.Step(60);
  EXPECT_TRUE(events.empty());
  // Pop is still playing, held at its start, so it needs no second Play: 60 unscaled frames make
  // 0.6 s, enough to pass both events.
  anim->SetUnscaledTime(true);
  h.Step(60);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(ClipFixture, PlaysTheDefaultClipByItself) {
  anim->SetPlayAutomatically(true);
  // The copy takes over the clips, their order and the automatic play flag, and has started Pop by
  // itself after one step.
  auto* other = eng::Instantiate(go);
  h.Step();
  auto* clone = other->GetComponent<eng::ClipAnimation>();
  EXPECT_TRUE(clone->IsPlaying("Pop"));
  EXPECT_EQ(clone->ClipNames(), (std::vector<std::string>{"Pop", "Pulse"}));
}

TEST_F(ClipFixture, AMissingClipIsLoggedAndPlaysNothing) {
  test::LogCapture logs;
  EXPECT_FALSE(anim->Play("Shake"));
  EXPECT_TRUE(logs.Contains("no clip \"Shake\""));
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(ClipFixture, AMissingChildIsLoggedAndTheRestPlays) {
  test::LogCapture logs;
  eng::Destroy(icon->GetGameObject());
  // Lets the destroyed child go before Play looks for it.
  h.Step();
  anim->Play("Pop");
  EXPECT_TRUE(logs.Contains("no child \"Icon\""));
  h.Step(60);
  // Four of Pop's six curves aim at the missing child, yet both events still arrive.
  EXPECT_EQ(events.size(), 2u);
}

// One faulty clip: name becomes part of the test's name, and error is a piece of the message
// expected from the parser.
struct BrokenClip {
  const char* name;
  const char* json;
  const char* error;
};
class ClipBroken : public ::testing::TestWithParam<BrokenClip> {};

TEST_P(ClipBroken, NamesTheField) {
  std::vector<std::string> errors;
  EXPECT_FALSE(Clip(GetParam().json, &errors));
  // The messages are joined so that the expected one may stand anywhere among them, and a failure
  // prints them all.
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find(GetParam().error), std::string::npos) << all;
}

// The first case also checks the "clip.json: " prefix, the source name that Clip passes to the
// parser; the others match from the field path on.
const BrokenClip kBrokenClips[] = {
    {"UnknownProperty", R"({"curves": [{"property": "colour", "keys": []}]})",
     "clip.json: curves[0].property: unknown property \"colour\""},
    {"NoKeys", R"({"curves": [{"property": "scale", "keys": []}]})",
     "curves[0].keys: needs at least 1 entry, has 0"},
    {"AlphaOutOfRange", R"({"curves": [{"property": "alpha", "keys": [{"time": 0, "value": 2}]}]})",
     "curves[0].keys[0].value: must be from 0 to 1"},
    {"ActiveNotABool", R"({"curves": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})",
     "curves[0].keys[0].value: must be true or false, got 1"},
    {"BadEventTime", R"({"events": [{"time": "start", "name": "x"}]})",
     "events[0].time: must be a number or \"end\", got \"start\""},
    {"EventWithoutName", R"({"events": [{"time": 0}]})", "events[0].name: missing"},
};
// GoogleTest accepts just letters, digits and underscores in these names, and each must be unique,
// so a new case's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, ClipBroken, ::testing::ValuesIn(kBrokenClips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
