#include "engine/canvas/detail/ComponentRoles.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/CutoutMask.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/RectMask.h"
#include "engine/canvas/RectTransform.h"

namespace eng::detail {

uint32_t RolesOf(const Component& c) {
  // Keyed by the class's type_info object: comparing those by name costs a string compare a
  // miss. A class seen through two such objects (shared libraries) is only worked out twice.
  static std::unordered_map<const std::type_info*, uint32_t> known;
  const std::type_info* type = &typeid(c);
  if (auto it = known.find(type); it != known.end()) return it->second;
  uint32_t roles = 0;
  if (dynamic_cast<const RectTransform*>(&c)) roles |= kRectRole;
  if (dynamic_cast<const Graphic*>(&c)) roles |= kGraphicRole;
  if (dynamic_cast<const CanvasGroup*>(&c)) roles |= kGroupRole;
  if (dynamic_cast<const RectMask*>(&c)) roles |= kRectMaskRole;
  if (dynamic_cast<const CutoutMask*>(&c)) roles |= kCutoutRole;
  if (dynamic_cast<const LayoutGroup*>(&c)) roles |= kLayoutGroupRole;
  if (dynamic_cast<const ContentSizeFitter*>(&c)) roles |= kFitterRole;
  if (dynamic_cast<const LayoutElement*>(&c)) roles |= kLayoutElementRole;
  if (dynamic_cast<const ILayoutSource*>(&c)) roles |= kLayoutSourceRole;
  if (dynamic_cast<const Canvas*>(&c)) roles |= kCanvasRole;
  known.emplace(type, roles);
  return roles;
}

}  // namespace eng::detail
