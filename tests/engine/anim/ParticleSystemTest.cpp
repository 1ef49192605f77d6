/*
 * Checks how particle effects are parsed from JSON and how a system emits, ages, moves and draws
 * them. Text goes through `Effect` into a shared effect, `Make` puts that on an object, and the
 * tests then step the engine and compare counts, positions and recorded quads. Most of them share
 * `kSparks`, so the expected numbers follow from its rate, burst and lifetime at 0.01 s per step.
 * The broken cases need no engine and read just the error list.
 */
#include "engine/anim/ParticleSystem.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

// Without `errors` the JSON must be valid, and the first complaint is shown if it isn't. With
// `errors` the complaints go to the caller and nothing is checked here. Text that isn't JSON at
// all throws from the JSON parser before the effect is looked at.
std::shared_ptr<eng::ParticleEffect> Effect(const std::string& json,
                                            std::vector<std::string>* errors = nullptr) {
  std::vector<std::string> local;
  auto fx = eng::ParticleEffect::Parse(nlohmann::ordered_json::parse(json), "fx.json",
                                       errors ? errors : &local);
  EXPECT_TRUE(errors || local.empty()) << local.front();
  return fx;
}

// A burst of 10 at the start of each 1 s cycle, 20 per second besides; particles live 0.5 s
// and fly right at 2 units per second.
const char* kSparks = R"({ "sprite": "test/dot", "duration": 1, "maxParticles": 50, "rate": 20,
  "bursts": [ { "time": 0, "count": 10 } ], "lifetime": 0.5, "speed": 2, "direction": 0,
  "size": [0.1, 0.2], "sizeOverLife": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0 } ],
  "colorOverLife": [ { "time": 0, "value": "#ffffff" }, { "time": 1, "value": "#ffffff00" } ] })";

