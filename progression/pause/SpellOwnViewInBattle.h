#pragma once
// One owned spell in the pause popup: its icon on its owned background and its level stars;
// tapping it asks for the spell's detail bubble at the cell.

#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/content/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace ropefall {

class SOBaseSpellItem;

class SpellOwnViewInBattle : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> iconSpellImg;
  eng::Ref<eng::Image> bgSpellImg;
  eng::Ref<eng::GameObject> grounpStar;
  std::vector<eng::Ref<eng::Image>> listStars;
  std::string starCollect;
  std::string starUnCollect;
  eng::Ref<eng::Button> myBtn;

  SpellOwnViewInBattle() = default;
  // A clone shows no spell.
  SpellOwnViewInBattle(const SpellOwnViewInBattle& other)
      : eng::Behaviour(other),
        iconSpellImg(other.iconSpellImg),
        bgSpellImg(other.bgSpellImg),
        grounpStar(other.grounpStar),
        listStars(other.listStars),
        starCollect(other.starCollect),
        starUnCollect(other.starUnCollect),
        myBtn(other.myBtn) {}

  void ShowView(SOBaseSpellItem* soBaseSpellItem);
  SOBaseSpellItem* Spell() const { return _soBaseSpellItem; }
  void OnMyBtn();

  void Start() override;

  static void Reflect(eng::TypeBuilder<SpellOwnViewInBattle>& t);

 private:
  SOBaseSpellItem* _soBaseSpellItem = nullptr;  // a data asset: lives for the run
};

}  // namespace ropefall
