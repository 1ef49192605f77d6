#pragma once

namespace eng::detail {

// Back to the plain rect data component for "rectTransform" blocks.
void ResetPrefabSettings();

}  // namespace eng::detail
