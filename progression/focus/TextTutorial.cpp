/*
 * Publishes the panel's references to the reflection system, each under its member's name, and
 * registers the type; no behaviour runs from here.
 */
#include "progression/focus/TextTutorial.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/content/Reflection.h"

namespace ropefall {

void TextTutorial::Reflect(eng::TypeBuilder<TextTutorial>& t) {
  t.Field("mainText", &TextTutorial::mainText);
  t.Field("descriptionTxt", &TextTutorial::descriptionTxt);
  t.Field("textGroup", &TextTutorial::textGroup);
  t.Field("textTrs", &TextTutorial::textTrs);
  t.Field("showAnim", &TextTutorial::showAnim);
}

ENG_REGISTER_TYPE(TextTutorial);

}  // namespace ropefall
