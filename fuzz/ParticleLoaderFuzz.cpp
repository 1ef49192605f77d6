// libFuzzer entry point for the particle loader; corpus in tests/fuzz/particle/.
#include "fuzz/AnimLoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ParticleInput(data, size);
  return 0;
}
