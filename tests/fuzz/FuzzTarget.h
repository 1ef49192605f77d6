#pragma once
// A fuzz target: one entry point that takes any bytes and must neither crash, hang nor leak.
// Each lives in targets/<name>.cpp and is listed, with the content folders that seed it, in
// targets.txt; its corpus is tests/fuzz/<name>/. tools/fuzz builds every target as a libFuzzer
// program, and the replay test runs every saved input through the same entry in both presets.
//
//   ROPEFALL_FUZZ_TARGET(sprite_sheet) {
//     std::vector<std::string> errors;
//     eng::SpriteSheet::Parse(input, "fuzz", "fuzz.json", &errors);
//     FUZZ_CHECK(!errors.empty() || ...);   // a property every input must keep
//   }

#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

namespace fuzz {

using Entry = void (*)(std::string_view input);

struct Target {
  const char* name;
  Entry entry;
};

// Every target linked into the program, in the order they registered.
const std::vector<Target>& Targets();
bool Register(const char* name, Entry entry);

// A property of the entry did not hold: the fuzzer stops with a crash, the replay test fails.
[[noreturn]] void Fail(const char* condition, const char* file, int line);

// A headless engine for targets that build objects; made on first use, kept for the run.
eng::Engine& HeadlessEngine();

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::fuzz::Fail(#condition, __FILE__, __LINE__))

#define ROPEFALL_FUZZ_TARGET(name)                            \
  static void FuzzEntry_##name(std::string_view input);       \
  [[maybe_unused]] static const bool kFuzzRegistered_##name = \
      ::fuzz::Register(#name, &FuzzEntry_##name);             \
  static void FuzzEntry_##name(std::string_view input)
