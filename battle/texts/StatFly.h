#pragma once
// A stat gain shown beside its icon (the revive's "X2"), rising like a TextFly; it calls its
// completion when it ends, then returns itself to the pool.

#include <functional>
#include <string>
#include <vector>

#include "data/types/GameEnums.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace eng {
class SpriteRenderer;
class TextRenderer;
}  // namespace eng

namespace ropefall {

class StatFly : public eng::Behaviour {
 public:
  float timeShow = 0.2f;
  float height = 0.8f;
  eng::Ref<eng::TextRenderer> valueText;
  eng::Ref<eng::SpriteRenderer> iconStat;
  // Sprite ids: 0 for Atk and every other stat, 1 for Hp.
  std::vector<std::string> spIcons;
  std::function<void()> OnComplete;

  void Init(eng::Vec3 posBegin, const std::string& content, std::function<void()> onComplete,
            CharacterStatType type);
  void Effect();

  static void Reflect(eng::TypeBuilder<StatFly>& t);

 private:
  eng::Sequence _riseAnimation;
};

}  // namespace ropefall
