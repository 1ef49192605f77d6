/*
 * Answers interface lookups with a pointer to a loaded sprite id or colour, or with null and a log
 * warning. Most tables are plain lists indexed by the enum's number, while reward sprites are rows
 * searched by type. OnLoaded reports tables too short for their enum, so a gap shows up as a
 * content problem before a lookup meets it. The returned pointers lead into the tables themselves
 * and hold while those lists stay unchanged.
 */
#include "data/sprites/SpriteLoaders.h"

#include "data/types/RowIndex.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"

namespace ropefall {

namespace {

// Legend is the highest real rarity, so the count is 4 + 1 = 5 and None, numbered 5, is left out.
constexpr int kRarities = static_cast<int>(RarityType::Legend) + 1;
constexpr int kGachaTypes = 7;

// Uses the enum's number as the index, so a list's order must match the enum. With five rarity
// entries Legend reads index 4, while None gives 5 and ends in the warning and null.
template <class T, class E>
const T* At(const std::vector<T>& list, E value, const char* table) {
  const int index = static_cast<int>(value);
  if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<size_t>(index)];
  eng::Log::Warning("[SpriteLoaders]",
                    std::string(table) + " has nothing for " + eng::EnumName(value));
  return nullptr;
}

// Adds a message and goes on, so one load can report several short tables. A longer list passes,
// and its extra entries become reachable by values such as None.
template <class T>
void NeedCount(const std::vector<T>& list, int count, const char* field, const char* what,
               std::vector<std::string>& problems) {
  if (static_cast<int>(list.size()) < count)
    problems.push_back(std::string(field) + ": needs one entry per " + what + " (" +
                       std::to_string(count) + "), has " + std::to_string(list.size()));
}

}  // namespace

void SpriteGachaInfo::Reflect(eng::TypeBuilder<SpriteGachaInfo>& t) {
  t.Field("type", &SpriteGachaInfo::type);
  t.Field("sprite", &SpriteGachaInfo::sprite);
}

void SpriteLoaders::Reflect(eng::TypeBuilder<SpriteLoaders>& t) {
  t.Field("heroRarityoBg", &SpriteLoaders::heroRarityoBg);
  t.Field("heroRarityoNameBg", &SpriteLoaders::heroRarityoNameBg);
  t.Field("lstGachaSprites", &SpriteLoaders::lstGachaSprites).UniqueKey("type");
  t.Field("rarityBgEquip", &SpriteLoaders::rarityBgEquip);
  t.Field("rarityTypeIconSetBgEquip", &SpriteLoaders::rarityTypeIconSetBgEquip);
  t.Field("iconSetsEquip", &SpriteLoaders::iconSetsEquip);
  t.Field("iconEquip", &SpriteLoaders::iconEquip);
  t.Field("iconEquipUnKnowns", &SpriteLoaders::iconEquipUnKnowns);
  t.Field("iconDesigns", &SpriteLoaders::iconDesigns);
  t.Field("colorRarityEquip", &SpriteLoaders::colorRarityEquip);
}

void SpriteLoaders::OnLoaded(std::vector<std::string>& problems) {
  NeedCount(heroRarityoBg, kRarities, "heroRarityoBg", "rarity", problems);
  NeedCount(heroRarityoNameBg, kRarities, "heroRarityoNameBg", "rarity", problems);
  NeedCount(rarityBgEquip, kRarities, "rarityBgEquip", "rarity", problems);
  NeedCount(rarityTypeIconSetBgEquip, kRarities, "rarityTypeIconSetBgEquip", "rarity", problems);
  NeedCount(colorRarityEquip, kRarities, "colorRarityEquip", "rarity", problems);
  // The set and slot counts leave out None and the filter values: EquipmentType.None is 6, just
  // past a list of six.
  NeedCount(iconSetsEquip, kEquipmentSetCount, "iconSetsEquip", "set", problems);
  NeedCount(iconEquip, kEquipmentSlotCount, "iconEquip", "slot type", problems);
  NeedCount(iconEquipUnKnowns, kEquipmentSlotCount, "iconEquipUnKnowns", "slot type", problems);
  NeedCount(iconDesigns, kEquipmentSlotCount, "iconDesigns", "slot type", problems);
  // These rows may stand in any order, so the types themselves are checked rather than the length.
  RequireEvery(
      FirstValues<GachaType>(kGachaTypes), lstGachaSprites,
      [](const SpriteGachaInfo& row) { return row.type; }, "lstGachaSprites: no sprite for ",
      problems);
}

const std::string* SpriteLoaders::GetRarityBgHero(RarityType r) const {
  return At(heroRarityoBg, r, "heroRarityoBg");
}
const std::string* SpriteLoaders::GetRarityoNameBgHero(RarityType r) const {
  return At(heroRarityoNameBg, r, "heroRarityoNameBg");
}
const std::string* SpriteLoaders::GetRarityBgEquip(RarityType r) const {
  return At(rarityBgEquip, r, "rarityBgEquip");
}
const std::string* SpriteLoaders::GetRarityTypeIconSetEquip(RarityType r) const {
  return At(rarityTypeIconSetBgEquip, r, "rarityTypeIconSetBgEquip");
}
const eng::Color* SpriteLoaders::GetColorRarityEquip(RarityType r) const {
  return At(colorRarityEquip, r, "colorRarityEquip");
}
const std::string* SpriteLoaders::GetIconEquipSetImg(EquipmentSetType s) const {
  return At(iconSetsEquip, s, "iconSetsEquip");
}
const std::string* SpriteLoaders::GetIconEquipImg(EquipmentType t) const {
  return At(iconEquip, t, "iconEquip");
}
const std::string* SpriteLoaders::GetIconEquipUnknownImg(EquipmentType t) const {
  return At(iconEquipUnKnowns, t, "iconEquipUnKnowns");
}
const std::string* SpriteLoaders::GetIconDesignImg(EquipmentType t) const {
  return At(iconDesigns, t, "iconDesigns");
}

// Takes the first row of the type. The loop variable must stay a reference: the address of a
// copy's string would dangle after the return.
const std::string* SpriteLoaders::GetGachaSprite(GachaType type) const {
  for (const SpriteGachaInfo& entry : lstGachaSprites)
    if (entry.type == type) return &entry.sprite;
  eng::Log::Warning("[SpriteLoaders]", "lstGachaSprites has nothing for " + eng::EnumName(type));
  return nullptr;
}

ENG_REGISTER_TYPE(SpriteLoaders);

}  // namespace ropefall
