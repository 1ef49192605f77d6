#pragma once
// One counter that every toolkit setter moves, so a canvas can tell at a glance that nothing it
// draws was touched since it last built its frame. Values the layout pass drives itself do not
// move it: they follow from what was hashed already.

#include <cstdint>

namespace eng::detail {

void MarkUiChanged();
uint64_t UiVersion();

}  // namespace eng::detail
