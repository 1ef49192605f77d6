#include "engine/audio/SoundRecipe.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numbers>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

using RecipeJson = nlohmann::ordered_json;

const char* KindName(const RecipeJson& v) {
  switch (v.type()) {
    case RecipeJson::value_t::null:
      return "null";
    case RecipeJson::value_t::object:
      return "an object";
    case RecipeJson::value_t::array:
      return "a list";
    case RecipeJson::value_t::string:
      return "a string";
    case RecipeJson::value_t::boolean:
      return "true/false";
    case RecipeJson::value_t::discarded:
      return "nothing";
    default:
      return "a number";
  }
}

std::string FormatNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Reads one recipe, remembering where it is for error messages. Every read either succeeds or
// records exactly one error; nothing throws out of it.
class Reader {
 public:
  Reader(std::string_view file, std::vector<std::string>* errors) : _file(file), _errors(errors) {}

  void Error(const std::string& path, const std::string& message) {
    ++_count;
    if (!_errors) return;
    std::string line = _file.empty() ? std::string() : _file + ": ";
    _errors->push_back(line + (path.empty() ? "(top level)" : path) + ": " + message);
  }
  bool Ok() const { return _count == 0; }

  static std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
  }

  bool Object(const RecipeJson& v, const std::string& path) {
    if (v.is_object()) return true;
    Error(path, std::string("expected an object, got ") + KindName(v));
    return false;
  }

  void OnlyFields(const RecipeJson& v, const std::string& path,
                  std::initializer_list<std::string_view> known) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "comment") continue;
      if (std::find(known.begin(), known.end(), it.key()) == known.end())
        Error(Join(path, it.key()), "unknown field");
    }
  }

  // Reads an optional number into `out`; false when present and not a finite number.
  bool Number(const RecipeJson& obj, std::string_view key, const std::string& path, double* out,
              bool required = false) {
    auto it = obj.find(std::string(key));
    if (it == obj.end()) {
      if (required) Error(Join(path, key), "missing field");
      return !required;
    }
    if (!it->is_number()) {
      Error(Join(path, key), std::string("expected a number, got ") + KindName(*it));
      return false;
    }
    double v = it->get<double>();
    if (!std::isfinite(v)) {
      Error(Join(path, key), "expected a finite number");
      return false;
    }
    *out = v;
    return true;
  }

  // A number in [lo, hi] (either bound open when asked).
  bool Range(const RecipeJson& obj, std::string_view key, const std::string& path, double* out,
             double lo, double hi, bool loOpen = false, bool required = false) {
    double v = *out;
    if (!Number(obj, key, path, &v, required)) return false;
    if (!obj.contains(std::string(key))) return true;
    if ((loOpen ? v <= lo : v < lo) || v > hi) {
      std::string range = (loOpen ? "greater than " : "from ") + FormatNumber(lo) +
                          (loOpen ? " and at most " : " to ") + FormatNumber(hi);
      Error(Join(path, key), "must be " + range + ", got " + FormatNumber(v));
      return false;
    }
    *out = v;
    return true;
  }

  bool String(const RecipeJson& obj, std::string_view key, const std::string& path,
              std::string* out, bool required) {
    auto it = obj.find(std::string(key));
    if (it == obj.end()) {
      if (required) Error(Join(path, key), "missing field");
      return !required;
    }
    if (!it->is_string()) {
      Error(Join(path, key), std::string("expected a string, got ") + KindName(*it));
      return false;
    }
    *out = it->get<std::string>();
    return true;
  }

  bool Bool(const RecipeJson& obj, std::string_view key, const std::string& path, bool* out) {
    auto it = obj.find(std::string(key));
    if (it == obj.end()) return true;
    if (!it->is_boolean()) {
      Error(Join(path, key), std::string("expected true or false, got ") + KindName(*it));
      return false;
    }
    *out = it->get<bool>();
    return true;
  }

 private:
  std::string _file;
  std::vector<std::string>* _errors;
  int _count = 0;
};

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

void ParseEnvelope(Reader& r, const RecipeJson& v, const std::string& path, double layerDuration,
                   SoundEnvelope* out) {
  if (!r.Object(v, path)) return;
  r.OnlyFields(v, path, {"attack", "decay", "sustain", "release"});
  SoundEnvelope e;
  constexpr double kLong = SoundRecipe::kMaxDuration;
  bool ok = r.Range(v, "attack", path, &e.attack, 0, kLong);
  ok &= r.Range(v, "decay", path, &e.decay, 0, kLong);
  // A decay with nowhere to go would be no decay at all: it falls to silence unless told otherwise.
  e.sustain = v.contains("decay") ? 0 : 1;
  ok &= r.Range(v, "sustain", path, &e.sustain, 0, 1);
  ok &= r.Range(v, "release", path, &e.release, 0, kLong);
  if (!ok) return;
  const double total = e.attack + e.decay + e.release;
  if (total > layerDuration + 1e-9) {
    r.Error(path, "attack + decay + release (" + FormatNumber(total) +
                      " s) exceed the layer's duration (" + FormatNumber(layerDuration) + " s)");
    return;
  }
  *out = e;
}

