// The game data of content/: everything loads and adds up to the game the content promises, and
// the content check turns down a broken copy of each kind with a message naming file and field.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/backgrounds/SOBackground.h"
#include "data/blessings/SOBlessingData.h"
#include "data/campaign/SOCampaign.h"
#include "data/campaign/SOEnemyData.h"
#include "data/equipment/SOEquipmentData.h"
#include "data/equipment/SOStatInfoEquipData.h"
#include "data/heroes/SOHeroData.h"
#include "data/heroes/SOHeroUnitInfo.h"
#include "data/spells/SOSpells.h"
#include "data/stats/SOStatHeroBattle.h"
#include "engine/BuildPaths.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentValidator.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::AssetDatabase;

// A failed load is recorded here with the asset's id, but EXPECT_NE does not stop the caller. The
// null comes back with it, which is why the tests put ASSERT_TRUE on the result before they use
// it.
template <class T>
std::shared_ptr<T> Load(const std::string& id) {
  auto asset = AssetDatabase::Get().Load<T>(id);
  EXPECT_NE(asset, nullptr) << id;
  return asset;
}

TEST(GameDataContent, HeroesHaveIdsInOrderAndEachItsOwnSpellCatalogue) {
  test::Harness h;
  auto heroes = Load<ropefall::SOHeroData>("data/heroes/SOHeroData");
  ASSERT_TRUE(heroes);
  // An assertion, not an expectation, because the two set sizes checked after the loop make sense
  // only with exactly six heroes.
  ASSERT_EQ(heroes->characters.size(), 6u);
  std::set<ropefall::AttackType> kinds;
  // The set holds addresses, so two heroes that refer to the same catalogue asset make one entry,
  // while two separate catalogues with equal contents would count as two.
  std::set<const ropefall::SOSpells*> catalogues;
  for (size_t i = 0; i < heroes->characters.size(); ++i) {
    ropefall::SOHeroUnitInfo* hero = heroes->characters[i].Get();
    ASSERT_NE(hero, nullptr);
    // A hero's id doubles as its place in the list: the third hero, characters[2], must carry
    // idHero 2. HeroIdNotItsPosition below breaks the same rule with a 7.
    EXPECT_EQ(hero->idHero, static_cast<int>(i));
    EXPECT_FALSE(hero->nameHero.empty());
    EXPECT_GT(hero->maxLevelCanUpgrade, 0);
    kinds.insert(hero->attackType);
    catalogues.insert(hero->spellsOwn.Get());
    // Looked up by attack type rather than by position, so a hero whose kind has no entry in the
    // attack infos fails here.
    EXPECT_NE(heroes->GetHeroAttackInfo(hero->attackType), nullptr);
  }
  // Six heroes can fill a set of six only if no value repeats. If two heroes shared an attack
  // type, the size would be 5.
  EXPECT_EQ(kinds.size(), 6u);
  EXPECT_EQ(catalogues.size(), 6u);
}

TEST(GameDataContent, FiftySpellsOneOfEveryTypeAreOffered) {
  test::Harness h;
  auto heroes = Load<ropefall::SOHeroData>("data/heroes/SOHeroData");
  ASSERT_TRUE(heroes);
  // A spell that several heroes list is one asset with one address, so it is counted once however
  // many catalogues hold it.
  std::set<const ropefall::SOBaseSpellItem*> spells;
  std::set<ropefall::SpellType> types;
  for (const auto& hero : heroes->characters)
    for (ropefall::SOBaseSpellItem* spell : hero->spellsOwn->Items()) {
      spells.insert(spell);
      types.insert(spell->spellType);
      EXPECT_GT(spell->GetPrice(), 0) << spell->spellName;
    }
  // The two sizes together make spells and types match one to one. If two spell assets had the
  // same type, types would end up smaller than spells; if a type had no spell, types would stay
  // below kSpellCount.
  EXPECT_EQ(spells.size(), static_cast<size_t>(ropefall::kSpellCount));
  EXPECT_EQ(types.size(), static_cast<size_t>(ropefall::kSpellCount));
}

