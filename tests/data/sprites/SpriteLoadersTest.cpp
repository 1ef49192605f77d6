/*
 * Fills a SpriteLoaders with strings that carry their own index, so a returned value tells which
 * list and which slot a getter read. The tests look up values inside the lists, then values with
 * no entry, which must give null and a log line, and then run the load check on a list that is one
 * short. The last test needs no sprites: it converts between reward kinds and currencies in both
 * directions.
 */
#include "data/sprites/SpriteLoaders.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Harness.h"

namespace {

using ropefall::EquipmentSetType;
using ropefall::EquipmentType;
using ropefall::GachaType;
using ropefall::RarityType;
using ropefall::SpriteLoaders;

// Rarity and set lists get five entries and slot lists six, so an enum value indexes straight into
// its list.
void Fill(SpriteLoaders& s) {
  for (int r = 0; r < 5; ++r) {
    const std::string n = std::to_string(r);
    s.heroRarityoBg.push_back("hero_bg_" + n);
    s.heroRarityoNameBg.push_back("hero_name_" + n);
    s.rarityBgEquip.push_back("equip_bg_" + n);
    s.rarityTypeIconSetBgEquip.push_back("set_bg_" + n);
    // Red holds the index: entry 1 has 0.1, the value expected for Common.
    s.colorRarityEquip.push_back(eng::Color(0.1f * r, 0, 0));
    s.iconSetsEquip.push_back("set_" + n);
  }
  for (int t = 0; t < 6; ++t) {
    const std::string n = std::to_string(t);
    s.iconEquip.push_back("equip_" + n);
    s.iconEquipUnKnowns.push_back("slot_" + n);
    s.iconDesigns.push_back("stone_" + n);
  }
  // Gem is listed twice to pin down which entry a search by kind returns; kinds left out have no
  // sprite.
  s.lstGachaSprites = {
      {GachaType::Gem, "gem"}, {GachaType::Gold, "gold"}, {GachaType::Gem, "gem2"}};
}

TEST(SpriteLoaders, TablesAreReadByTheEnumNumber) {
  SpriteLoaders s;
  Fill(s);
  EXPECT_EQ(*s.GetRarityBgHero(RarityType::Legend), "hero_bg_4");
  EXPECT_EQ(*s.GetRarityoNameBgHero(RarityType::UnCommon), "hero_name_0");
  EXPECT_EQ(*s.GetRarityBgEquip(RarityType::Rare), "equip_bg_2");
  EXPECT_EQ(*s.GetRarityTypeIconSetEquip(RarityType::Epic), "set_bg_3");
  EXPECT_FLOAT_EQ(s.GetColorRarityEquip(RarityType::Common)->r, 0.1f);
  EXPECT_EQ(*s.GetIconEquipSetImg(EquipmentSetType::Hunter), "set_4");
  EXPECT_EQ(*s.GetIconEquipImg(EquipmentType::Armor), "equip_5");
  EXPECT_EQ(*s.GetIconEquipUnknownImg(EquipmentType::Weapon), "slot_0");
  EXPECT_EQ(*s.GetIconDesignImg(EquipmentType::Ring), "stone_2");
  EXPECT_EQ(*s.GetGachaSprite(GachaType::Gem), "gem");  // the first entry of that kind
}

TEST(SpriteLoaders, AValueOutsideItsTableGivesNothingAndALogLine) {
  test::Harness h;
  test::LogCapture log;
  SpriteLoaders s;
  Fill(s);
  EXPECT_EQ(s.GetRarityBgEquip(RarityType::None), nullptr);
  EXPECT_EQ(s.GetIconDesignImg(EquipmentType::None), nullptr);
  EXPECT_EQ(s.GetIconEquipImg(EquipmentType::All), nullptr);
  EXPECT_EQ(s.GetIconEquipSetImg(EquipmentSetType::None), nullptr);
  EXPECT_EQ(s.GetColorRarityEquip(RarityType::None), nullptr);
  EXPECT_EQ(s.GetGachaSprite(GachaType::KeyGolden), nullptr);
  // Six failed lookups above, one line each.
  EXPECT_EQ(log.Lines().size(), 6u);
  EXPECT_EQ(log.Count("iconDesigns has nothing for None"), 1);
}

TEST(SpriteLoaders, ContentMustCoverEveryValue) {
  SpriteLoaders s;
  Fill(s);
  s.iconDesigns.pop_back();
  std::vector<std::string> problems;
  s.OnLoaded(problems);
  // List lengths are reported before the missing reward sprites, which the indexes below rely on.
  ASSERT_EQ(problems.size(), 6u);  // the short list, and five reward kinds without a sprite
  EXPECT_EQ(problems[0], "iconDesigns: needs one entry per slot type (6), has 5");
  EXPECT_EQ(problems[1], "lstGachaSprites: no sprite for CardUpgrade");
}

// The two enums number Token differently, so casting one to the other would give the wrong kind.
TEST(RewardKinds, ConvertToCurrenciesByName) {
  ropefall::PlayerCurrencyType currency{};
  EXPECT_TRUE(ropefall::CurrencyOf(GachaType::Token, currency));
  EXPECT_EQ(currency, ropefall::PlayerCurrencyType::Token);  // 3 here, 2 there
  EXPECT_FALSE(ropefall::CurrencyOf(GachaType::Equip, currency));
  GachaType kind{};
  EXPECT_TRUE(ropefall::GachaTypeOf(ropefall::PlayerCurrencyType::CardUpgrade, kind));
  EXPECT_EQ(kind, GachaType::CardUpgrade);
  EXPECT_TRUE(ropefall::GachaTypeOf(ropefall::PlayerCurrencyType::Exp, kind));
  EXPECT_EQ(kind, GachaType::Exp);
}

}  // namespace
