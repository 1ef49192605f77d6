#pragma once
// Hero 5's charge bar: a row of normal dots lit one per charge point towards the special volley,
// and, once the volley is ready, a row of special dots showing the special rockets left. The
// bar lights only dots that exist; the counts are clamped to the bar's maxima.

#include <vector>

#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace ropefall::Hero05 {

class Dot : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> iconOn;  // the lit look

  void SetState(bool isOn);

  static void Reflect(eng::TypeBuilder<Dot>& t);
};

class DotBarHolder : public eng::Behaviour {
 public:
  static constexpr float kPopTime = 0.2f;
  static constexpr float kPopStagger = 0.1f;

  eng::Ref<eng::GameObject> parentDotNormals;
  eng::Ref<eng::GameObject> parentDotSpecial;
  std::vector<eng::Ref<Dot>> dotNormals;
  std::vector<eng::Ref<eng::GameObject>> dotSpecials;
  int currentNormal = 0;
  int maxNormal = 0;
  int currentSpecial = 0;
  int maxSpecial = 0;

  // Empty bar in its normal view, `max` charge points to a volley.
  void OnCreate(int max);
  // The normal view when isNormal, else the special one.
  void Change(bool isNormal);
  void RefreshViewNormal();
  void UpdateDotNormal(int amount, bool CanFullAttackReady);
  // `amount` special rockets already fired.
  void UpdateDotSpecial(int amount);
  void RefreshViewSpecials();
  // Every normal dot unlit, popping in one after another.
  void ResetDotNormal();
  // A volley of `_maxSpecial` rockets, none fired yet.
  void ResetDotSpecial(int _maxSpecial);

  static void Reflect(eng::TypeBuilder<DotBarHolder>& t);
};

}  // namespace ropefall::Hero05
