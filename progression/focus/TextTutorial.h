#pragma once
// A tutorial's text panel: a title, a description and the group that fades them. It holds its
// parts for the widgets that show it and does nothing itself.

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class ClipAnimation;
}

namespace ropefall {

class TextTutorial : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> mainText;
  eng::Ref<eng::Text> descriptionTxt;
  eng::Ref<eng::CanvasGroup> textGroup;
  eng::Ref<eng::RectTransform> textTrs;
  eng::Ref<eng::ClipAnimation> showAnim;

  static void Reflect(eng::TypeBuilder<TextTutorial>& t);
};

}  // namespace ropefall
