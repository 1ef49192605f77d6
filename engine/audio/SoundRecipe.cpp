/*
 * Turns a JSON recipe into a mono clip in two stages. Parse checks every field and fills a recipe
 * only if there were no errors; Render then synthesises each layer into its own buffer, on several
 * threads when there is enough work, and sums the buffers in order. Clip duration and sample rate
 * are read before the layers, because the layers' limits and default lengths come from them.
 * Within a layer, the waveform passes through the low-pass and then the volume and envelope.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/JsonReader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

using Range = NumberRange;

// Rendering a recipe takes helper threads only when it has this many samples of layers for each
// (a second of music is 44,100 a layer), and at most this many.
constexpr size_t kSamplesPerHelper = 200'000;
// The calling thread renders as well, so up to eight work at once.
constexpr size_t kMaxHelpers = 7;

std::string FormatNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

bool ParseWaveform(const std::string& name, Waveform* out) {
  static constexpr std::pair<std::string_view, Waveform> kNames[] = {
      {"sine", Waveform::Sine},
      {"square", Waveform::Square},
      {"triangle", Waveform::Triangle},
      {"saw", Waveform::Saw},
      {"noise", Waveform::Noise}};
  for (auto& [n, w] : kNames)
    if (n == name) {
      *out = w;
      return true;
    }
  return false;
}

// Leaves `out` as it was on any error. `layerDuration` must already be resolved, as the stages
// have to fit in it.
void ParseEnvelope(const JsonCursor& v, double layerDuration, SoundEnvelope* out) {
  if (!v.ExpectObject()) return;
  v.OnlyFields({"attack", "decay", "sustain", "release"});
  SoundEnvelope e;
  const Range kLong = Range::Between(0, SoundRecipe::kMaxDuration);
  bool ok = v["attack"].Read(e.attack, kLong);
  // `&=` rather than `&&`, so a bad field does not stop the later ones from being checked and
  // reported.
  ok &= v["decay"].Read(e.decay, kLong);
  // A decay with nowhere to go would be no decay at all: it falls to silence unless told otherwise.
  e.sustain = v["decay"].Exists() ? 0 : 1;
  ok &= v["sustain"].Read(e.sustain, Range::Between(0, 1));
  ok &= v["release"].Read(e.release, kLong);
  if (!ok) return;
  const double total = e.attack + e.decay + e.release;
  // The tolerance forgives rounding: 0.1 + 0.2 comes out slightly above 0.3 in doubles and must
  // still fit a 0.3 s layer.
  if (total > layerDuration + 1e-9) {
    v.Fail("attack + decay + release (" + FormatNumber(total) +
           " s) exceed the layer's duration (" + FormatNumber(layerDuration) + " s)");
    return;
  }
  *out = e;
}

void ParseLayer(const JsonCursor& v, size_t index, const SoundRecipe& clip, SoundLayer* out) {
  if (!v.ExpectObject()) return;
  v.OnlyFields({"waveform", "frequency", "sweep", "duty", "start", "duration", "volume", "envelope",
                "lowPass", "seed"});
  SoundLayer layer;
  std::string waveform;
  if (v["waveform"].Require(waveform) && !ParseWaveform(waveform, &layer.waveform))
    v["waveform"].Fail("unknown waveform \"" + waveform +
                       "\" (sine, square, triangle, saw or noise)");
  // After an unknown waveform the layer is still a sine, so its other fields are checked by the
  // rules for tones.
  const bool noise = layer.waveform == Waveform::Noise;
  const double nyquist = clip.sampleRate / 2.0;
  // Noise draws at most one value per sample; tones must stay below half the sample rate.
  const Range frequencies = Range::AboveUpTo(0, noise ? clip.sampleRate : nyquist);
  if (noise)
    v["frequency"].Read(layer.frequency, frequencies);
  else
    v["frequency"].Require(layer.frequency, frequencies);

  if (const JsonCursor sweep = v["sweep"]; sweep.Exists() && sweep.ExpectObject()) {
    sweep.OnlyFields({"to", "curve"});
    sweep["to"].Require(layer.sweepTo, frequencies);
    std::string curve = "linear";
    if (sweep["curve"].Read(curve)) {
      if (curve == "linear")
        layer.curve = SweepCurve::Linear;
      else if (curve == "exponential")
        layer.curve = SweepCurve::Exponential;
      else
        sweep["curve"].Fail("unknown curve \"" + curve + "\" (linear or exponential)");
    }
    if (noise && layer.frequency == 0)
      sweep.Fail("a noise sweep needs a \"frequency\" to start from");
  }

  if (const JsonCursor duty = v["duty"]; duty.Exists()) {
    if (layer.waveform != Waveform::Square)
      duty.Fail("only a square wave takes a duty");
    else
      duty.Read(layer.duty, Range::Inside(0, 1));
  }

  v["volume"].Read(layer.volume, Range::Between(0, 1));
  v["lowPass"].Read(layer.lowPass, Range::AboveUpTo(0, nyquist));

  if (const JsonCursor seed = v["seed"]; seed.Exists()) {
    if (!noise)
      seed.Fail("only noise takes a seed");
    else
      seed.Read(layer.seed, 1u, UINT32_MAX);
  }
  // Gives each position its own noise: layer 0 gets 1, layer 1 gets 2654435762, and later products
  // wrap modulo 2^32.
  if (layer.seed == 0) layer.seed = static_cast<uint32_t>(index) * 2654435761u + 1u;

  bool timingOk = v["start"].Read(layer.start, Range::Between(0, clip.duration));
  // The range above lets `start` equal the clip's duration, which would leave the layer no time to
  // sound.
  if (timingOk && layer.start >= clip.duration) {
    v["start"].Fail("must be before the clip's end (" + FormatNumber(clip.duration) + " s)");
    timingOk = false;
  }
  // The default length runs to the clip's end; a valid "duration" replaces it below.
  layer.duration = clip.duration - layer.start;
  if (const JsonCursor duration = v["duration"]; duration.Exists()) {
    double d = 0;
    if (!duration.Read(d, Range::Above(0))) {
      timingOk = false;
    } else if (timingOk && layer.start + d > clip.duration + 1e-9) {
      duration.Fail("the layer ends at " + FormatNumber(layer.start + d) +
                    " s, after the clip's end (" + FormatNumber(clip.duration) + " s)");
      timingOk = false;
    } else {
      layer.duration = d;
    }
  }

  // Skipped after a timing error, since the envelope would be measured against a wrong length and
  // report a second, misleading error.
  if (const JsonCursor envelope = v["envelope"]; envelope.Exists() && timingOk)
    ParseEnvelope(envelope, layer.duration, &layer.envelope);
  *out = layer;
}

// The state must not be 0: the shifts would keep it 0 for ever.
uint32_t NextRandom(uint32_t& state) {
  // xorshift32: tiny, fast and the same everywhere.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Maps 1..4294967295 to just above -1 up to exactly 1.
double RandomValue(uint32_t& state) { return NextRandom(state) / 2147483647.5 - 1.0; }

// The samples [first, last) of the clip a layer sounds in (empty when none).
std::pair<size_t, size_t> LayerSpan(const SoundLayer& layer, int sampleRate, size_t clipSamples) {
  const double sr = sampleRate;
  // Start and end are each rounded from clip time, so layers that meet at 0.1 s both use sample
  // 4410 at 44,100 Hz, with no gap or overlap.
  const size_t first = static_cast<size_t>(std::llround(layer.start * sr));
  const size_t last =
      std::min(clipSamples, static_cast<size_t>(std::llround((layer.start + layer.duration) * sr)));
  return {first, std::max(first, last)};
}

// The layer's samples over its span, first to last, into `out` (as long as the span).
void RenderLayer(const SoundLayer& layer, int sampleRate, size_t first, size_t last, float* out) {
  const double sr = sampleRate;
  if (first >= last) return;
  const double n = static_cast<double>(last - first);
  // Taken from the whole samples rather than the authored duration, so sweep and envelope finish
  // with the span.
  const double duration = n / sr;
  const bool sweep = layer.sweepTo > 0;
  const double from = layer.frequency;
  const double to = sweep ? layer.sweepTo : from;
  const double ratio = (from > 0 && to > 0) ? to / from : 1;
  // Share of the gap to the input that the filter closes per sample: 3000 Hz at 44,100 gives about
  // 0.35. A value of 1 passes the waveform straight through.
  const double alpha =
      layer.lowPass > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * layer.lowPass / sr) : 1.0;

  // A layer built without Parse can still have seed 0, which the generator cannot use.
  uint32_t rng = layer.seed ? layer.seed : 1u;
  double held = RandomValue(rng);
  double phase = 0;
  double filtered = 0;
  for (size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / sr;
    // Runs from 0 to just under 1, so the sweep approaches its target without quite reaching it.
    const double u = t / duration;
    // Halfway from 880 to 1320 Hz, a linear sweep is at 1100 and an exponential one at about 1078,
    // equal steps in pitch.
    const double f = !sweep                                   ? from
                     : layer.curve == SweepCurve::Exponential ? from * std::pow(ratio, u)
                                                              : from + (to - from) * u;
    double x = 0;
    switch (layer.waveform) {
      case Waveform::Sine:
        x = std::sin(2.0 * std::numbers::pi * phase);
        break;
      case Waveform::Square:
        x = phase < layer.duty ? 1.0 : -1.0;
        break;
      case Waveform::Triangle:
        // Phase 0 gives -1, 0.25 gives 0 and 0.5 gives the peak of 1.
        x = 1.0 - 4.0 * std::abs(phase - 0.5);
        break;
      case Waveform::Saw:
        x = 2.0 * phase - 1.0;
        break;
      case Waveform::Noise:
        x = held;
        break;
    }
    // Phase is accumulated instead of computed from `t`, so a changing frequency bends the wave
    // without jumps.
    phase += f / sr;
    // At 11,025 Hz and a 44,100 rate the phase gains 0.25 a sample, so each value is held for four
    // samples. Frequency 0 draws every time.
    if (layer.waveform == Waveform::Noise) {
      if (f <= 0)
        held = RandomValue(rng);
      else if (phase >= 1)
        held = RandomValue(rng);
    }
    // Wrapped only after the noise test above, which needs to see the phase reach 1.
    phase -= std::floor(phase);
    filtered += alpha * (x - filtered);
    out[i - first] =
        static_cast<float>(filtered * layer.volume * layer.envelope.LevelAt(t, duration));
  }
}

}  // namespace

// Attack rises from 0 to 1, decay falls to `sustain`, and release ends at 0. With attack 0.005,
// decay 0.08 and sustain 0, the level at 0.045 s is 0.5. Zero-length stages fail their `<` tests,
// so nothing divides by zero.
double SoundEnvelope::LevelAt(double t, double duration) const {
  if (t < 0 || t >= duration) return 0;
  if (t < attack) return t / attack;
  t -= attack;
  double level = sustain;
  if (t < decay) level = 1.0 - (1.0 - sustain) * (t / decay);
  // `t` has lost the attack by now, so it is subtracted here as well to get the time left in the
  // layer.
  const double untilEnd = duration - attack - t;
  // The lower level wins where release overlaps decay, so the release cannot raise the sound.
  if (release > 0 && untilEnd < release) level = std::min(level, sustain * untilEnd / release);
  return level;
}

bool SoundRecipe::Parse(const nlohmann::ordered_json& json, std::string_view fileLabel,
                        SoundRecipe* out, std::vector<std::string>* errors) {
  JsonReader reader(std::string(fileLabel), errors);
  const JsonCursor root = reader.Root(json);
  if (!root.ExpectObject()) return false;
  root.OnlyFields({"type", "duration", "volume", "loop", "sampleRate", "layers"});
  SoundRecipe recipe;

  std::string type = kType;
  if (root["type"].Read(type) && type != kType)
    root["type"].Fail("must be \"" + std::string(kType) + "\", got \"" + type + "\"");

  int rate = recipe.sampleRate;
  if (root["sampleRate"].Read(rate)) {
    if (rate == 44100 || rate == 22050)
      recipe.sampleRate = rate;
    else
      root["sampleRate"].MustBe("44100 or 22050");
  }
  const bool durationOk =
      root["duration"].Require(recipe.duration, Range::AboveUpTo(0, kMaxDuration));
  root["volume"].Read(recipe.volume, Range::Between(0, 1));
  root["loop"].Read(recipe.loop);

  const JsonCursor layers = root["layers"];
  // Without a valid duration the layers are not looked at, as their timing errors would be
  // meaningless.
  if (layers.ExpectList(1) && durationOk) {
    recipe.layers.resize(layers.Size());
    for (size_t i = 0; i < layers.Size(); ++i)
      ParseLayer(layers.At(i), i, recipe, &recipe.layers[i]);
  }
  if (!reader.Ok()) return false;
  if (out) *out = std::move(recipe);
  return true;
}

std::shared_ptr<AudioClip> SoundRecipe::Render(std::string name) const {
  // A duration of 0.12 s at 44,100 Hz gives 5292 samples. The clamp covers recipes filled in by
  // hand.
  const size_t count =
      static_cast<size_t>(std::llround(std::clamp(duration, 0.0, kMaxDuration) * sampleRate));
  // Each layer is rendered into its own samples, side by side on a long recipe (music), and
  // added to the mix in the layers' order: the same sums, bit for bit, as one layer after another.
  std::vector<std::pair<size_t, size_t>> spans;
  std::vector<std::vector<float>> parts(layers.size());
  size_t work = 0;
  for (size_t k = 0; k < layers.size(); ++k) {
    spans.push_back(LayerSpan(layers[k], sampleRate, count));
    parts[k].resize(spans[k].second - spans[k].first);
    work += parts[k].size();
  }
  // Each increment hands one layer to one thread. Threads write only to their own layer's buffer,
  // sized beforehand, so no lock is needed.
  std::atomic<size_t> next{0};
  auto renderSome = [&] {
    for (size_t k = next++; k < layers.size(); k = next++)
      RenderLayer(layers[k], sampleRate, spans[k].first, spans[k].second, parts[k].data());
  };
  // Four layers of 10 s at 44,100 Hz are 1,764,000 samples, enough for eight helpers, but three
  // suffice beside the calling thread, given four hardware threads. No layers means no work, so
  // `layers.size() - 1` is not reached and cannot wrap.
  const size_t helpers =
      work < kSamplesPerHelper
          ? 0
          : std::min({layers.size() - 1, work / kSamplesPerHelper,
                      static_cast<size_t>(std::max(1u, std::thread::hardware_concurrency()) - 1),
                      kMaxHelpers});
  std::vector<std::thread> threads;
  for (size_t t = 0; t < helpers; ++t) threads.emplace_back(renderSome);
  renderSome();
  // All parts must be finished before the mix reads them.
  for (std::thread& t : threads) t.join();
  std::vector<float> mix(count, 0.0f);
  for (size_t k = 0; k < layers.size(); ++k)
    for (size_t i = spans[k].first; i < spans[k].second; ++i)
      mix[i] += parts[k][i - spans[k].first];
  // Volume comes before the clamp, so layers adding up to 1.5 at volume 0.5 give 0.75 and are not
  // clipped.
  for (float& s : mix) s = std::clamp(s * static_cast<float>(volume), -1.0f, 1.0f);
  return std::make_shared<AudioClip>(std::move(name), std::move(mix), sampleRate, 1, loop);
}

std::shared_ptr<AudioClip> RenderRecipe(const nlohmann::ordered_json& json,
                                        std::string_view clipName, std::string_view fileLabel,
                                        std::vector<std::string>* errors) {
  SoundRecipe recipe;
  if (!SoundRecipe::Parse(json, fileLabel, &recipe, errors)) return nullptr;
  return recipe.Render(std::string(clipName));
}

}  // namespace eng
