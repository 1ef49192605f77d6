/*
 * Holds one lazily made generator and the non-template functions that the header's list templates
 * call. Shuffle reaches the generator through RNGBelow, while RandomRange goes straight to the
 * platform's source, so SeedRNG changes shuffles but not GetRandom's picks.
 */
#include "foundation/random/GameExtensionRandom.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall::GameExtension {
namespace {

// Returns the owning pointer itself, so _RNG can fill it and ResetRNG can empty it. The second
// static registers the reset hook once, on the first call.
std::unique_ptr<eng::Random>& Generator() {
  static std::unique_ptr<eng::Random> generator;
  static const bool registered =
      StaticRegistry::Register("GameExtension._RNG", [] { generator.reset(); });
  (void)registered;
  return generator;
}

}  // namespace

eng::Random& _RNG() {
  auto& generator = Generator();
  // With an engine present, making the generator uses up one platform number, which shifts the
  // platform draws that follow.
  if (!generator) {
    // Without an engine there is no platform source; the OS seeds it.
    generator = eng::Engine::Current()
                    ? std::make_unique<eng::Random>(eng::Platform::Get().GetRandom().Next())
                    : std::make_unique<eng::Random>();
  }
  return *generator;
}

void SeedRNG(uint64_t seed) { _RNG().Seed(seed); }

// A reference taken from _RNG earlier dangles after this.
void ResetRNG() { Generator().reset(); }

namespace detail {

int RandomRange(int minInclusive, int maxExclusive) {
  return eng::Platform::Get().GetRandom().Range(minInclusive, maxExclusive);
}

uint64_t RNGBelow(uint64_t bound) { return _RNG().Below(bound); }

void LogEmptyList(const char* what) {
  eng::Log::Error("[GameExtension]", std::string(what) + " of an empty list");
}

}  // namespace detail
}  // namespace ropefall::GameExtension
