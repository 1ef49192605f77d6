#pragma once
// One currency counter of the top bar. A decrease shows at once; an increase shows step by step
// as the flying icons of that currency land (one share of the increase per icon announced), and
// ends exactly on the saved value with the last one. An increase written without a flight stays
// unseen until the next landing icon of that currency, a battle's start, or the next enable.

#include "engine/anim/ClipAnimation.h"
#include "engine/canvas/Text.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace ropefall {

enum class PlayerCurrencyType : int;

class PlayerCurrencyView : public eng::Behaviour {
 public:
  PlayerCurrencyType currencyType{};
  eng::Ref<eng::Text> currencyTxt;
  eng::Ref<eng::ClipAnimation> aniShake;

  PlayerCurrencyView() = default;
  // A clone counts nothing yet.
  PlayerCurrencyView(const PlayerCurrencyView& other)
      : eng::Behaviour(other),
        currencyType(other.currencyType),
        currencyTxt(other.currencyTxt),
        aniShake(other.aniShake) {}

  void OnEnable() override;
  void OnDisable() override;

  // The text shown now.
  std::string Shown() const;

  static void Reflect(eng::TypeBuilder<PlayerCurrencyView>& t);

 private:
  void OnValueChange(float value);
  void OnUpdateCount(PlayerCurrencyType type, int count);
  void OnUpdateView(PlayerCurrencyType type);
  void OnFlashUpdate();
  void OnBeginBattle();
  void Show(float value);
  void ShowPlain();

  float _currentValue = 0;
  float _beforeUpdateValue = 0;
  float _amountAddValue = 0;
  int _countCurrency = 0;
  int _countIndexCurrency = 0;
  eng::Tween _numberTween;
};

}  // namespace ropefall
