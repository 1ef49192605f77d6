#pragma once
// Reading keyframe lists, shared by the skeleton and clip loaders.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/content/JsonReader.h"

namespace eng::anim_detail {

inline constexpr float kMaxKeyTime = 3600;

// A scale: [x, y], or one number for both.
inline bool ReadScale(const JsonCursor& c, Vec2& out) {
  if (!c.IsNumber()) {
    if (c.Exists() && !c.IsList()) return c.MustBe("a number or [x, y]");
    return c.Read(out);
  }
  float both = 0;
  if (!c.Read(both)) return false;
  out = {both, both};
  return true;
}

inline bool ReadCurve(const JsonCursor& key, KeyCurve& curve) {
  JsonCursor c = key["curve"];
  if (!c.Exists()) return true;
  std::string name;
  if (!c.Read(name)) return false;
  if (ParseKeyCurve(name, curve)) return true;
  return c.Fail("unknown curve \"" + name + "\" (expected " + KeyCurveNames() + ")");
}

// Keys in time order, each with a time, a value read by `readValue` and an optional curve;
// `end` grows to the last key's time.
template <class V, class ReadFn>
void ReadKeys(const JsonCursor& list, std::vector<Keyframe<V>>& keys, float& end,
              ReadFn readValue) {
  if (!list.ExpectList(1)) return;
  float last = -1;
  for (const JsonCursor& key : list.Elements()) {
    if (!key.ExpectObject()) continue;
    key.OnlyFields({"time", "value", "curve"});
    Keyframe<V> k;
    if (!key["time"].Require(k.time, 0.f, kMaxKeyTime)) continue;
    if (!key["value"].Exists()) {
      key["value"].Fail("missing");
      continue;
    }
    if (!readValue(key["value"], k.value) || !ReadCurve(key, k.curve)) continue;
    if (k.time < last) {
      key["time"].Fail("keys must be in time order");
      continue;
    }
    last = k.time;
    end = std::max(end, k.time);
    keys.push_back(k);
  }
}

}  // namespace eng::anim_detail
