// libFuzzer entry point for the clip loader; corpus in tests/fuzz/clip/.
#include "fuzz/AnimLoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ClipInput(data, size);
  return 0;
}