void ParseLayer(Reader& r, const RecipeJson& v, const std::string& path, size_t index,
                const SoundRecipe& clip, SoundLayer* out) {
  if (!r.Object(v, path)) return;
  r.OnlyFields(v, path,
               {"waveform", "frequency", "sweep", "duty", "start", "duration", "volume", "envelope",
                "lowPass", "seed"});
  SoundLayer layer;
  std::string waveform;
  if (r.String(v, "waveform", path, &waveform, true) && v.contains("waveform") &&
      !ParseWaveform(waveform, &layer.waveform))
    r.Error(Reader::Join(path, "waveform"),
            "unknown waveform \"" + waveform + "\" (sine, square, triangle, saw or noise)");
  const bool noise = layer.waveform == Waveform::Noise;
  const double nyquist = clip.sampleRate / 2.0;
  // Noise draws at most one value per sample; tones must stay below half the sample rate.
  const double maxFrequency = noise ? clip.sampleRate : nyquist;
  r.Range(v, "frequency", path, &layer.frequency, 0, maxFrequency, true, !noise);

  if (auto it = v.find("sweep"); it != v.end()) {
    const std::string at = Reader::Join(path, "sweep");
    if (r.Object(*it, at)) {
      r.OnlyFields(*it, at, {"to", "curve"});
      r.Range(*it, "to", at, &layer.sweepTo, 0, maxFrequency, true, true);
      std::string curve = "linear";
      if (r.String(*it, "curve", at, &curve, false)) {
        if (curve == "linear")
          layer.curve = SweepCurve::Linear;
        else if (curve == "exponential")
          layer.curve = SweepCurve::Exponential;
        else
          r.Error(Reader::Join(at, "curve"),
                  "unknown curve \"" + curve + "\" (linear or exponential)");
      }
      if (noise && layer.frequency == 0)
        r.Error(at, "a noise sweep needs a \"frequency\" to start from");
    }
  }

  if (v.contains("duty")) {
    double duty = 0;
    if (layer.waveform != Waveform::Square)
      r.Error(Reader::Join(path, "duty"), "only a square wave takes a duty");
    else if (r.Number(v, "duty", path, &duty)) {
      if (duty > 0 && duty < 1)
        layer.duty = duty;
      else
        r.Error(Reader::Join(path, "duty"),
                "must be between 0 and 1 (both excluded), got " + FormatNumber(duty));
    }
  }

  r.Range(v, "volume", path, &layer.volume, 0, 1);
  r.Range(v, "lowPass", path, &layer.lowPass, 0, nyquist, true);

  if (v.contains("seed")) {
    const RecipeJson& seed = v["seed"];
    if (!noise)
      r.Error(Reader::Join(path, "seed"), "only noise takes a seed");
    else if (!seed.is_number_integer() || seed.get<int64_t>() <= 0 ||
             seed.get<int64_t>() > UINT32_MAX)
      r.Error(Reader::Join(path, "seed"), "expected a positive whole number");
    else
      layer.seed = static_cast<uint32_t>(seed.get<int64_t>());
  }
  if (layer.seed == 0) layer.seed = static_cast<uint32_t>(index) * 2654435761u + 1u;

  bool timingOk = r.Range(v, "start", path, &layer.start, 0, clip.duration);
  if (timingOk && layer.start >= clip.duration) {
    r.Error(Reader::Join(path, "start"),
            "must be before the clip's end (" + FormatNumber(clip.duration) + " s)");
    timingOk = false;
  }
  layer.duration = clip.duration - layer.start;
  if (v.contains("duration")) {
    double d = 0;
    if (r.Number(v, "duration", path, &d)) {
      if (d <= 0) {
        r.Error(Reader::Join(path, "duration"), "must be greater than 0, got " + FormatNumber(d));
        timingOk = false;
      } else if (timingOk && layer.start + d > clip.duration + 1e-9) {
        r.Error(Reader::Join(path, "duration"),
                "the layer ends at " + FormatNumber(layer.start + d) +
                    " s, after the clip's end (" + FormatNumber(clip.duration) + " s)");
        timingOk = false;
      } else {
        layer.duration = d;
      }
    } else {
      timingOk = false;
    }
  }

  if (auto it = v.find("envelope"); it != v.end() && timingOk)
    ParseEnvelope(r, *it, Reader::Join(path, "envelope"), layer.duration, &layer.envelope);
  *out = layer;
}

