#pragma once
// How the process's heap treats the large buffers frames make and drop (sprite rasters at
// screen size, texture uploads): kept for the next one instead of being handed back to the
// system and faulted in again page by page. The C library's own rule moves with the largest
// block freed so far, so start-up cost depended on which buffer happened to be freed first.

namespace eng {

// Once per process (the platform calls it); nothing where the C library has no such setting.
void KeepLargeBlocksInTheHeap();

}  // namespace eng