TEST(GameDataContent, TheCampaignHasTwentyChaptersOfSixToTenWaves) {
  test::Harness h;
  auto campaign = Load<ropefall::SOCampaign>("data/campaign/SOCampaign");
  ASSERT_TRUE(campaign);
  // A lower bound, so chapters may be added after the twentieth. The loop below runs over the real
  // count and holds added chapters to the same rules.
  ASSERT_GE(campaign->SOWaveInCampaigns.size(), 20u);
  // Carries the strongest product from one chapter to the next. Starting at 0, it asks of the
  // first chapter merely that its enemies have some health and attack.
  float previousStrongest = 0;
  for (size_t c = 0; c < campaign->SOWaveInCampaigns.size(); ++c) {
    const auto& waves = campaign->GetDataBattle(static_cast<int>(c));
    EXPECT_GE(waves.size(), 6u) << "chapter " << c + 1;
    EXPECT_LE(waves.size(), 10u) << "chapter " << c + 1;
    // The total comes through a separate call, so this catches a chapter whose stated number of
    // waves differs from the waves it lists.
    EXPECT_EQ(campaign->GetTotalWave(static_cast<int>(c)), static_cast<int>(waves.size()));
    // The last wave ends with a boss.
    const auto& lastStage = waves.back().StageInWaveInfos.back().enemyTypeInfos;
    // Looks at the first slot of the last stage, so the boss has to be listed first there. Other
    // enemies may follow it.
    EXPECT_EQ(lastStage.front().characterType, ropefall::CharacterType::EnemyBoss)
        << "chapter " << c + 1;
    // Every chapter's strongest enemy (bosses aside) is stronger than the last chapter's.
    float strongest = 0;
    const int total = static_cast<int>(waves.size());
    // The same record with health 1 and attack 1 goes in for every slot. What differs between the
    // results therefore comes from the chapter, the wave, the stage and the slot's kinds, not from
    // the enemies of one particular look.
    ropefall::CharacterStatInfo record;
    record.stats = {{ropefall::CharacterStatType::Hp, 1, 1},
                    {ropefall::CharacterStatType::Atk, 1, 1}};
    for (int w = 0; w < total; ++w) {
      const auto& stages = waves[static_cast<size_t>(w)].StageInWaveInfos;
      for (size_t s = 0; s < stages.size(); ++s)
        for (const auto& slot : stages[s].enemyTypeInfos) {
          // Bosses are left out because a single one could decide a chapter's maximum and hide
          // ordinary enemies that did not grow.
          if (slot.characterType == ropefall::CharacterType::EnemyBoss) continue;
          // The chapter is passed counted from 1, the wave and the stage counted from 0. For the
          // first wave of the first chapter the arguments are 1, total, 0. GetDataBattle above
          // takes the chapter from 0 instead.
          const auto stats =
              campaign->GetEnemyStat(record, static_cast<int>(c) + 1, total, w, static_cast<int>(s),
                                     slot.characterType, slot.characterAttackType);
          // Health times attack serves as one measure of strength, so 3 health with 2 attack ranks
          // the same as 2 health with 3 attack. A chapter may thus lower one of the two as long as
          // the product of its strongest enemy rises.
          strongest =
              std::max(strongest, stats.Find(ropefall::CharacterStatType::Hp)->initValue *
                                      stats.Find(ropefall::CharacterStatType::Atk)->initValue);
        }
    }
    // Strictly greater: a chapter that merely equals the one before it fails.
    EXPECT_GT(strongest, previousStrongest) << "chapter " << c + 1;
    previousStrongest = strongest;
  }
}

