#pragma once
// Counts the syncs SQLite asks of the files it opens, whichever connection or thread asks:
// installed as the default VFS of the process, over the one SQLite would use.

#include <cstdint>

namespace benchutil {

// Installs the counting VFS once; later calls do nothing.
void InstallSyncCounter();
// Syncs asked since the start of the process.
uint64_t SyncCount();

}  // namespace benchutil
