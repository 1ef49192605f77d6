// libFuzzer entry point for the saved records of game data; corpus in tests/fuzz/saved_records/.
#include "fuzz/SavedRecordsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SavedRecordsInput(data, size);
  return 0;
}