TEST(GameDataContent, LooksCoverEveryEnemyKindAndEquipmentEveryPair) {
  test::Harness h;
  auto looks = Load<ropefall::SOBackground>("data/backgrounds/SOBackground");
  ASSERT_TRUE(looks);
  EXPECT_GE(looks->lstSoBackgroundItems.size(), 4u);
  for (const auto& look : looks->lstSoBackgroundItems) {
    // Being an assertion, this ends the whole test at the first look without enemy data, and the
    // equipment checks below do not run.
    ASSERT_NE(look->soEnemyData.Get(), nullptr);
    EXPECT_NE(look->audioType(), ropefall::AudioType::None);
  }
  auto equipment = Load<ropefall::SOEquipmentData>("data/equipment/SOEquipmentData");
  ASSERT_TRUE(equipment);
  // One configuration for each pair of slot type and set: 6 slot types times 5 sets make 30. A new
  // set or slot type changes this number along with the content.
  EXPECT_EQ(equipment->equipmentItems.size(), 30u);
  EXPECT_EQ(equipment->SetDetailInfos.size(), 5u);
  auto names = Load<ropefall::SOStatHeroBattle>("data/stats/SOStatHeroBattle");
  ASSERT_TRUE(names);
  // Compared with the enum's count, so adding a stat type without giving it a row in the data
  // fails here. The equipment texts below follow the same rule.
  EXPECT_EQ(names->DicStatInfoData().size(),
            static_cast<size_t>(ropefall::kCharacterStatTypeCount));
  auto texts = Load<ropefall::SOStatInfoEquipData>("data/equipment/SOStatInfoEquipData");
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->DicStat().size(), static_cast<size_t>(ropefall::kEquipStatTypeCount));
}

// Every text of content/data that names a sprite of content/sprites ("sheet/name") names one
// that exists.
TEST(GameDataContent, EverySpriteTheDataNamesExists) {
  test::Harness h;
  // Sheet names are the file names without extension. Files that differ only in extension, say
  // hero.png and hero.json, give the single entry hero.
  std::set<std::string> sheets;
  for (const auto& entry : fs::directory_iterator(fs::path(eng::build::kContentDir) / "sprites"))
    sheets.insert(entry.path().stem().string());
  eng::SpriteLibrary* library = eng::SpriteLibrary::Current();
  ASSERT_NE(library, nullptr);
  int checked = 0;
  // A std::function, since the lambda has to call itself by name. It must capture walk by
  // reference: while the lambda is being built, walk is still empty, and a copy taken then could
  // not be called.
  std::function<void(const nlohmann::json&, const std::string&)> walk =
      [&](const nlohmann::json& j, const std::string& file) {
        if (j.is_object() || j.is_array()) {
          // Iterating a JSON object yields its values, so key names are never taken for sprite
          // names.
          for (const auto& child : j) walk(child, file);
        } else if (j.is_string()) {
          const std::string text = j.get<std::string>();
          const size_t slash = text.find('/');
          // Only a text whose part before the first slash is a known sheet counts as a sprite
          // name; other paths are passed over. For example "sheet/a/b" is tested by "sheet" alone,
          // but then looked up whole. The return leaves this one value, and the walk goes on with
          // its siblings.
          if (slash == std::string::npos || !sheets.count(text.substr(0, slash))) return;
          ++checked;
          EXPECT_NE(library->Find(text), nullptr) << file << ": " << text;
        }
      };
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(eng::build::kContentDir) / "data"))
    if (entry.path().extension() == ".json") {
      std::ifstream in(entry.path());
      walk(nlohmann::json::parse(in), entry.path().string());
    }
  // Keeps the test from passing on nothing. If the sheets were not found or the texts took another
  // form, no sprite would be looked up and no expectation above could fail.
  EXPECT_GT(checked, 300);
}

// --- broken copies
// --------------------------------------------------------------------------------

struct BrokenCase {
  // Becomes the last part of the test's name through the generator at the end, so it must be
  // unique in the table and made of letters, digits and underscores.
  const char* name;
  // Written without the extension, which the test appends.
  const char* file;  // under content/data
  // Changes the parsed file in place. It should break one rule and leave the rest of the document
  // as it is, so that the expected line can be traced to it.
  std::function<void(nlohmann::json&)> edit;
  // Matched as a substring, so it may leave out the file's path or the changing end of a message,
  // as WaveCountDisagrees does.
  const char* expected;  // a line of the report holds it
};