uint32_t NextRandom(uint32_t& state) {
  // xorshift32: tiny, fast and the same everywhere.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

double RandomValue(uint32_t& state) { return NextRandom(state) / 2147483647.5 - 1.0; }

void RenderLayer(const SoundLayer& layer, int sampleRate, std::vector<float>& mix) {
  const double sr = sampleRate;
  const size_t first = static_cast<size_t>(std::llround(layer.start * sr));
  const size_t last =
      std::min(mix.size(), static_cast<size_t>(std::llround((layer.start + layer.duration) * sr)));
  if (first >= last) return;
  const double n = static_cast<double>(last - first);
  const double duration = n / sr;
  const bool sweep = layer.sweepTo > 0;
  const double from = layer.frequency;
  const double to = sweep ? layer.sweepTo : from;
  const double ratio = (from > 0 && to > 0) ? to / from : 1;
  const double alpha =
      layer.lowPass > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * layer.lowPass / sr) : 1.0;

  uint32_t rng = layer.seed ? layer.seed : 1u;
  double held = RandomValue(rng);
  double phase = 0;
  double filtered = 0;
  for (size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / sr;
    const double u = t / duration;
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
        x = 1.0 - 4.0 * std::abs(phase - 0.5);
        break;
      case Waveform::Saw:
        x = 2.0 * phase - 1.0;
        break;
      case Waveform::Noise:
        x = held;
        break;
    }
    phase += f / sr;
    if (layer.waveform == Waveform::Noise) {
      if (f <= 0)
        held = RandomValue(rng);
      else if (phase >= 1)
        held = RandomValue(rng);
    }
    phase -= std::floor(phase);
    filtered += alpha * (x - filtered);
    mix[i] += static_cast<float>(filtered * layer.volume * layer.envelope.LevelAt(t, duration));
  }
}

}  // namespace

double SoundEnvelope::LevelAt(double t, double duration) const {
  if (t < 0 || t >= duration) return 0;
  if (t < attack) return t / attack;
  t -= attack;
  double level = sustain;
  if (t < decay) level = 1.0 - (1.0 - sustain) * (t / decay);
  const double untilEnd = duration - attack - t;
  if (release > 0 && untilEnd < release) level = std::min(level, sustain * untilEnd / release);
  return level;
}

bool SoundRecipe::Parse(const nlohmann::ordered_json& json, std::string_view fileLabel,
                        SoundRecipe* out, std::vector<std::string>* errors) {
  Reader r(fileLabel, errors);
  if (!r.Object(json, "")) return false;
  r.OnlyFields(json, "", {"type", "duration", "volume", "loop", "sampleRate", "layers"});
  SoundRecipe recipe;

  std::string type;
  if (r.String(json, "type", "", &type, false) && json.contains("type") && type != kType)
    r.Error("type", "expected \"" + std::string(kType) + "\", got \"" + type + "\"");

  if (auto it = json.find("sampleRate"); it != json.end()) {
    if (!it->is_number_integer() || (it->get<int64_t>() != 44100 && it->get<int64_t>() != 22050))
      r.Error("sampleRate", "expected 44100 or 22050");
    else
      recipe.sampleRate = static_cast<int>(it->get<int64_t>());
  }
  const bool durationOk =
      r.Range(json, "duration", "", &recipe.duration, 0, kMaxDuration, true, true);
  r.Range(json, "volume", "", &recipe.volume, 0, 1);
  r.Bool(json, "loop", "", &recipe.loop);

  auto layers = json.find("layers");
  if (layers == json.end()) {
    r.Error("layers", "missing field");
  } else if (!layers->is_array() || layers->empty()) {
    r.Error("layers", std::string("expected a list of one or more layers, got ") +
                          (layers->is_array() ? "an empty list" : KindName(*layers)));
  } else if (durationOk) {
    recipe.layers.resize(layers->size());
    for (size_t i = 0; i < layers->size(); ++i)
      ParseLayer(r, (*layers)[i], "layers[" + std::to_string(i) + "]", i, recipe,
                 &recipe.layers[i]);
  }
  if (!r.Ok()) return false;
  if (out) *out = std::move(recipe);
  return true;
}

std::shared_ptr<AudioClip> SoundRecipe::Render(std::string name) const {
  const size_t count =
      static_cast<size_t>(std::llround(std::clamp(duration, 0.0, kMaxDuration) * sampleRate));
  std::vector<float> mix(count, 0.0f);
  for (const SoundLayer& layer : layers) RenderLayer(layer, sampleRate, mix);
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
