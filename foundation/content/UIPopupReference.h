#pragma once
// A reference to a popup template: a prefab whose root carries a UIPopup (the view framework's
// popup base, defined with the framework).

#include "foundation/content/ComponentReference.h"

namespace ropefall {

class UIPopup;
using UIPopupReference = ComponentReference<UIPopup>;

}  // namespace ropefall
