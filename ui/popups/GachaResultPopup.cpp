/*
 * Turns reward records into cells that appear one after another, then clears them away when the
 * popup closes. ShowViews stores the records and starts the Reveal routine, which takes a cell
 * from the pool for a record and fills it through the virtual Init. OnCloseBtn reads both the
 * records and the cells, since a cell's position is where its icons start flying from.
 * _isCompleteShowGacha ties the two phases together: it is false while the routine runs, and
 * closing is refused until it turns true.
 */
#include "ui/popups/GachaResultPopup.h"

#include <cmath>
#include <cstdio>

#include "data/rewards/GachaType.h"
#include "data/sprites/SpriteLoaders.h"
#include "data/types/GameEnums.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Reflection.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/pool/QelPool.h"
#include "progression/tutorial/TutorialController.h"
#include "ui/effects/DestinationPoint.h"
#include "ui/effects/ItemMoveToDestinationSpawner.h"
#include "ui/views/ViewFactories.h"

namespace ropefall {

namespace {
// "RRGGBB" of a colour, each channel rounded to 0..255.
std::string HexRgb(const eng::Color& c) {
  // Clamping comes before scaling, so a channel outside 0..1 still gives two hex digits. A value
  // of 0.5 becomes 127.5, rounds to 128 and prints as 80.
  auto channel = [](float v) {
    return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255));
  };
  // Six digits and the terminating zero take seven bytes.
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return hex;
}

// Tells whether a reward kind has icons that fly, and which. On false `item` is left unset, so the
// caller may read it only after true; equipment and golden keys end up there.
bool FlyingKind(GachaType type, SpawnItemType& item) {
  switch (type) {
    case GachaType::Gold:
      item = SpawnItemType::Gold;
      return true;
    case GachaType::Gem:
      item = SpawnItemType::Gem;
      return true;
    case GachaType::CardUpgrade:
      item = SpawnItemType::CardUpgrade;
      return true;
    case GachaType::Token:
      item = SpawnItemType::Token;
      return true;
    case GachaType::Exp:
      item = SpawnItemType::Exp;
      return true;
    default:
      return false;
  }
}
}  // namespace

// The second argument is unused here: a plain cell has the same layout alone or among others, and
// only the equipment cell tells them apart.
void GachaItemView::Init(const GachaItemViewInfo& item, bool) {
  if (eng::Text* text = descriptTxt.Get()) text->SetText(item.descriptItemStr);
  if (eng::Image* icon = iconImg.Get()) {
    std::string sprite = item.iconSp;
    // The record's own icon wins. The table is asked only when it has none, and a missing table or
    // entry leaves the name empty.
    if (sprite.empty())
      if (SpriteLoaders* sprites = SpriteLoaders::Instance())
        if (const std::string* s = sprites->GetGachaSprite(item.gachaType)) sprite = *s;
    icon->SetSprite(sprite);
  }
  if (eng::ClipAnimation* clip = anim.Get()) clip->Play(kRevealClip);
}

void GachaEquipItemView::Init(const GachaItemViewInfo& item, bool isOnly) {
  // The base call fills the description and icon and plays the clip; the code below then
  // overwrites the description for an equipment record.
  GachaItemView::Init(item, isOnly);
  if (eng::Image* bg = bgImg.Get()) bg->SetSprite(item.bgSp);
  // A record that is not a GachaItemEquipViewInfo keeps the base text and gets only the
  // background, as there is no model to read a name or rarity from.
  const auto* equip = dynamic_cast<const GachaItemEquipViewInfo*>(&item);
  if (!equip) return;
  eng::Text* title = titleTxt.Get();
  eng::Text* descript = descriptTxt.Get();
  eng::RectTransform* rect = descript ? descript->GetRectTransform() : nullptr;
  const EquipmentModel& model = equip->equipmentModel;
  // Both layouts set the title, the y position and the width, because a reused cell may still
  // carry the other layout. The x position and the height are kept from the cell.
  if (!isOnly) {
    if (title) title->SetText("");
    if (descript) descript->SetText(model.GetEquipmentNameAndSet());
    if (rect) {
      rect->SetAnchoredPosition({rect->AnchoredPosition().x, -80});
      rect->SetSizeDelta({200, rect->SizeDelta().y});
    }
    return;
  }
  // White stands in when the loader or the rarity's colour is missing.
  std::string colour = "FFFFFF";
  if (SpriteLoaders* sprites = SpriteLoaders::Instance())
    if (const eng::Color* c = sprites->GetColorRarityEquip(model.rarityType)) colour = HexRgb(*c);
  if (title)
    title->SetText("<size=24><color=#" + colour + ">" + eng::EnumName(model.rarityType) +
                   "</color></size>\n " + model.GetEquipmentNameAndSet());
  if (descript) descript->SetText(model.GetEquipmentSetName());
  if (rect) {
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, -150});
    rect->SetSizeDelta({400, rect->SizeDelta().y});
  }
}

GachaType GachaResultPopup::MapCurrencyToGacha(PlayerCurrencyType type) {
  switch (type) {
    case PlayerCurrencyType::Gold:
      return GachaType::Gold;
    case PlayerCurrencyType::Gem:
      return GachaType::Gem;
    case PlayerCurrencyType::Token:
      return GachaType::Token;
    case PlayerCurrencyType::CardUpgrade:
      return GachaType::CardUpgrade;
    case PlayerCurrencyType::KeyGolden:
      return GachaType::KeyGolden;
    case PlayerCurrencyType::Exp:
      return GachaType::Exp;
    // A currency with no case above is shown as a gem.
    default:
      return GachaType::Gem;
  }
}

