#include "engine/platform/Heap.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {
namespace {

// A full-screen raster is 2 MB (540 x 960 x 4 bytes) and its working buffers a few times that:
// blocks up to this size come from the heap rather than a mapping of their own.
constexpr int kMapThreshold = 8 << 20;
// Free memory at the top of the heap is handed back only past this much.
constexpr int kTrimThreshold = 16 << 20;

}  // namespace

void KeepLargeBlocksInTheHeap() {
#if defined(__GLIBC__)
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  });
#endif
}

}  // namespace eng
