#pragma once
// A running engine stepped by hand, and plain values to tween, for the tween tests.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

// A float that counts its writes.
struct Value {
  float v = 0;
  int writes = 0;
  std::function<float()> Get() {
    return [this] { return v; };
  }
  std::function<void(float)> Set() {
    return [this](float x) {
      v = x;
      ++writes;
    };
  }
  // A linear tween of this value (the library's default ease is OutQuad).
  eng::Tween To(float end, float duration) {
    return eng::Tweens::To(Get(), Set(), end, duration).SetEase(eng::Ease::Linear);
  }
};

// Callback names in the order they ran.
struct CallLog {
  std::vector<std::string> calls;
  std::function<void()> Note(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name;
    return n;
  }
  std::string Joined() const {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
  }
};

class TweenFixture : public ::testing::Test {
 protected:
  void Step(float dt = 0.25f, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }

  eng::Engine engine;
};

}  // namespace tweentest
