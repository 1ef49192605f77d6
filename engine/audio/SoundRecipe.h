#pragma once
// A synthesised sound: layers of simple waveforms mixed into one mono clip, rendered once at load
// so no binary audio is ever committed. Authored as JSON in content/audio/<name>.json:
//
//   { "type": "AudioClip", "duration": 0.12, "volume": 0.9, "loop": false,
//     "layers": [
//       { "waveform": "square", "frequency": 880, "sweep": { "to": 1320, "curve": "exponential" },
//         "start": 0, "duration": 0.1, "volume": 0.5,
//         "envelope": { "attack": 0.005, "decay": 0.08 } },
//       { "waveform": "noise", "lowPass": 3000, "volume": 0.3, "envelope": { "decay": 0.03 } } ] }
//
// Clip fields: "duration" (seconds, required, at most kMaxDuration), "volume" (0..1, default 1),
// "loop" (a hint for music, default false), "sampleRate" (44100 or 22050, default 44100),
// "layers" (one or more).
// Layer fields:
//   "waveform"   sine, square, triangle, saw or noise (required)
//   "frequency"  Hz, required except for noise; for noise it is the rate at which a new random
//                value is drawn (default: every sample), which gives pitched, rougher noise
//   "sweep"      { "to": Hz, "curve": "linear" | "exponential" } over the layer's duration
//   "duty"       square only, the high part of a period in (0, 1), default 0.5
//   "start"      seconds from the clip's start (default 0); "duration" (default: to the clip's end)
//   "volume"     0..1 (default 1)
//   "envelope"   { "attack", "decay", "sustain" (level 0..1), "release" } in seconds; sustain
//                defaults to 0 when a decay is given (a plain attack/decay pluck), else to 1.
//                attack + decay + release must fit in the layer
//   "lowPass"    cut-off in Hz of a one-pole low-pass on the waveform (any layer, meant for noise)
//   "seed"       noise only, a positive integer (default: from the layer's position)
// "comment" is allowed anywhere. A layer must end inside the clip. The mix is clipped to [-1, 1].
//
// Rendering is deterministic: the same recipe gives the same samples on every run.
// Errors name the file and the field ("audio/hit.json: layers[1].waveform: unknown waveform ...");
// "type" is optional here (the asset database picks the loader by it) but must be "AudioClip".
// a recipe with any error renders nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class AudioClip;

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class SweepCurve { Linear, Exponential };

struct SoundEnvelope {
  double attack = 0;
  double decay = 0;
  double sustain = 1;
  double release = 0;

  // Gain at `t` seconds into a layer lasting `duration`; 0 outside [0, duration).
  double LevelAt(double t, double duration) const;
};

struct SoundLayer {
  Waveform waveform = Waveform::Sine;
  double frequency = 0;  // Hz; 0 on noise draws a new value every sample
  double sweepTo = 0;    // 0: no sweep
  SweepCurve curve = SweepCurve::Linear;
  double duty = 0.5;
  double start = 0;
  double duration = 0;  // resolved by Parse: never 0 in a parsed recipe
  double volume = 1;
  double lowPass = 0;  // 0: off
  uint32_t seed = 0;   // 0: from the layer's position
  SoundEnvelope envelope;
};

struct SoundRecipe {
  static constexpr const char* kType = "AudioClip";  // the content type of recipe files
  static constexpr double kMaxDuration = 30;

  double duration = 0;
  double volume = 1;
  bool loop = false;
  int sampleRate = 44100;
  std::vector<SoundLayer> layers;

  // Reads `json` into `out`. On any problem returns false and appends each one to `errors`
  // (may be null) as "<fileLabel>: <field>: <message>", or "<field>: <message>" when the label
  // is empty (the asset database adds the file itself). Never throws.
  static bool Parse(const nlohmann::ordered_json& json, std::string_view fileLabel,
                    SoundRecipe* out, std::vector<std::string>* errors);

  // Mixes every layer into a mono clip named `name`.
  std::shared_ptr<AudioClip> Render(std::string name) const;
};

// Parse and Render in one: null (with the errors appended) when the recipe is broken.
std::shared_ptr<AudioClip> RenderRecipe(const nlohmann::ordered_json& json,
                                        std::string_view clipName, std::string_view fileLabel,
                                        std::vector<std::string>* errors);

}  // namespace eng
