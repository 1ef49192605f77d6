// The libFuzzer entry of the saved-record target; tests link it too, where nothing calls it.

#include <cstddef>
#include <cstdint>

#include "tests/support/fuzz/SavedRecordsTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return test::FuzzSavedRecords(data, size);
}