class BrokenGameData : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenGameData, IsTurnedDownWithFileAndField) {
  const BrokenCase& c = GetParam();
  test::Harness h;
  test::LogCapture log;
  test::TempDir dir;
  // Copies the whole data tree for every case, so an edit neither touches the real content nor
  // carries over into the next case. The rest of the tree is needed because several rules compare
  // one file with another.
  fs::copy(fs::path(eng::build::kContentDir) / "data", dir.Path() / "data",
           fs::copy_options::recursive);
  // The extension is joined to the string before the path is built, because the path operator
  // would put a separator in front of it. "stats/SOStatHeroBattle" becomes
  // data/stats/SOStatHeroBattle.json in the temporary directory.
  const fs::path file = dir.Path() / "data" / (std::string(c.file) + ".json");
  nlohmann::ordered_json json;
  {
    // The inner block closes the stream before the same file is written again below.
    std::ifstream in(file);
    json = nlohmann::ordered_json::parse(in);
  }
  // The edits take plain json, which sorts object keys, so the rewritten file may list its keys in
  // another order. Arrays keep their order, and the indices in the cases depend on that.
  nlohmann::json plain = json;
  c.edit(plain);
  test::WriteBytes(file, plain.dump(2));

  // Gets the directory above data, which is why the expected file names start with "data/".
  const eng::ContentValidator::Report report = eng::ContentValidator::Run(dir.Path());
  std::string all;
  bool found = false;
  // One edit may break several rules, so further errors are allowed and one matching line is
  // enough. The full report is gathered to be printed if none matches.
  for (const std::string& line : report.errors) {
    all += "  " + line + "\n";
    found = found || line.find(c.expected) != std::string::npos;
  }
  EXPECT_TRUE(found) << "missing: " << c.expected << "\nreported:\n" << all;
}

