#pragma once

namespace eng::detail {

// Back to the canvas RectTransform for "rectTransform" blocks.
void ResetPrefabSettings();

}  // namespace eng::detail
