/*
 * Fills a pooled cell from a spell asset and turns a tap into the OnOpenPopupSpellOwn signal,
 * carrying the spell and the cell's position. The cell holds no reference to the popup that
 * listens. ShowView has to come first, since OnMyBtn does nothing without a spell.
 */
#include "progression/pause/SpellOwnViewInBattle.h"

#include "data/spells/SOBaseSpellItem.h"
#include "engine/content/Reflection.h"
#include "foundation/signals/GameSignal.h"
#include "progression/common/PopupButtons.h"
#include "progression/spells/SpellStars.h"

namespace ropefall {

void SpellOwnViewInBattle::ShowView(SOBaseSpellItem* soBaseSpellItem) {
  // Stored before the null check, so a null spell makes a reused cell forget its old one and
  // ignore taps, although the old images stay.
  _soBaseSpellItem = soBaseSpellItem;
  if (!soBaseSpellItem) return;
  if (eng::Image* i = iconSpellImg.Get()) i->SetSprite(soBaseSpellItem->icon);
  if (eng::Image* b = bgSpellImg.Get()) b->SetSprite(soBaseSpellItem->bgOwn);
  ShowSpellStars(*soBaseSpellItem, grounpStar.Get(), listStars, starCollect, starUnCollect);
}

void SpellOwnViewInBattle::OnMyBtn() {
  if (_soBaseSpellItem)
    GameSignal::UI().OnOpenPopupSpellOwn.Dispatch(_soBaseSpellItem, GetTransform()->Position());
}

void SpellOwnViewInBattle::Start() { Hook(myBtn.Get(), this, &SpellOwnViewInBattle::OnMyBtn); }

void SpellOwnViewInBattle::Reflect(eng::TypeBuilder<SpellOwnViewInBattle>& t) {
  t.Field("iconSpellImg", &SpellOwnViewInBattle::iconSpellImg);
  t.Field("bgSpellImg", &SpellOwnViewInBattle::bgSpellImg);
  t.Field("grounpStar", &SpellOwnViewInBattle::grounpStar);
  t.Field("listStars", &SpellOwnViewInBattle::listStars);
  t.Field("starCollect", &SpellOwnViewInBattle::starCollect);
  t.Field("starUnCollect", &SpellOwnViewInBattle::starUnCollect);
  t.Field("myBtn", &SpellOwnViewInBattle::myBtn);
}

ENG_REGISTER_TYPE(SpellOwnViewInBattle);

}  // namespace ropefall
