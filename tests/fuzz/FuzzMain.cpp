// The libFuzzer side of a fuzz program: it links exactly one target.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fuzz {
void Fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: FUZZ_CHECK failed: %s\n", file, line, condition);
  std::abort();
}
}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Broken inputs are the point; their error lines would only slow the run down.
  eng::Log::SetMinimumLevel(eng::LogLevel::Error);
  eng::Log::SetQuiet(true);
  if (fuzz::Targets().size() != 1) {
    std::fprintf(stderr, "a fuzz program links exactly one target, this one has %zu\n",
                 fuzz::Targets().size());
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Targets().front().entry(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
