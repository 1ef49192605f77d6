#pragma once
// A damage number, heal or battle word ("Miss", "Multi-attack") that rises above a unit, stays a
// moment and returns itself to the pool. Its rise runs on scaled game time: a paused game holds
// it where it is. Taken again before its rise ended, it starts over.

#include <functional>
#include <string>

#include "battle/texts/TextFlyType.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace eng {
class TextRenderer;
class Transform;
}  // namespace eng

namespace ropefall {

class TextFly : public eng::Behaviour {
 public:
  float timeShow = 0.2f;  // seconds it stays after rising
  float height = 0.8f;    // world units it rises
  eng::Ref<eng::TextRenderer> valueText;

  // "-" for damage taken, else "+", then the number with at most one decimal and K/M/B.
  void InitDmg(eng::Vec3 posBegin, int dmg, TextFlyType type, bool isDamageTaken);
  void Init(eng::Vec3 posBegin, const std::string& content, TextFlyType type);
  static eng::Color ColorText(TextFlyType type);
  static std::string DamageText(int dmg, bool isDamageTaken);
  void Effect();

  static constexpr float kRiseTime = 0.25f;
  // The rise both kinds of floating text make: up by `height` in kRiseTime, linearly, then a
  // stay of `timeShow`, then `atEnd`; bound to the text's transform.
  static eng::Sequence Rise(eng::Transform* text, float height, float timeShow,
                            std::function<void()> atEnd);

  static void Reflect(eng::TypeBuilder<TextFly>& t);

 private:
  void Show(eng::Vec3 posBegin, const std::string& text, TextFlyType type);
  eng::Sequence _riseAnimation;
};

}  // namespace ropefall
