#pragma once
// The bar above a unit: a fill cut from the right by the health lost, a trail behind it that
// follows over 0.2 s, the health as a number, and a shield icon with the defence while the unit
// has any.

#include <string>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class ClippedSprite;
class GameObject;
class TextRenderer;
}  // namespace eng

namespace ropefall {

struct BaseStat;

class HealthBar : public eng::Behaviour {
 public:
  eng::Ref<eng::ClippedSprite> fill;
  eng::Ref<eng::ClippedSprite> fillTransition;
  eng::Ref<eng::GameObject> shieldObj;
  eng::Ref<eng::TextRenderer> txtCurrentShield;
  eng::Ref<eng::TextRenderer> txtCurrentHealth;
  bool isHealthBoss = false;  // nothing reads it

  // Full bar, then the health; the shield when a stat is given.
  void Setup(const BaseStat& health, const BaseStat* shield);
  void UpdateHealthBar(const BaseStat& stat);
  void UpdateShield(const BaseStat& stat);

  // The health text: "1" for a value in (0, 1], "0" at or below 0, else the short number.
  static std::string HealthText(float current);

  static void Reflect(eng::TypeBuilder<HealthBar>& t);
};

}  // namespace ropefall
