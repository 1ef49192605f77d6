/*
 * Turns a clip's JSON into an AnimationClip and hooks that reader up as an asset loader. Parse
 * reads the curves, then the events, and both raise one running `end`, the latest time seen; the
 * duration and the events placed at "end" can be settled only after both. A bad key, curve or
 * event is reported and skipped so that the rest is still checked, and the result is null if the
 * reader holds any error at the end. The loader takes the default name from the asset id and calls
 * the same Parse.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/detail/AnimLoaders.h"
#include "engine/anim/detail/KeyReader.h"
#include "engine/content/JsonReader.h"

namespace eng {

using anim_detail::kMaxKeyTime;
using anim_detail::ReadKeys;

namespace {

struct PropertyName {
  const char* name;
  ClipProperty property;
};
// A new property needs a row here, a case in the switch of Parse and its name in the "unknown
// property" message, which spells the list out by hand.
constexpr PropertyName kProperties[] = {
    {"position", ClipProperty::Position}, {"scale", ClipProperty::Scale},
    {"rotation", ClipProperty::Rotation}, {"alpha", ClipProperty::Alpha},
    {"active", ClipProperty::Active},     {"sprite", ClipProperty::Sprite},
};

// Held values (active, sprite) take only the time and the value of each key.
template <class Read>
void ReadHeldKeys(const JsonCursor& list, float& end, Read read) {
  if (!list.ExpectList(1)) return;
  // Below any allowed time, so a first key at 0 passes the order check.
  float last = -1;
  for (const JsonCursor& key : list.Elements()) {
    if (!key.ExpectObject()) continue;
    key.OnlyFields({"time", "value"});
    float time = 0;
    if (!key["time"].Require(time, 0.f, kMaxKeyTime)) continue;
    // Equal times are allowed, and the later key then wins. A rejected key does not move `last`:
    // with times 0, 0.5, 0.3, 0.4 both 0.3 and 0.4 are reported, each measured against 0.5.
    if (time < last) {
      key["time"].Fail("keys must be in time order");
      continue;
    }
    // Absence is reported before `read` runs, because the sprite callback accepts null as a value.
    if (!key["value"].Exists()) {
      key["value"].Fail("missing");
      continue;
    }
    if (!read(key["value"], time)) continue;
    // Reached by accepted keys only, so a rejected key cannot lengthen the clip.
    last = time;
    end = std::max(end, time);
  }
}

}  // namespace

bool AnimationClip::HasEvent(const std::string& name) const {
  return std::any_of(_events.begin(), _events.end(),
                     [&](const ClipEventData& e) { return e.name == name; });
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const nlohmann::ordered_json& json,
                                                    const std::string& defaultName,
                                                    const std::string& file,
                                                    std::vector<std::string>* errors) {
  JsonReader reader(file, errors);
  JsonCursor root = reader.Root(json);
  if (!root.ExpectObject()) return nullptr;
  root.OnlyFields({"type", "name", "loop", "duration", "curves", "events"});
  auto clip = std::make_shared<AnimationClip>();
  // The default goes in first and a name in the file overwrites it. The empty check then covers
  // both sources.
  clip->_name = defaultName;
  root["name"].Read(clip->_name);
  if (clip->_name.empty()) root["name"].Fail("must not be empty");
  root["loop"].Read(clip->_loop);
  float end = 0;

  JsonCursor curves = root["curves"];
  if (curves.Exists() && curves.ExpectList()) {
    for (const JsonCursor& c : curves.Elements()) {
      if (!c.ExpectObject()) continue;
      c.OnlyFields({"path", "property", "keys"});
      ClipCurve curve;
      std::string property;
      if (!c["path"].Read(curve.path) || !c["property"].Require(property)) continue;
      auto known = std::find_if(std::begin(kProperties), std::end(kProperties),
                                [&](const PropertyName& p) { return property == p.name; });
      if (known == std::end(kProperties)) {
        c["property"].Fail("unknown property \"" + property +
                           "\" (expected position, scale, rotation, alpha, active or sprite)");
        continue;
      }
      curve.property = known->property;
      JsonCursor keys = c["keys"];
      switch (curve.property) {
        case ClipProperty::Position:
          ReadKeys(keys, curve.vectors, end,
                   [](const JsonCursor& v, Vec2& out) { return v.Read(out); });
          break;
        case ClipProperty::Scale:
          ReadKeys(keys, curve.vectors, end, &anim_detail::ReadScale);
          break;
        case ClipProperty::Rotation:
          ReadKeys(keys, curve.numbers, end,
                   [](const JsonCursor& v, float& out) { return v.Read(out, -36000.f, 36000.f); });
          break;
        case ClipProperty::Alpha:
          ReadKeys(keys, curve.numbers, end,
                   [](const JsonCursor& v, float& out) { return v.Read(out, 0.f, 1.f); });
          break;
        case ClipProperty::Active:
          ReadHeldKeys(keys, end, [&](const JsonCursor& v, float time) {
            bool on = false;
            if (!v.IsBool()) return v.MustBe("true or false");
            v.Read(on);
            // The `true` makes the key stepped, so sampling holds 0 or 1 until the next key
            // instead of ramping between them; ClipAnimation::Pose then tests for more than 0.5.
            curve.numbers.push_back({time, on ? 1.f : 0.f, {true, Ease::Linear}});
            return true;
          });
          break;
        case ClipProperty::Sprite:
          ReadHeldKeys(keys, end, [&](const JsonCursor& v, float time) {
            std::string id;
            // Null is stored as an empty sprite id; any other value must read as a string.
            if (!v.IsNull() && !v.Read(id)) return false;
            curve.texts.push_back({time, id});
            return true;
          });
          break;
      }
      // Drops a curve with no usable key. Playback relies on this: TextAt in ClipAnimation.cpp
      // indexes its key list without checking that it has one.
      if (!curve.vectors.empty() || !curve.numbers.empty() || !curve.texts.empty())
        clip->_curves.push_back(std::move(curve));
    }
  }

  // Positions in `_events` of the events placed at "end". Indices are kept because pointers would
  // dangle when the vector grows.
  std::vector<size_t> atEnd;
  JsonCursor events = root["events"];
  if (events.Exists() && events.ExpectList()) {
    for (const JsonCursor& e : events.Elements()) {
      if (!e.ExpectObject()) continue;
      e.OnlyFields({"time", "name"});
      ClipEventData event;
      if (!e["name"].Require(event.name)) continue;
      if (event.name.empty()) {
        e["name"].Fail("must not be empty");
        continue;
      }
      if (e["time"].IsString()) {
        std::string word;
        e["time"].Read(word);
        if (word != "end") {
          e["time"].Fail("must be a number or \"end\", got \"" + word + "\"");
          continue;
        }
        atEnd.push_back(clip->_events.size());
      } else {
        if (!e["time"].Require(event.time, 0.f, kMaxKeyTime)) continue;
        // Only numeric times count here; an "end" event follows the duration and must not help to
        // set it.
        end = std::max(end, event.time);
      }
      clip->_events.push_back(std::move(event));
    }
  }

  // Without a "duration" field the clip lasts until `end`. With a last key at 0.3 and "duration"
  // 0.4 it lasts 0.4, and "end" events land at 0.4; a "duration" of 0.2 is an error.
  clip->_duration = end;
  JsonCursor duration = root["duration"];
  if (duration.Exists() && duration.Read(clip->_duration, 0.f, kMaxKeyTime) &&
      clip->_duration < end) {
    duration.Fail("is shorter than the last key or event (" + std::to_string(end) + " s)");
    clip->_duration = end;
  }
  // Must come before the sort, since `atEnd` holds positions in file order.
  for (size_t i : atEnd) clip->_events[i].time = clip->_duration;
  // Playback stops scanning at the first event past its range, so the order is required. The
  // stable sort keeps events of equal time in file order.
  std::stable_sort(clip->_events.begin(), clip->_events.end(),
                   [](const ClipEventData& a, const ClipEventData& b) { return a.time < b.time; });
  if (!reader.Ok()) return nullptr;
  return clip;
}

void RegisterClipLoader() {
  anim_detail::RegisterAnimLoader(
      AnimationClip::kType, "not a clip",
      [](const AssetSource& source, std::vector<std::string>* errors) -> std::shared_ptr<Asset> {
        // The default name is the last part of the id: "ui/Pop" gives "Pop", and an id without a
        // slash is used whole.
        const size_t slash = source.id.find_last_of('/');
        const std::string name =
            slash == std::string::npos ? source.id : source.id.substr(slash + 1);
        return AnimationClip::Parse(source.data, name, "", errors);
      });
}

namespace {
// The comma expression runs the registration while this file's statics are initialised; the
// constant exists just to trigger it.
[[maybe_unused]] const bool kClipLoaderRegistered = (RegisterClipLoader(), true);
}

}  // namespace eng
