#pragma once
// The player's level and experience bar. An experience gain is shown step by step as the
// experience icons land; each icon that fills the bar raises the shown level by one (never past
// the level reached) and the bar goes on from the remainder. When the last icon of a flight
// lands after a level-up, the level-up popup opens, unless a tutorial runs.

#include "data/types/GameEnums.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace ropefall {

class PlayerLevelView : public eng::Behaviour {
 public:
  PlayerCurrencyType currencyType = PlayerCurrencyType::Exp;
  eng::Ref<eng::Image> fillImage;
  eng::Ref<eng::Text> levelText;

  PlayerLevelView() = default;
  // A clone counts nothing yet.
  PlayerLevelView(const PlayerLevelView& other)
      : eng::Behaviour(other),
        currencyType(other.currencyType),
        fillImage(other.fillImage),
        levelText(other.levelText) {}

  void OnEnable() override;
  void OnDisable() override;

  // The bar's share for an experience value at the level shown (0 when its need is 0 or less).
  float FillAmountOf(float exp) const;

  static void Reflect(eng::TypeBuilder<PlayerLevelView>& t);

 private:
  void Draw(float exp, int level);
  void OnExpUp(float exp);
  void OnLevelUp(int level);
  void OnUpdateCount(PlayerCurrencyType type, int count);
  void OnUpdateView(PlayerCurrencyType type);
  void OnEndUpdateView(PlayerCurrencyType type);
  void Redraw();

  int _currentLevel = 0;
  int _previousLevel = 0;
  bool _isLevelUp = false;
  float _currentExp = 0;
  float _previousExp = 0;
  float _expToAdd = 0;
  int _currencyCount = 0;
  int _currencyIndex = 0;
};

}  // namespace ropefall
