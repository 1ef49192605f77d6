#pragma once
// Shared by the animation tests: a small skeleton built from JSON text, and a log of callbacks.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"

namespace animtest {

// Two bones, one slot; "attack" (0.9876 s, one-shot, "Attack" at 0.4567 s), "idle" (loops 0.5 s),
// "hit" (0.3 s) and "die" (no events).
inline const char* kSkeletonJson = R"({
  "type": "Skeleton",
  "bones": [ { "name": "root" },
             { "name": "arm", "parent": "root", "position": [1, 0], "rotation": 0 } ],
  "slots": [ { "name": "arm", "bone": "arm", "attachment": "arm", "color": "#ffffff" } ],
  "skins": { "default": { "arm": { "arm": { "sprite": "test/arm" }, "fist": { "sprite": "test/fist" } } },
             "gold": { "arm": { "arm": { "sprite": "test/gold_arm" } } } },
  "animations": {
    "attack": { "duration": 0.9876,
                "bones": { "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 0.9876, "value": 90 } ],
                                    "translate": [ { "time": 0, "value": [0, 0], "curve": "stepped" }, { "time": 0.5, "value": [0, 1] } ] } },
                "slots": { "arm": { "attachment": [ { "time": 0.4, "name": "fist" } ] } },
                "events": [ { "time": 0.4567, "name": "Attack" } ] },
    "idle": { "duration": 0.5,
              "bones": { "arm": { "scale": [ { "time": 0, "value": 1 }, { "time": 0.5, "value": [2, 1] } ] } },
              "slots": { "arm": { "color": [ { "time": 0, "value": "#ffffff" }, { "time": 0.5, "value": "#00000000" } ] } },
              "events": [ { "time": 0, "name": "Breathe" } ] },
    "hit": { "duration": 0.3 },
    "die": { "bones": { "root": { "rotate": [ { "time": 0, "value": 0 }, { "time": 0.6, "value": -90 } ] } } }
  }
})";

inline std::shared_ptr<eng::SkeletonData> ParseSkeleton(const std::string& text,
                                                        std::vector<std::string>* errors = nullptr) {
  std::vector<std::string> local;
  auto data = eng::SkeletonData::Parse(nlohmann::ordered_json::parse(text), "test.json",
                                       errors ? errors : &local);
  return data;
}

inline std::shared_ptr<eng::SkeletonData> TestSkeleton() {
  std::vector<std::string> errors;
  auto data = ParseSkeleton(kSkeletonJson, &errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return data;
}

struct CallLog {
  std::vector<std::string> calls;
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name;
    return n;
  }
};

}  // namespace animtest