using J = nlohmann::json;
// Cases that change a row by its index rely on the order of the content. StatNameMissing erases
// row 45 and expects PosionDamage to be missed, so a row inserted before it calls for a new index
// here.
const BrokenCase kBroken[] = {
    {"StatNameTwice", "stats/SOStatHeroBattle",
     [](J& j) { j["statNames"][1]["statInfoType"] = "Atk"; },
     "data/stats/SOStatHeroBattle.json: statNames[1].statInfoType: duplicate key"},
    {"StatNameMissing", "stats/SOStatHeroBattle", [](J& j) { j["statNames"].erase(45); },
     "data/stats/SOStatHeroBattle.json: statNames: no row for PosionDamage"},
    {"HeroStatTwice", "heroes/Hero01_Lyra",
     [](J& j) { j["statInfo"]["stats"][1]["statType"] = "Atk"; },
     "data/heroes/Hero01_Lyra.json: statInfo.stats[1].statType: duplicate key"},
    {"HeroWithoutBlock", "heroes/Hero02_Garrick", [](J& j) { j["statInfo"]["stats"].erase(5); },
     "data/heroes/Hero02_Garrick.json: statInfo.stats: no BlockAttack stat"},
    {"HeroIdNotItsPosition", "heroes/Hero03_Borin", [](J& j) { j["idHero"] = 7; },
     "data/heroes/SOHeroData.json: characters[2]: idHero is 7; a hero's id is its position"},
    {"HeroWithoutSpells", "heroes/Hero04_Vesper", [](J& j) { j.erase("spellsOwn"); },
     "data/heroes/Hero04_Vesper.json: spellsOwn: missing"},
    {"AttackKindUndescribed", "heroes/SOHeroDescriptInfo",
     [](J& j) { j["HeroDescriptInfo"].erase(0); },
     "data/heroes/SOHeroDescriptInfo.json: HeroDescriptInfo: no description of SuperArcher"},
    {"SpellPricesTooShort", "spells/general/Attack1",
     [](J& j) { j["priceBalls"] = J::array({10}); },
     "data/spells/general/Attack1.json: priceBalls: needs a price for every level below maxLevel "
     "(5), has 1"},
    {"SpellOfAnotherHero", "spells/hero4/FlameAmount", [](J& j) { j["spellType"] = "ExtraBear"; },
     "data/spells/hero4/FlameAmount.json: spellType: ExtraBear is not a spell of SoBaseSpellHero4"},
    {"EmptyCatalogue", "spells/SpellsHero2", [](J& j) { j["spellItems"] = J::array(); },
     "data/spells/SpellsHero2.json: spellItems: needs at least 1 entry, has 0"},
    {"PreferredSpellNotListed", "spells/SpellsHero3",
     [](J& j) { j["preferredSpellTypes"] = J::array({"FlameAmount"}); },
     "data/spells/SpellsHero3.json: preferredSpellTypes[0]: FlameAmount is not in spellItems"},
    {"NoChapters", "campaign/SOCampaign", [](J& j) { j["SOWaveInCampaigns"] = J::array(); },
     "data/campaign/SOCampaign.json: SOWaveInCampaigns: needs at least 1 entry, has 0"},
    {"NoStatBands", "campaign/SOCampaign", [](J& j) { j["chapterStatConfigs"] = J::array(); },
     "data/campaign/SOCampaign.json: chapterStatConfigs: needs at least 1 entry, has 0"},
    {"EnemyBaseTwice", "campaign/SOCampaign",
     [](J& j) { j["enemyBaseStats"][1]["attackType"] = "Melee"; },
     "enemyBaseStats[1]: EnemyNormal Melee is listed twice"},
    {"ChapterTooLong", "campaign/Chapter20",
     [](J& j) {
       // Copies of the first wave go in at the front until there are 12, the first count above the
       // limit of 11. The boss wave stays last this way; appending instead would leave a boss in
       // the middle and break a second rule.
       auto& waves = j["waveInCampaignInfos"];
       while (waves.size() < 12) waves.insert(waves.begin(), waves[0]);
     },
     "SOWaveInCampaigns[19]: 12 waves; at most 11"},
    {"WaveCountDisagrees", "campaign/SOCampaign",
     [](J& j) { j["waveByChapterInfos"][3]["amountWave"] = 4; },
     "waveByChapterInfos[3].amountWave: 4 but the chapter has"},
    {"StageCountDisagrees", "campaign/Chapter05",
     [](J& j) { j["waveInCampaignInfos"][1]["amountStage"] = 5; },
     "data/campaign/Chapter05.json: waveInCampaignInfos[1].amountStage: 5 but 2 stages are listed"},
    {"EarlyBoss", "campaign/Chapter02",
     [](J& j) {
       // Index 0 for wave and stage appears in the message as wave 1 stage 1, while the chapter
       // keeps its index from 0: Chapter02 is SOWaveInCampaigns[1].
       j["waveInCampaignInfos"][0]["StageInWaveInfos"][0]["enemyTypeInfos"][0]["characterType"] =
           "EnemyBoss";
     },
     "SOWaveInCampaigns[1]: a boss stands in SOWaveInCampaigns[1] wave 1 stage 1"},
    {"EmptyStage", "campaign/Chapter03",
     [](J& j) {
       // The stage itself stays in the list and loses just its enemies, so the number of stages
       // still agrees with amountStage and the empty list is what gets reported.
       j["waveInCampaignInfos"][2]["StageInWaveInfos"][0]["enemyTypeInfos"] = J::array();
     },
     "data/campaign/Chapter03.json: waveInCampaignInfos[2].StageInWaveInfos[0].enemyTypeInfos: "
     "needs at least 1 entry"},
    {"CatalogueWithoutBoss", "enemies/Enemies_dune", [](J& j) { j["characters"].erase(5); },
     "data/enemies/Enemies_dune.json: characters: no EnemyBoss Range enemy"},
    {"EnemyWithoutDodge", "enemies/Enemies_wood",
     [](J& j) { j["characters"][0]["statInfo"]["stats"].erase(7); },
     "data/enemies/Enemies_wood.json: characters[0].statInfo.stats: no MissAttack stat"},
    {"NoLooks", "backgrounds/SOBackground", [](J& j) { j["lstSoBackgroundItems"] = J::array(); },
     "data/backgrounds/SOBackground.json: lstSoBackgroundItems: needs at least 1 entry, has 0"},
    {"NoBands", "backgrounds/SOBackground", [](J& j) { j["difficultyInfos"] = J::array(); },
     "data/backgrounds/SOBackground.json: difficultyInfos: needs at least 1 entry, has 0"},
    {"BandOfNoLevel", "backgrounds/SOBackground",
     [](J& j) { j["difficultyInfos"][1]["maxLevel"] = 3; },
     "data/backgrounds/SOBackground.json: difficultyInfos[1]: minLevel must be below maxLevel"},
    {"LookWithoutEnemies", "backgrounds/Look_keep", [](J& j) { j.erase("soEnemyData"); },
     "data/backgrounds/Look_keep.json: soEnemyData: missing"},
    {"FlatCurve", "profile/SOPersonalData", [](J& j) { j["P"] = 0; },
     "data/profile/SOPersonalData.json: P: the curve's scale must be above 0"},
    {"TwoGoldBlessings", "blessings/Blessing_attack", [](J& j) { j["boosterType"] = "Golds"; },
     "data/blessings/SOBlessingData.json: soBlessingItems: 2 blessings of type Golds; one of each"},
    {"InstantBlessing", "blessings/Blessing_health", [](J& j) { j["durationEffectUse"] = 0; },
     "data/blessings/Blessing_health.json: durationEffectUse: at least 1 second"},
    {"PackWithoutProduct", "blessings/SOBlessingData",
     [](J& j) { j["productPack"]["productId"] = ""; },
     "data/blessings/SOBlessingData.json: productPack.productId: missing"},
    {"PairMissing", "equipment/SOEquipmentData", [](J& j) { j["equipmentItems"].erase(7); },
     "data/equipment/SOEquipmentData.json: equipmentItems: 0 configurations of Gloves Overlord; "
     "one per pair"},
    {"PairWithoutLegendStat", "equipment/items/Ring_Tycoon",
     [](J& j) { j["mainStatEquips"].erase(4); },
     "data/equipment/items/Ring_Tycoon.json: mainStatEquips: needs at least 5 entries, has 4"},
    {"ExtraStatOfTheWrongRarity", "equipment/items/Boot_Hunter",
     [](J& j) { j["mainStatEquips"][2]["rarityType"] = "Epic"; },
     "data/equipment/items/Boot_Hunter.json: mainStatEquips[2].rarityType: entry 2 belongs to "
     "Rare"},
    {"SetsOutOfOrder", "equipment/SOEquipmentData",
     [](J& j) { std::swap(j["SetDetailInfos"][0], j["SetDetailInfos"][1]); },
     "data/equipment/SOEquipmentData.json: SetDetailInfos[0]: must describe the set Magician"},
    {"RarityWithoutMaximum", "equipment/SOEquipmentData",
     [](J& j) { j["upgradeCalculatorEquipData"]["rarityLevels"].erase(4); },
     "upgradeCalculatorEquipData.rarityLevels: no maximum level for Legend"},
    {"EquipStatUntold", "equipment/SOStatInfoEquipData",
     [](J& j) { j["statNameEquips"].erase(18); },
     "data/equipment/SOStatInfoEquipData.json: statNameEquips: no row for Dodge"},
    {"SpriteTableShort", "sprites/SpriteLoaders", [](J& j) { j["iconDesigns"].erase(5); },
     "data/sprites/SpriteLoaders.json: iconDesigns: needs one entry per slot type (6), has 5"},
    {"RewardKindWithoutSprite", "sprites/SpriteLoaders",
     [](J& j) { j["lstGachaSprites"].erase(3); },
     "data/sprites/SpriteLoaders.json: lstGachaSprites: no sprite for Token"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenGameData, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
