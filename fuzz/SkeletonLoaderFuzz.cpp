// libFuzzer entry point for the skeleton loader; corpus in tests/fuzz/skeleton/.
#include "fuzz/AnimLoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SkeletonInput(data, size);
  return 0;
}
