// The easing curves by name, for content that chooses one.

#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/tween/Ease.h"

namespace eng {

namespace {

void RegisterTweenTypes() {
  std::vector<std::pair<std::string, int64_t>> values;
  for (int i = 0; i < static_cast<int>(Ease::Custom); ++i)  // a custom curve is code only
    values.emplace_back(EaseName(static_cast<Ease>(i)), i);
  detail::RegisterEnum(typeid(Ease), "Ease", std::move(values));
}

}  // namespace
}  // namespace eng

ENG_ENGINE_TYPES(eng::RegisterTweenTypes);
