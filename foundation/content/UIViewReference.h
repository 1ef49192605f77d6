#pragma once
// A reference to a screen template: a prefab whose root carries a UIView (the view framework's
// screen base, defined with the framework).

#include "foundation/content/ComponentReference.h"

namespace ropefall {

class UIView;
using UIViewReference = ComponentReference<UIView>;

}  // namespace ropefall
