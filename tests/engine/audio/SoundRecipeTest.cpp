/*
 * Renders JSON sound recipes into clips and judges the samples by measurement: peak for level, RMS
 * for wave shape, zero crossings for pitch. Good recipes go through Render, which turns any
 * reported error into a test failure. Broken ones go straight to the parser and the renderer, and
 * their messages are matched against a file label, a field path and a reason. The determinism
 * tests compare whole sample vectors exactly, so even a change in the order of float additions can
 * fail them.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "tests/support/RowNames.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Without a list from the caller, errors are collected locally and must stay empty; local.front()
// is evaluated only when that check fails. The text has to be valid JSON, since this form of parse
// throws otherwise. The clip can be null, so callers check it before use.
std::shared_ptr<eng::AudioClip> Render(const std::string& text,
                                       std::vector<std::string>* errors = nullptr) {
  std::vector<std::string> local;
  auto clip = eng::RenderRecipe(Json::parse(text), "test", "test.json", errors ? errors : &local);
  if (!errors) {
    EXPECT_TRUE(local.empty()) << local.front();
  }
  return clip;
}

// A recipe with one layer, the layer given as JSON fields.
std::string OneLayer(const std::string& layer, double duration = 0.1) {
  // The layer text comes without its own braces. std::to_string writes six decimals, so a duration
  // below a millionth of a second would turn into 0.
  return R"({ "type": "AudioClip", "duration": )" + std::to_string(duration) +
         R"(, "layers": [ { )" + layer + " } ] }";
}

// Covers samples from up to but not including to, cut off at the end of the vector. A start past
// the end gives 0, so a check for silence proves something only if the range lies inside the clip.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

// Sums in double so that many thousand small squares do not lose precision. The vector must not be
// empty, or the division is 0 by 0.
double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

// Zero counts as positive, so a wave that passes through an exact 0 on its way down is counted
// once and not twice.
int ZeroCrossings(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

// --- duration, rate and level ---------------------------------------------------------------

struct LengthCase {
  // A complete recipe with the rate and frame count it should give; frames is duration times rate,
  // rounded.
  const char* name;
  std::string recipe;
  int sampleRate;
  size_t frames;
};
// Lets GoogleTest print the row's name when a case fails.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class RecipeLengthTest : public ::testing::TestWithParam<LengthCase> {};

// Also checks that the clip is mono, takes the name passed to the renderer, and is neither silent
// nor above full scale.
TEST_P(RecipeLengthTest, DurationGivesTheSampleCount) {
  const auto& c = GetParam();
  auto clip = Render(c.recipe);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->SampleRate(), c.sampleRate);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->Frames(), c.frames);
  EXPECT_NEAR(clip->Duration(), static_cast<double>(c.frames) / c.sampleRate, 1e-6);
  EXPECT_EQ(clip->Name(), "test");
  EXPECT_GT(Peak(clip->Samples()), 0.0f) << "not silent";
  EXPECT_LE(Peak(clip->Samples()), 1.0f);
}

// 0.1 s at 44100 is 4410 frames, and 0.2 s at 22050 is 4410 as well. 0.0001 s gives 4.41, which
// rounds to 4. The rows without a sampleRate field show that 44100 is the default.
INSTANTIATE_TEST_SUITE_P(
    Recipes, RecipeLengthTest,
    ::testing::Values(LengthCase{"TenthOfASecond",
                                 OneLayer(R"("waveform": "sine", "frequency": 440)"), 44100, 4410},
                      LengthCase{"HalfSecond",
                                 OneLayer(R"("waveform": "saw", "frequency": 220)", 0.5), 44100,
                                 22050},
                      LengthCase{"RoundsToTheNearestSample",
                                 OneLayer(R"("waveform": "square", "frequency": 100)", 0.0001),
                                 44100, 4},
                      LengthCase{"LowRate",
                                 R"({ "duration": 0.2, "sampleRate": 22050,
                        "layers": [ { "waveform": "triangle", "frequency": 300 } ] })",
                                 22050, 4410}),
    test::RowName());

// Three equal squares add up to 3 or -3 at each sample, so after clipping every one has to be
// exactly 1 or -1. Scaling the mix down by its peak would pass this too, but not the volume test
// below.
TEST(SoundRecipeTest, ASumAboveFullScaleIsClippedToIt) {
  auto clip = Render(R"({ "duration": 0.05, "layers": [
      { "waveform": "square", "frequency": 200 }, { "waveform": "square", "frequency": 200 },
      { "waveform": "square", "frequency": 200 } ] })");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(Peak(clip->Samples()), 1.0f);
  for (float s : clip->Samples()) ASSERT_TRUE(s == 1.0f || s == -1.0f) << s;
}

// A full-scale square makes the product visible as the peak: 0.5 * 0.5 = 0.25.
TEST(SoundRecipeTest, ClipAndLayerVolumesMultiply) {
  auto clip = Render(R"({ "duration": 0.05, "volume": 0.5,
                          "layers": [ { "waveform": "square", "frequency": 200, "volume": 0.5 } ] })");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(Peak(clip->Samples()), 0.25f);
}

// The flag ends up as a property of the clip, and a recipe that leaves it out gets false.
TEST(SoundRecipeTest, LoopFlagBecomesTheClipsHint) {
  EXPECT_TRUE(
      Render(
          R"({ "duration": 0.1, "loop": true, "layers": [ { "waveform": "sine", "frequency": 100 } ] })")
          ->LoopHint());
  EXPECT_FALSE(Render(OneLayer(R"("waveform": "sine", "frequency": 100)"))->LoopHint());
}

// --- waveforms ------------------------------------------------------------------------------

struct WaveCase {
  const char* name;
  std::string layer;
  double rms;  // of one full-scale period, averaged over many
};
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class WaveformTest : public ::testing::TestWithParam<WaveCase> {};

// The RMS differs between shapes of equal peak, so it tells them apart: 0.707 for a sine, 1 for a
// square, 0.577 for a triangle or saw. Triangle, saw and noise share a value and are not told from
// one another here.
TEST_P(WaveformTest, HasTheShapesLevel) {
  const auto& c = GetParam();
  auto clip = Render(OneLayer(c.layer, 0.5));
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(Rms(clip->Samples()), c.rms, 0.02) << c.name;
  EXPECT_LE(Peak(clip->Samples()), 1.0f);
}

// 441 Hz at 44100 samples a second is 100 samples a period, so half a second averages about 220
// periods and the odd half period falls well inside the tolerance. Uniform noise from -1 to 1 also
// has an RMS of 1 / sqrt(3), and giving it a frequency must not change its level.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WaveformTest,
    ::testing::Values(
        WaveCase{"Sine", R"("waveform": "sine", "frequency": 441)", std::sqrt(0.5)},
        WaveCase{"Square", R"("waveform": "square", "frequency": 441)", 1.0},
        WaveCase{"Triangle", R"("waveform": "triangle", "frequency": 441)", 1.0 / std::sqrt(3.0)},
        WaveCase{"Saw", R"("waveform": "saw", "frequency": 441)", 1.0 / std::sqrt(3.0)},
        WaveCase{"Noise", R"("waveform": "noise")", 1.0 / std::sqrt(3.0)},
        WaveCase{"HeldNoise", R"("waveform": "noise", "frequency": 2000)", 1.0 / std::sqrt(3.0)},
        WaveCase{"HalfVolume", R"("waveform": "square", "frequency": 441, "volume": 0.5)", 0.5}),
    test::RowName());

// The share of positive samples is the duty itself: a quarter of the clip at 0.25.
TEST(SoundRecipeTest, DutySetsTheHighPartOfASquare) {
  auto clip = Render(OneLayer(R"("waveform": "square", "frequency": 441, "duty": 0.25)", 0.5));
  ASSERT_NE(clip, nullptr);
  const auto& s = clip->Samples();
  const double high =
      static_cast<double>(std::count_if(s.begin(), s.end(), [](float v) { return v > 0; }));
  EXPECT_NEAR(high / static_cast<double>(s.size()), 0.25, 0.01);
}

// A layer and its average frequency; for a sweep that is the mean over time, not the midpoint of
// the curve.
struct PitchCase {
  const char* name;
  std::string layer;
  double meanFrequency;  // Hz over the layer
};
void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }

class PitchTest : public ::testing::TestWithParam<PitchCase> {};

// Over half a second the expected count equals the mean frequency: 440 Hz gives 2 * 440 * 0.5 =
// 440 crossings. The margin of 3 allows for a period cut off at either end.
TEST_P(PitchTest, CrossesZeroTwicePerPeriod) {
  const auto& c = GetParam();
  const double seconds = 0.5;
  auto clip = Render(OneLayer(c.layer, seconds));
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(ZeroCrossings(clip->Samples()), 2 * c.meanFrequency * seconds, 3) << c.name;
}

// A linear sweep between 200 and 800 averages 500 Hz in both directions. The exponential one
// spends longer at the low end: 600 / ln 4 is about 433 Hz, far enough from 500 to catch the wrong
// curve.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, PitchTest,
    ::testing::Values(
        PitchCase{"Steady", R"("waveform": "sine", "frequency": 440)", 440},
        PitchCase{"LinearUp", R"("waveform": "sine", "frequency": 200, "sweep": { "to": 800 })",
                  500},
        PitchCase{
            "LinearDown",
            R"("waveform": "triangle", "frequency": 800, "sweep": { "to": 200, "curve": "linear" })",
            500},
        // The mean of an exponential glide from a to b is (b - a) / ln(b / a).
        PitchCase{
            "Exponential",
            R"("waveform": "sine", "frequency": 200, "sweep": { "to": 800, "curve": "exponential" })",
            600 / std::log(4.0)}),
    test::RowName());

// Both layers use the same seed, so the filter is the only difference between them. It has to
// lower the level and also slow the changes of sign, which a plain cut in volume would not do.
TEST(SoundRecipeTest, LowPassTakesTheEdgeOffNoise) {
  auto raw = Render(OneLayer(R"("waveform": "noise", "seed": 3)", 0.5));
  auto dull = Render(OneLayer(R"("waveform": "noise", "seed": 3, "lowPass": 200)", 0.5));
  ASSERT_NE(raw, nullptr);
  ASSERT_NE(dull, nullptr);
  EXPECT_LT(Rms(dull->Samples()), 0.5 * Rms(raw->Samples()));
  EXPECT_LT(ZeroCrossings(dull->Samples()), ZeroCrossings(raw->Samples()) / 3);
}

// --- layers in time, envelopes --------------------------------------------------------------

TEST(SoundRecipeTest, SilentOutsideEachLayer) {
  // At 44100 the clip has 13230 samples and the layer fills 4410 to 8819. Outside it the samples
  // must be exactly 0, not just quiet.
  auto clip = Render(R"({ "duration": 0.3, "layers": [
      { "waveform": "square", "frequency": 300, "start": 0.1, "duration": 0.1 } ] })");
  ASSERT_NE(clip, nullptr);
  const auto& s = clip->Samples();
  ASSERT_EQ(s.size(), 13230u);
  EXPECT_EQ(Peak(s, 0, 4410), 0.0f) << "before the layer";
  EXPECT_EQ(Peak(s, 4410, 8820), 1.0f) << "the layer";
  EXPECT_EQ(Peak(s, 8820), 0.0f) << "after the layer";
}

TEST(SoundRecipeTest, SilentAfterAPluckHasDecayed) {
  // A decay without a sustain falls to nothing: the rest of the layer is silent.
  auto clip = Render(OneLayer(
      R"("waveform": "square", "frequency": 300, "envelope": { "attack": 0.01, "decay": 0.04 })"));
  ASSERT_NE(clip, nullptr);
  const auto& s = clip->Samples();
  EXPECT_EQ(s.front(), 0.0f) << "an attack starts from silence";
  // The attack of 0.01 s lasts 441 samples, so this window holds its top; sample 400 is already at
  // about 400 / 441 = 0.91.
  EXPECT_GT(Peak(s, 400, 500), 0.9f) << "near the top of the attack";
  // Attack and decay end at 0.05 s, sample 2205; starting one later leaves room for rounding.
  EXPECT_EQ(Peak(s, 2206), 0.0f) << "after attack + decay (0.05 s)";
}

// The second layer gives no duration and runs to the end of the clip. Had the two overlapped,
// their equal squares would add up to a peak of 1 in one of the halves.
TEST(SoundRecipeTest, LayersWithOffsetsPlayInTurn) {
  auto clip = Render(R"({ "duration": 0.2, "layers": [
      { "waveform": "square", "frequency": 300, "duration": 0.1, "volume": 0.25 },
      { "waveform": "square", "frequency": 300, "start": 0.1, "volume": 0.75 } ] })");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(Peak(clip->Samples(), 0, 4410), 0.25f);
  EXPECT_FLOAT_EQ(Peak(clip->Samples(), 4410), 0.75f);
}

// A time within the layer, in seconds, and the level the envelope should have there.
struct EnvelopeCase {
  double t;
  double level;
};

// The values are attack, decay, sustain level and release, on a layer of 1 s. At 0.15 the decay is
// halfway from 1 to 0.5, giving 0.75. The release takes the last 0.2 s, so it starts at 0.8; at
// 0.9 half of the 0.5 is left, and at 0.99 it is 0.5 * 0.01 / 0.2 = 0.025. Times outside the layer
// give 0.
TEST(SoundEnvelopeTest, FollowsAttackDecaySustainRelease) {
  const eng::SoundEnvelope e{0.1, 0.1, 0.5, 0.2};
  const EnvelopeCase cases[] = {{-0.1, 0},    {0, 0},        {0.05, 0.5}, {0.1, 1},
                                {0.15, 0.75}, {0.2, 0.5},    {0.5, 0.5},  {0.8, 0.5},
                                {0.9, 0.25},  {0.99, 0.025}, {1.0, 0},    {1.5, 0}};
  for (const auto& c : cases) EXPECT_NEAR(e.LevelAt(c.t, 1.0), c.level, 1e-9) << "at " << c.t;
}

// With no attack the level is full from time 0, and with no release it holds up to the end. The
// end itself is outside: at 1 s of 1 s the level is 0.
TEST(SoundEnvelopeTest, DefaultsHoldFullLevel) {
  const eng::SoundEnvelope e;
  EXPECT_EQ(e.LevelAt(0, 1), 1);
  EXPECT_EQ(e.LevelAt(0.999, 1), 1);
  EXPECT_EQ(e.LevelAt(1, 1), 0);
}

// --- determinism ----------------------------------------------------------------------------

TEST(SoundRecipeTest, RendersTheSameSamplesEveryTime) {
  // The noise layers name no seed, so this also requires the default seeds to be the same on each
  // render.
  const std::string recipe = R"({ "duration": 0.3, "layers": [
      { "waveform": "noise", "lowPass": 2000, "envelope": { "decay": 0.2 } },
      { "waveform": "noise", "frequency": 900, "sweep": { "to": 100, "curve": "exponential" } },
      { "waveform": "sine", "frequency": 300, "sweep": { "to": 90 }, "start": 0.05 } ] })";
  auto a = Render(recipe);
  auto b = Render(recipe);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->Samples(), b->Samples());
}

// A long recipe is rendered a layer per thread; its mix must be the layers added one after
// another, in their order, to the bit.
TEST(SoundRecipeTest, ALongRecipeIsItsLayersAddedInTurn) {
  // The layers differ in start, length and waveform, so they overlap in changing combinations.
  // Their volumes add up to 0.6, which keeps the mix below full scale.
  const std::string layers[] = {
      R"({ "waveform": "sine", "frequency": 220, "duration": 3, "volume": 0.1 })",
      R"({ "waveform": "square", "frequency": 330, "start": 0.5, "volume": 0.07 })",
      R"({ "waveform": "noise", "lowPass": 1500, "start": 1, "duration": 2, "volume": 0.05,
           "seed": 7 })",
      R"({ "waveform": "saw", "frequency": 110, "sweep": { "to": 440 }, "volume": 0.09 })",
      R"({ "waveform": "triangle", "frequency": 660, "start": 2.5, "volume": 0.1,
           "envelope": { "attack": 0.1, "decay": 0.2, "sustain": 0.5, "release": 0.3 } })",
      R"({ "waveform": "noise", "frequency": 900, "duration": 3.5, "volume": 0.03, "seed": 99,
           "sweep": { "to": 100, "curve": "exponential" } })",
      R"({ "waveform": "sine", "frequency": 523, "start": 1.5, "duration": 1, "volume": 0.1 })",
      R"({ "waveform": "square", "frequency": 98, "duty": 0.3, "volume": 0.06 })",
  };
  // Wraps one layer or a joined list in the same 4 s clip, so that each single render has as many
  // samples as the whole and lines up with it by index.
  auto recipe = [](const std::string& body) {
    return R"({ "duration": 4, "layers": [ )" + body + " ] }";
  };
  std::string all;
  for (const std::string& layer : layers) all += (all.empty() ? "" : ", ") + layer;
  auto whole = Render(recipe(all));
  ASSERT_NE(whole, nullptr);
  // The layers are quiet enough that their sum never reaches full scale and is not clipped; the
  // noise has its own seeds, so alone it sounds as it does among the others.
  std::vector<float> added(whole->Samples().size(), 0.0f);
  // Float addition gives different last bits in a different order, so the sum is built in the
  // order of the recipe, starting from 0.
  for (const std::string& layer : layers) {
    auto one = Render(recipe(layer));
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->Samples().size(), added.size());
    for (size_t i = 0; i < added.size(); ++i) added[i] += one->Samples()[i];
  }
  // Guards the premise of the comparison: at full scale the whole would be clipped while this sum
  // would not.
  EXPECT_LT(Peak(added), 1.0f);
  // An exact comparison over 4 s, 176400 samples at the default rate. One sample off in its last
  // bit fails it, which a tolerance would hide.
  EXPECT_TRUE(whole->Samples() == added);
}

// Different seeds must change the samples, and the same seed must bring them back exactly.
TEST(SoundRecipeTest, NoiseSeedsGiveDifferentNoise) {
  auto a = Render(OneLayer(R"("waveform": "noise", "seed": 1)"));
  auto b = Render(OneLayer(R"("waveform": "noise", "seed": 2)"));
  auto c = Render(OneLayer(R"("waveform": "noise", "seed": 1)"));
  EXPECT_NE(a->Samples(), b->Samples());
  EXPECT_EQ(a->Samples(), c->Samples());
}

// Two independent noises at half volume give 0.5 * sqrt(2) * 0.577, about 0.41, while the same
// noise twice gives 0.577. The limit of about 0.46 lies between them.
TEST(SoundRecipeTest, TwoNoiseLayersDoNotShareTheirNoise) {
  // Equal layers with default seeds must not add up to one noise twice as loud.
  auto clip = Render(R"({ "duration": 0.5, "layers": [
      { "waveform": "noise", "volume": 0.5 }, { "waveform": "noise", "volume": 0.5 } ] })");
  ASSERT_NE(clip, nullptr);
  EXPECT_LT(Rms(clip->Samples()), 0.8 * (1.0 / std::sqrt(3.0)));
}

// --- broken recipes -------------------------------------------------------------------------

struct BrokenCase {
  // A recipe that is valid JSON but breaks a rule of the format.
  const char* name;
  std::string recipe;
  const char* error;  // expected inside one of the errors, after "test.json: "
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenRecipeTest : public ::testing::TestWithParam<BrokenCase> {};

// Checks that parsing and rendering both refuse the recipe. Each error must start with the file
// label, but only one has to match the row, since a single mistake can cause several: a misspelt
// frequency is an unknown field and leaves the real one missing.
TEST_P(BrokenRecipeTest, IsRefusedWithTheFileAndField) {
  const auto& c = GetParam();
  std::vector<std::string> errors;
  // With exceptions switched off a syntax error gives a discarded value, so a badly written row
  // fails with a clear message and does not throw.
  Json json = Json::parse(c.recipe, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << "the case itself must be JSON";
  eng::SoundRecipe recipe;
  EXPECT_FALSE(eng::SoundRecipe::Parse(json, "test.json", &recipe, &errors));
  auto clip = eng::RenderRecipe(json, "test", "test.json", &errors);
  EXPECT_EQ(clip, nullptr);
  ASSERT_FALSE(errors.empty());
  bool found = false;
  for (const auto& e : errors) {
    // rfind with position 0 can match only at the start of the string, so this is a prefix test.
    EXPECT_EQ(e.rfind("test.json: ", 0), 0u) << e;
    found |= e.find(std::string("test.json: ") + c.error) != std::string::npos;
  }
  EXPECT_TRUE(found) << "expected \"" << c.error << "\", got \"" << errors.front() << "\"";
}

// Layer fields without braces, so that a row can append further fields to it before OneLayer
// closes the object.
const std::string kSine = R"("waveform": "sine", "frequency": 440)";

INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenRecipeTest,
    ::testing::Values(
        BrokenCase{"NotAnObject", "[1, 2]", "must be an object, got a list of 2"},
        BrokenCase{"WrongType",
                   R"({ "type": "Sprite", "duration": 1, "layers": [ { )" + kSine + " } ] }",
                   "type: must be \"AudioClip\", got \"Sprite\""},
        BrokenCase{"UnknownTopField",
                   R"({ "duration": 1, "lenght": 2, "layers": [ { )" + kSine + " } ] }",
                   "lenght: unknown field"},
        BrokenCase{"MissingDuration", R"({ "layers": [ { )" + kSine + " } ] }",
                   "duration: missing"},
        BrokenCase{"NegativeDuration", OneLayer(kSine, -0.5), "duration: must be greater than 0"},
        BrokenCase{"ZeroDuration", OneLayer(kSine, 0), "duration: must be greater than 0"},
        BrokenCase{"TextDuration", R"({ "duration": "long", "layers": [ { )" + kSine + " } ] }",
                   "duration: must be a number, got \"long\""},
        BrokenCase{"TooLong", OneLayer(kSine, 120),
                   "duration: must be greater than 0 and at most 30"},
        BrokenCase{"BadSampleRate",
                   R"({ "duration": 1, "sampleRate": 48000, "layers": [ { )" + kSine + " } ] }",
                   "sampleRate: must be 44100 or 22050, got 48000"},
        BrokenCase{"LoopNotABool",
                   R"({ "duration": 1, "loop": "yes", "layers": [ { )" + kSine + " } ] }",
                   "loop: must be true or false, got \"yes\""},
        BrokenCase{"ClipVolumeAboveOne",
                   R"({ "duration": 1, "volume": 2, "layers": [ { )" + kSine + " } ] }",
                   "volume: must be from 0 to 1, got 2"},
        BrokenCase{"MissingLayers", R"({ "duration": 1 })", "layers: missing"},
        BrokenCase{"EmptyLayers", R"({ "duration": 1, "layers": [] })",
                   "layers: needs at least 1 entry, has 0"},
        BrokenCase{"LayersNotAList", R"({ "duration": 1, "layers": { "waveform": "sine" } })",
                   "layers: must be a list, got an object"},
        BrokenCase{"LayerNotAnObject", R"({ "duration": 1, "layers": [ 3 ] })",
                   "layers[0]: must be an object, got 3"},
        BrokenCase{"UnknownWaveform", OneLayer(R"("waveform": "sqare", "frequency": 440)"),
                   "layers[0].waveform: unknown waveform \"sqare\" (sine, square, triangle, saw or "
                   "noise)"},
        BrokenCase{"MissingWaveform", OneLayer(R"("frequency": 440)"),
                   "layers[0].waveform: missing"},
        BrokenCase{"WaveformNotAString", OneLayer(R"("waveform": 1, "frequency": 440)"),
                   "layers[0].waveform: must be a string, got 1"},
        BrokenCase{"SecondLayerIsNamed",
                   R"({ "duration": 1, "layers": [ { )" + kSine +
                       R"( }, { "waveform": "saw", "frequency": -3 } ] })",
                   "layers[1].frequency: must be greater than 0"},
        BrokenCase{"MissingFrequency", OneLayer(R"("waveform": "triangle")"),
                   "layers[0].frequency: missing"},
        BrokenCase{"FrequencyAboveHalfTheRate",
                   OneLayer(R"("waveform": "sine", "frequency": 30000)"),
                   "layers[0].frequency: must be greater than 0 and at most 22050"},
        BrokenCase{"UnknownLayerField", OneLayer(R"("waveform": "sine", "frequncy": 440)"),
                   "layers[0].frequncy: unknown field"},
        BrokenCase{"SweepWithoutTarget", OneLayer(kSine + R"(, "sweep": { "curve": "linear" })"),
                   "layers[0].sweep.to: missing"},
        BrokenCase{"SweepNotAnObject", OneLayer(kSine + R"(, "sweep": 880)"),
                   "layers[0].sweep: must be an object, got 880"},
        BrokenCase{"UnknownCurve",
                   OneLayer(kSine + R"(, "sweep": { "to": 880, "curve": "cubic" })"),
                   "layers[0].sweep.curve: unknown curve \"cubic\" (linear or exponential)"},
        BrokenCase{"NoiseSweepFromNothing",
                   OneLayer(R"("waveform": "noise", "sweep": { "to": 100 })"),
                   "layers[0].sweep: a noise sweep needs a \"frequency\""},
        BrokenCase{"NegativeStart", OneLayer(kSine + R"(, "start": -0.1)"),
                   "layers[0].start: must be from 0 to"},
        BrokenCase{"StartAtTheEnd", OneLayer(kSine + R"(, "start": 0.1)"),
                   "layers[0].start: must be before the clip's end"},
        BrokenCase{"NegativeLayerDuration", OneLayer(kSine + R"(, "duration": -1)"),
                   "layers[0].duration: must be greater than 0, got -1"},
        BrokenCase{"LayerPastTheEnd", OneLayer(kSine + R"(, "start": 0.05, "duration": 0.1)"),
                   "layers[0].duration: the layer ends at 0.15 s, after the clip's end (0.1 s)"},
        BrokenCase{"EnvelopeLongerThanLayer",
                   OneLayer(kSine + R"(, "envelope": { "attack": 0.05, "decay": 0.1 })"),
                   "layers[0].envelope: attack + decay + release (0.15 s) exceed the layer's "
                   "duration (0.1 s)"},
        BrokenCase{"NegativeAttack", OneLayer(kSine + R"(, "envelope": { "attack": -0.01 })"),
                   "layers[0].envelope.attack: must be from 0 to"},
        BrokenCase{"SustainAboveOne", OneLayer(kSine + R"(, "envelope": { "sustain": 1.5 })"),
                   "layers[0].envelope.sustain: must be from 0 to 1"},
        BrokenCase{"UnknownEnvelopeField", OneLayer(kSine + R"(, "envelope": { "hold": 0.1 })"),
                   "layers[0].envelope.hold: unknown field"},
        BrokenCase{"EnvelopeNotAnObject", OneLayer(kSine + R"(, "envelope": [0.1, 0.2])"),
                   "layers[0].envelope: must be an object, got a list of 2"},
        BrokenCase{"LayerVolumeNegative", OneLayer(kSine + R"(, "volume": -1)"),
                   "layers[0].volume: must be from 0 to 1"},
        BrokenCase{"ZeroLowPass", OneLayer(R"("waveform": "noise", "lowPass": 0)"),
                   "layers[0].lowPass: must be greater than 0"},
        BrokenCase{"DutyOnASine", OneLayer(kSine + R"(, "duty": 0.3)"),
                   "layers[0].duty: only a square wave takes a duty"},
        BrokenCase{"FullDuty", OneLayer(R"("waveform": "square", "frequency": 440, "duty": 1)"),
                   "layers[0].duty: must be between 0 and 1 (both excluded), got 1"},
        BrokenCase{"SeedOnASine", OneLayer(kSine + R"(, "seed": 4)"),
                   "layers[0].seed: only noise takes a seed"},
        BrokenCase{"NegativeSeed", OneLayer(R"("waveform": "noise", "seed": -4)"),
                   "layers[0].seed: must be from 1 to 4294967295, got -4"}),
    test::RowName());

// Three layers with one mistake each must give exactly three errors, in layer order. A parser that
// stopped at the first problem, or at the first in each pass, would fail the count.
TEST(BrokenRecipeErrorsTest, EveryProblemIsReportedAtOnce) {
  std::vector<std::string> errors;
  auto clip = eng::RenderRecipe(Json::parse(R"({ "duration": 1, "layers": [
      { "waveform": "sqare", "frequency": 440 }, { "waveform": "sine" }, { "waveform": "saw", "frequency": 9, "volume": 3 } ] })"),
                                "test", "audio/bad.json", &errors);
  EXPECT_EQ(clip, nullptr);
  // Fatal, because the lines below index all three entries.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].rfind("audio/bad.json: layers[0].waveform: ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("audio/bad.json: layers[1].frequency: ", 0), 0u) << errors[1];
  EXPECT_EQ(errors[2].rfind("audio/bad.json: layers[2].volume: ", 0), 0u) << errors[2];
}

// With an empty label the separator goes too, so the message begins directly with the field. The
// missing duration is expected ahead of any complaint about the empty layer list.
TEST(BrokenRecipeErrorsTest, WithoutAFileLabelTheFieldComesFirst) {
  std::vector<std::string> errors;
  EXPECT_EQ(eng::RenderRecipe(Json::parse(R"({ "layers": [] })"), "test", "", &errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "duration: missing");
}

// An empty object is missing required fields, so the error path runs with nowhere to store its
// messages and must still return null.
TEST(BrokenRecipeErrorsTest, NullErrorListIsAllowed) {
  EXPECT_EQ(eng::RenderRecipe(Json::parse("{}"), "test", "test.json", nullptr), nullptr);
}

// Unknown fields are errors elsewhere, so "comment" has to be accepted by name at each level:
// clip, layer and envelope. Render would also fail the test if an error were reported alongside a
// finished clip.
TEST(BrokenRecipeErrorsTest, CommentsAreAllowedAnywhere) {
  EXPECT_NE(Render(R"({ "comment": "ok", "duration": 0.1,
                        "layers": [ { "comment": "ok", "waveform": "sine", "frequency": 100,
                                      "envelope": { "comment": "ok", "attack": 0.01 } } ] })"),
            nullptr);
}

}  // namespace
