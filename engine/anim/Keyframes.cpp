/*
 * Turns curve names from content into key curves and lists the names for messages; both walk the
 * eases below Custom, so one added there is picked up by both.
 */
#include "engine/anim/Keyframes.h"

namespace eng {

bool ParseKeyCurve(const std::string& name, KeyCurve& out) {
  if (name == "stepped") {
    out = {true, Ease::Linear};
    return true;
  }
  if (name == "linear") {
    out = {false, Ease::Linear};
    return true;
  }
  for (int i = 0; i < static_cast<int>(Ease::Custom); ++i) {
    if (name == EaseName(static_cast<Ease>(i))) {
      out = {false, static_cast<Ease>(i)};
      return true;
    }
  }
  // An unknown name leaves `out` untouched.
  return false;
}

std::string KeyCurveNames() {
  std::string names = "linear, stepped";
  for (int i = 1; i < static_cast<int>(Ease::Custom); ++i)
    names += std::string(", ") + EaseName(static_cast<Ease>(i));
  return names;
}

}  // namespace eng
