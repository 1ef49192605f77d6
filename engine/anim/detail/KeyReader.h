#pragma once
// Reading keyframe lists, shared by the skeleton and clip loaders.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/anim/detail/AnimJson.h"

namespace eng::anim_detail {

inline constexpr float kMaxKeyTime = 3600;

inline bool ReadCurve(const Cursor& key, KeyCurve& curve) {
  Cursor c = key["curve"];
  if (!c.Exists()) return true;
  std::string name;
  if (!c.Read(name)) return false;
  if (ParseKeyCurve(name, curve)) return true;
  return c.Fail("unknown curve \"" + name + "\" (expected " + KeyCurveNames() + ")");
}

// Keys in time order, each with a time, a value read by `readValue` and an optional curve;
// `end` grows to the last key's time.
template <class V, class ReadFn>
void ReadKeys(const Cursor& list, std::vector<Keyframe<V>>& keys, float& end, ReadFn readValue) {
  if (!list.ExpectList(1)) return;
  float last = -1;
  for (const Cursor& key : list.Elements()) {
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
