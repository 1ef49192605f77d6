/*
 * Builds a particle effect from JSON, checking values against their limits, and registers the
 * loader that does this for the asset database. A bad field is reported through the reader and
 * parsing goes on, so one pass can report several mistakes. The effect is handed out only if the
 * reader is still without errors at the end.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/detail/AnimLoaders.h"
#include "engine/anim/detail/KeyReader.h"
#include "engine/content/JsonReader.h"

namespace eng {

namespace {

// A missing field keeps the default in `out` and counts as success. A single number makes both
// ends equal, so 2 becomes [2, 2].
bool ReadRange(const JsonCursor& c, FloatRange& out, float min, float max) {
  if (!c.Exists()) return true;
  if (c.IsNumber()) {
    float v = 0;
    if (!c.Read(v, min, max)) return false;
    out = {v, v};
    return true;
  }
  auto parts = c.Elements();
  if (parts.size() != 2 || !parts[0].IsNumber() || !parts[1].IsNumber())
    return c.MustBe("a number or [min, max]");
  // Read into a local first, so a bad pair leaves `out` as it was.
  FloatRange r;
  if (!parts[0].Read(r.min, min, max) || !parts[1].Read(r.max, min, max)) return false;
  if (r.max < r.min) return c.Fail("the maximum is below the minimum");
  out = r;
  return true;
}

}  // namespace

std::shared_ptr<ParticleEffect> ParticleEffect::Parse(const nlohmann::ordered_json& json,
                                                      const std::string& file,
                                                      std::vector<std::string>* errors) {
  JsonReader reader(file, errors);
  JsonCursor root = reader.Root(json);
  if (!root.ExpectObject()) return nullptr;
  root.OnlyFields({"type", "sprite", "duration", "loop", "maxParticles", "rate", "bursts",
                   "lifetime", "speed", "direction", "spread", "gravity", "size", "rotation",
                   "spin", "radius", "space", "sizeOverLife", "colorOverLife"});
  auto fx = std::make_shared<ParticleEffect>();
  // The slash is looked for only once the field has been read, so a missing sprite doesn't get a
  // second message about its form.
  if (root["sprite"].Require(fx->sprite) && fx->sprite.find('/') == std::string::npos)
    root["sprite"].Fail("must name \"sheet/sprite\", got \"" + fx->sprite + "\"");
  root["duration"].Read(fx->duration, 0.001f, anim_detail::kMaxKeyTime);
  root["loop"].Read(fx->loop);
  root["maxParticles"].Read(fx->maxParticles, 1, kMaxParticlesLimit);
  root["rate"].Read(fx->rate, 0.f, 100000.f);
  JsonCursor bursts = root["bursts"];
  if (bursts.Exists() && bursts.ExpectList()) {
    // A bad burst is skipped but the loop goes on, so later ones are checked too.
    for (const JsonCursor& b : bursts.Elements()) {
      if (!b.ExpectObject()) continue;
      b.OnlyFields({"time", "count"});
      ParticleBurst burst;
      if (!b["time"].Read(burst.time, 0.f, anim_detail::kMaxKeyTime) ||
          !b["count"].Require(burst.count, 1, kMaxParticlesLimit))
        continue;
      // Needs the duration read above. A burst exactly at the end is allowed: with a duration of
      // 2, one at 2 is emitted as the cycle closes.
      if (burst.time > fx->duration) {
        b["time"].Fail("is after the end of the cycle (" + std::to_string(fx->duration) + " s)");
        continue;
      }
      fx->bursts.push_back(burst);
    }
    // The particle system walks the bursts with a single index that only moves forward within a
    // cycle, so they must be in time order. Bursts at the same time keep their order in the file.
    std::stable_sort(
        fx->bursts.begin(), fx->bursts.end(),
        [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  }
  ReadRange(root["lifetime"], fx->lifetime, 0.001f, anim_detail::kMaxKeyTime);
  // Speed may be negative, which sends a particle against its direction.
  ReadRange(root["speed"], fx->speed, -1000.f, 1000.f);
  root["direction"].Read(fx->direction, -36000.f, 36000.f);
  root["spread"].Read(fx->spread, 0.f, 360.f);
  root["gravity"].Read(fx->gravity);
  ReadRange(root["size"], fx->size, 0.f, 1000.f);
  ReadRange(root["rotation"], fx->rotation, -36000.f, 36000.f);
  ReadRange(root["spin"], fx->spin, -36000.f, 36000.f);
  root["radius"].Read(fx->radius, 0.f, 1000.f);
  // Preset so that a file without the field gets world space.
  std::string space = "world";
  if (root["space"].Read(space) && space != "world" && space != "local")
    root["space"].Fail("must be \"world\" or \"local\", got \"" + space + "\"");
  fx->worldSpace = space != "local";
  float end = 0;
  if (root["sizeOverLife"].Exists())
    anim_detail::ReadKeys(root["sizeOverLife"], fx->sizeOverLife, end,
                          [](const JsonCursor& v, float& out) { return v.Read(out, 0.f, 1000.f); });
  if (root["colorOverLife"].Exists())
    anim_detail::ReadKeys(root["colorOverLife"], fx->colorOverLife, end,
                          [](const JsonCursor& v, Color& out) { return v.Read(out); });
  // The curves are sampled at age divided by life, and a particle is removed when that reaches 1,
  // so a later key would never be reached.
  if (end > 1) root.Fail("over-life keys run from 0 to 1");
  if (!reader.Ok()) return nullptr;
  return fx;
}

void RegisterParticleLoader() {
  anim_detail::RegisterAnimLoader(ParticleEffect::kType, "not a particle effect",
                                  [](const AssetSource& source, std::vector<std::string>* errors) {
                                    return ParticleEffect::Parse(source.data, "", errors);
                                  });
}

namespace {
// Initialising this constant runs the registration; the comma expression only supplies a value to
// store, which nothing reads.
[[maybe_unused]] const bool kParticleLoaderRegistered = (RegisterParticleLoader(), true);
}

}  // namespace eng
