#pragma once
// One input of the animation loaders' fuzz targets: JSON text in, a loaded asset or errors out,
// never a crash, hang or leak. The corpus replay test calls the same functions.

#include <cstddef>
#include <cstdint>

namespace fuzz {

void SkeletonInput(const uint8_t* data, size_t size);
void ClipInput(const uint8_t* data, size_t size);
void ParticleInput(const uint8_t* data, size_t size);

}  // namespace fuzz