class ParticleFixture : public ::testing::Test, public animtest::DrawHarness {
 protected:
  eng::ParticleSystem* Make(const std::string& json, bool playOnAwake = true) {
    auto* go = eng::GameObject::Create("Sparks");
    // The object is switched off while it is set up, so that the effect and the play-on-awake flag
    // are in place before the component wakes. Added to an active object, it could wake without
    // either.
    go->SetActive(false);
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->SetEffect(Effect(json));
    ps->SetPlayOnAwake(playOnAwake);
    go->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleFixture, BurstsAndRateEmitAndLifetimeEnds) {
  auto* ps = Make(kSparks);
  h.Step();
  EXPECT_EQ(ps->ParticleCount(), 10);  // the burst; the rate has not made a whole one yet
  // After 33 steps the rate has made 0.33 x 20 = 6.6 particles, of which 6 are whole.
  h.Step(32);
  EXPECT_EQ(ps->ParticleCount(), 16);  // burst + 0.33 s x 20, none dead yet
  // At 0.63 s the rate has made 12, and the two from about 0.05 and 0.1 s have passed their 0.5 s
  // along with the burst.
  h.Step(30);
  EXPECT_EQ(ps->ParticleCount(), 10);  // the burst died; 0.5 s of rate alive
}

TEST_F(ParticleFixture, AOneShotEffectStopsEmittingAndDiesOut) {
  auto* ps = Make(kSparks);
  // 1.05 s is past the 1 s cycle, so emission has ended, but particles born near the end live
  // until about 1.5 s. The next 60 steps reach 1.65 s. `IsPlaying` follows emission and `IsAlive`
  // the particles.
  h.Step(105);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  h.Step(60);
  EXPECT_FALSE(ps->IsAlive());
  // Playing again begins a new cycle from time 0, burst included.
  ps->Play();
  h.Step();
  EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(ParticleFixture, StopLetsParticlesLiveAndClearRemovesThem) {
  auto* ps = Make(kSparks);
  h.Step(10);
  ps->Stop();
  const int alive = ps->ParticleCount();
  // At 0.2 s no particle is old enough to die, and 0.1 s of rate would have added two. An
  // unchanged count therefore shows that emission stopped and the living were kept.
  h.Step(10);
  EXPECT_EQ(ps->ParticleCount(), alive);
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleFixture, ParticlesMoveFadeAndDraw) {
  auto* ps = Make(kSparks, false);
  // `Emit` works on a system that isn't playing, which leaves exactly three particles of the same
  // age.
  ps->Emit(3);
  // 0.25 s at 2 units per second is 0.5 units, and half of the 0.5 s life brings the alpha from 1
  // to 0.5.
  h.Step(25);
  for (const auto& p : ps->Particles()) EXPECT_NEAR(p.position.x, 0.5f, 1e-3f);
  ASSERT_EQ(recorder->quads.size(), 3u);
  EXPECT_NEAR(recorder->quads[0].color.a, 0.5f, 0.02f);
}

TEST_F(ParticleFixture, TheCapHoldsAndNothingEmitsWithoutPlay) {
  auto* ps = Make(kSparks, false);
  h.Step(10);
  EXPECT_EQ(ps->ParticleCount(), 0);
  // A request over the effect's `maxParticles` is cut to 50, not refused.
  ps->Emit(500);
  EXPECT_EQ(ps->ParticleCount(), 50);
}

TEST_F(ParticleFixture, ScaledTimeStopsAtTimeScaleZeroUnscaledGoesOn) {
  auto* ps = Make(kSparks, false);
  ps->Emit(1);
  eng::Time::SetTimeScale(0);
  h.Step(10);
  EXPECT_EQ(ps->Particles()[0].age, 0);
  ps->SetUnscaledTime(true);
  h.Step(10);
  EXPECT_NEAR(ps->Particles()[0].age, 0.1f, 1e-4f);
}

TEST_F(ParticleFixture, WorldParticlesStayBehindLocalOnesFollow) {
  auto* world = Make(kSparks, false);
  // Inserts the field right after the opening brace, so the two effects differ in their space
  // alone.
  auto* local = Make(std::string(kSparks).replace(1, 0, R"("space": "local", )"), false);
  world->Emit(1);
  local->Emit(1);
  // Moved after emitting but before the first step: the world particle must already have its place
  // from the moment it was emitted.
  world->GetTransform()->SetPosition({2, 0, 0});
  local->GetTransform()->SetPosition({2, 0, 0});
  h.Step();
  // Both read 0.02 because a local particle's position is relative to its emitter. The difference
  // shows only when drawn: after two steps 0.04 units is 4 pixels, and 2.04 units is 204.
  EXPECT_NEAR(world->Particles()[0].position.x, 0.02f, 1e-4f);
  EXPECT_NEAR(local->Particles()[0].position.x, 0.02f, 1e-4f);
  h.Step();
  // Drawn at 100 pixels per unit from the centre (270): the local one moved with its emitter.
  ASSERT_EQ(recorder->quads.size(), 2u);
  EXPECT_NEAR(recorder->quads[0].dest.x + recorder->quads[0].dest.width / 2, 270 + 4, 1);
  EXPECT_NEAR(recorder->quads[1].dest.x + recorder->quads[1].dest.width / 2, 270 + 204, 1);
}

struct BrokenFx {
  const char* name;
  const char* json;
  const char* error;
};
class ParticleBroken : public ::testing::TestWithParam<BrokenFx> {};

TEST_P(ParticleBroken, NamesTheField) {
  std::vector<std::string> errors;
  EXPECT_FALSE(Effect(GetParam().json, &errors));
  std::string all;
  // Joined into one text, so the expected message may be any of the errors and the whole list is
  // printed on failure.
  for (const auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find(GetParam().error), std::string::npos) << all;
}

// `error` is a part of the message, so an entry may leave out the file name or the end of a range.
const BrokenFx kBrokenFx[] = {
    {"NoSprite", R"({})", "fx.json: sprite: missing"},
    {"RangeReversed", R"({"sprite": "a/b", "speed": [3, 1]})",
     "speed: the maximum is below the minimum"},
    {"TooMany", R"({"sprite": "a/b", "maxParticles": 1000000})",
     "maxParticles: must be from 1 to 10000"},
    {"BurstAfterCycle", R"({"sprite": "a/b", "duration": 1, "bursts": [{"time": 2, "count": 1}]})",
     "bursts[0].time: is after the end of the cycle"},
    {"BadSpace", R"({"sprite": "a/b", "space": "screen"})",
     "space: must be \"world\" or \"local\""},
    {"LifeKeysPastOne", R"({"sprite": "a/b", "sizeOverLife": [{"time": 2, "value": 1}]})",
     "fx.json: over-life keys run from 0 to 1"},
    {"ZeroLifetime", R"({"sprite": "a/b", "lifetime": 0})", "lifetime: must be from 0.001"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ParticleBroken, ::testing::ValuesIn(kBrokenFx),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
