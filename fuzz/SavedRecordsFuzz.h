#pragma once
// The fuzz target of the game data's saved records: one input is one stored entry (its first
// byte chooses the record and whether the text is stored encrypted, as the game stores it, or
// raw, as a damaged store holds it; the rest is the text). The target reads the record the way
// the game does and then runs the operations that use what was read. A corrupt or hostile entry
// must give defaults and a log line, never a crash, a hang or a read out of range.
//
// Runs inside an engine when one is current (the corpus replay test), else inside one of its own
// (libFuzzer). Corpus in tests/fuzz/saved_records/.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

void SavedRecordsInput(const uint8_t* data, size_t size);

// How many record kinds the first byte chooses from (its low seven bits, modulo this).
int SavedRecordKindCount();

}  // namespace fuzz