void GachaResultPopup::ShowViews(std::shared_ptr<GachaItemViewInfo> item) {
  if (!item) return;
  // A list of one makes Reveal use the large single layout.
  ShowViews(std::vector<std::shared_ptr<GachaItemViewInfo>>{std::move(item)});
}

void GachaResultPopup::ShowViews(std::vector<std::shared_ptr<GachaItemViewInfo>> items) {
  if (items.empty()) return;
  lstGacha = std::move(items);
  // The old routine has to stop first, or two of them would add cells to lstGachaView in turn.
  if (_reveal) StopRoutine(_reveal);
  // Cleared before the routine starts, so closing is refused from this call on, whenever the
  // routine's first step runs.
  _isCompleteShowGacha = false;
  _reveal = StartRoutine(Reveal());
}

eng::Routine GachaResultPopup::Reveal() {
  _isCompleteShowGacha = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioType::SFX_LevelUp);
  // Cells of an earlier reveal that was cut short or never closed go back to the pool before the
  // list is emptied.
  for (auto& cell : lstGachaView)
    if (cell) QelPool::DeSpawn(cell.Get());
  lstGachaView.clear();
  const bool isOnly = lstGacha.size() == 1;
  const float scale = isOnly ? 2.f : 1.f;
  // The loop is suspended between cells, so it walks its own copy and does not depend on lstGacha
  // staying unchanged.
  const auto records = lstGacha;
  for (const auto& record : records) {
    if (!record) continue;
    GachaItemView* templ =
        record->gachaType == GachaType::Equip ? gachaEquipItemView.Get() : gachaItemView.Get();
    if (GachaItemView* cell = QelPool::Spawn(templ, content.Get())) {
      // Set at every spawn, since the scale depends on the size of this list and a pooled cell may
      // have served a list of another size.
      eng::Transform* t = cell->GetTransform();
      t->SetLocalPosition({0, 0, 0});
      t->SetLocalScale({scale, scale, scale});
      cell->Init(*record, isOnly);
      lstGachaView.emplace_back(cell->GetGameObject());
    } else {
      // An empty entry stands for a cell that could not be spawned; OnCloseBtn skips it.
      lstGachaView.emplace_back();
    }
    // The wait also follows the last cell. With five records and 0.2 s, cells appear at about 0,
    // 0.2, 0.4, 0.6 and 0.8 s, and closing is allowed from about 1 s.
    co_await eng::WaitSeconds(timeBwSpawn);
  }
  _isCompleteShowGacha = true;
  // Drops the handle of the finished routine, so the next ShowViews has nothing to stop.
  _reveal = eng::RoutineHandle();
}

void GachaResultPopup::OnCloseBtn() {
  if (!_isCompleteShowGacha) return;
  // Runs before the cells are despawned, because the icons need their positions on screen.
  for (size_t i = 0; i < lstGacha.size() && i < lstGachaView.size(); ++i) {
    const std::shared_ptr<GachaItemViewInfo>& record = lstGacha[i];
    eng::GameObject* cell = lstGachaView[i].Get();
    if (!record || !cell) continue;
    SpawnItemType flying;
    if (FlyingKind(record->gachaType, flying)) {
      ItemMoveToDestinationSpawner::SpawnItems(flying, cell->GetTransform()->Position());
    } else if (record->gachaType == GachaType::Equip) {
      // Called for each equipment cell, so several in one list report several times.
      if (TutorialController* tutorial = TutorialController::Existing())
        tutorial->RollEquipmentDone();
    }
  }
  if (GachaItemView* t = gachaItemView.Get()) QelPool::DeSpawnAll(t->GetGameObject());
  if (GachaItemView* t = gachaEquipItemView.Get()) QelPool::DeSpawnAll(t->GetGameObject());
  // With this list empty, another press during the closing animation finds no cells and sends no
  // icons a second time.
  lstGachaView.clear();
  Close();
}

void GachaResultPopup::Start() {
  // The listener holds a reference that it checks on each click, not a bare `this`, so a click
  // after the popup is gone does nothing.
  eng::Ref<GachaResultPopup> self = this;
  if (eng::Button* b = closeBtn.Get())
    b->OnClick().AddListener([self] {
      if (GachaResultPopup* me = self.Get()) me->OnCloseBtn();
    });
}

void GachaItemView::Reflect(eng::TypeBuilder<GachaItemView>& t) {
  t.Field("descriptTxt", &GachaItemView::descriptTxt);
  t.Field("iconImg", &GachaItemView::iconImg);
  t.Field("anim", &GachaItemView::anim);
}

void GachaEquipItemView::Reflect(eng::TypeBuilder<GachaEquipItemView>& t) {
  t.Base<GachaItemView>();
  t.Field("bgImg", &GachaEquipItemView::bgImg);
  t.Field("titleTxt", &GachaEquipItemView::titleTxt);
}

void GachaResultPopup::Reflect(eng::TypeBuilder<GachaResultPopup>& t) {
  t.Base<UIPopup>();
  t.Field("content", &GachaResultPopup::content).Required();
  t.Field("gachaItemView", &GachaResultPopup::gachaItemView).Required();
  t.Field("gachaEquipItemView", &GachaResultPopup::gachaEquipItemView).Required();
  t.Field("closeBtn", &GachaResultPopup::closeBtn).Required();
  t.Field("timeBwSpawn", &GachaResultPopup::timeBwSpawn);
}

ENG_REGISTER_TYPE(GachaItemView);
ENG_REGISTER_TYPE(GachaEquipItemView);
ENG_REGISTER_TYPE(GachaResultPopup);
ROPEFALL_REGISTER_POPUP(GachaResultPopup);

}  // namespace ropefall
