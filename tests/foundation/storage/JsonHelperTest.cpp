/*
 * Checks how saved records and lists pass between structs, JSON text and the encrypted store.
 * PlayerThingInfo stands in for a game record: Reflect names its fields, Create loads it or saves
 * the defaults, and its mutators save after every change. The record tests share one key and
 * prepare what is stored under it before they call Create or LoadRecord. The list tests work on
 * text alone, without the store.
 */
#include "foundation/storage/JsonHelper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/PreferenceStore.h"
#include "foundation/storage/EncryptUtils.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "tests/foundation/storage/CipherKeyScope.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::EncryptUtils;
using ropefall::JsonHelper;
using ropefall::LocalStorageUtils;
using ropefall::RecordLoad;

// These numbers end up in the stored JSON, so Ring is written as 2 and renumbering would change
// the meaning of saved text.
enum class Slot { Weapon = 0, Armor = 1, Ring = 2 };

struct Piece {
  int id = 0;
  Slot slot = Slot::Weapon;
  // The order of the Field calls is the order of the keys in the JSON, as in {"id":1,"slot":0}.
  static void Reflect(eng::TypeBuilder<Piece>& t) {
    t.Field("id", &Piece::id);
    t.Field("slot", &Piece::slot);
  }
  bool operator==(const Piece&) const = default;
};

// A saved record written at its creation, as most records are.
struct PlayerThingInfo {
  static constexpr const char* KEY = "p_thing";
  int level = 1;
  float gold = 0.1f;
  std::string name = "Player";
  bool vip = false;
  Slot slot = Slot::Armor;
  std::vector<Piece> pieces;

  static void Reflect(eng::TypeBuilder<PlayerThingInfo>& t) {
    t.Field("level", &PlayerThingInfo::level);
    t.Field("gold", &PlayerThingInfo::gold);
    t.Field("name", &PlayerThingInfo::name);
    t.Field("vip", &PlayerThingInfo::vip);
    t.Field("slot", &PlayerThingInfo::slot);
    t.Field("pieces", &PlayerThingInfo::pieces);
  }
  static PlayerThingInfo Create() {
    PlayerThingInfo record;
    // Saves only when the key is absent. An entry that exists but cannot be read gives another
    // result, so the defaults never replace it here.
    if (JsonHelper::LoadRecord(KEY, record) == RecordLoad::Missing) record.Save();
    return record;
  }
  // Writes the whole record, so a mutator has to change its field before it calls this.
  void Save() const { JsonHelper::SaveRecord(KEY, *this); }
  void LevelUp() {
    ++level;
    Save();
  }
  void AddPiece(Piece p) {
    pieces.push_back(p);
    Save();
  }
};

class SavedRecordTest : public test::EncryptedStoreTest {};

TEST_F(SavedRecordTest, FirstCreateStoresTheDefaultsAsJsonInFieldOrder) {
  EXPECT_FALSE(LocalStorageUtils::HasKey(PlayerThingInfo::KEY));
  PlayerThingInfo first = PlayerThingInfo::Create();
  EXPECT_EQ(first.level, 1);
  EXPECT_TRUE(LocalStorageUtils::HasKey(PlayerThingInfo::KEY));
  EXPECT_EQ(Plain(PlayerThingInfo::KEY),
            R"({"level":1,"gold":0.1,"name":"Player","vip":false,"slot":1,"pieces":[]})");
}

TEST_F(SavedRecordTest, MutatorsWriteThroughAndCreateReadsThemBack) {
  PlayerThingInfo record = PlayerThingInfo::Create();
  record.LevelUp();
  record.AddPiece({7, Slot::Ring});
  PlayerThingInfo back = PlayerThingInfo::Create();
  EXPECT_EQ(back.level, 2);
  ASSERT_EQ(back.pieces.size(), 1u);
  EXPECT_EQ(back.pieces[0], (Piece{7, Slot::Ring}));
  EXPECT_EQ(back.gold, 0.1f);
}

TEST_F(SavedRecordTest, FieldsMissingFromTheTextKeepTheirConstructorValues) {
  // The unknown key sits between two known ones, so vip is read only if the reader steps over the
  // whole array.
  LocalStorageUtils::SetString(PlayerThingInfo::KEY, R"({"level":5,"unknown":[1,2],"vip":true})");
  PlayerThingInfo record;
  EXPECT_EQ(JsonHelper::LoadRecord(PlayerThingInfo::KEY, record), RecordLoad::Loaded);
  EXPECT_EQ(record.level, 5);
  EXPECT_TRUE(record.vip);
  EXPECT_EQ(record.name, "Player");
  EXPECT_EQ(record.slot, Slot::Armor);
}

TEST_F(SavedRecordTest, CorruptRecordIsLoggedAndLeftInTheStore) {
  struct Case {
    const char* name;
    std::string stored;
  };
  // The rows fail at different stages: decoding, parsing and the kind of the root value. The last
  // one holds an existing entry whose text is empty, which counts as corrupt and not as missing.
  const Case cases[] = {
      {"not Base64", "%%%"},
      {"not JSON", EncryptUtils::Encrypt("{level:")},
      {"not an object", EncryptUtils::Encrypt("[1,2,3]")},
      {"encrypted empty text", EncryptUtils::Encrypt("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows are already in stored form, so they go straight to the store; SetString would
    // encrypt them a second time.
    Store().Set(PlayerThingInfo::KEY, c.stored);
    test::LogCapture log;
    PlayerThingInfo record = PlayerThingInfo::Create();
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.name, "Player");
    EXPECT_GE(log.Count(eng::LogLevel::Error, "\"p_thing\""), 1);
    EXPECT_EQ(Store().GetString(PlayerThingInfo::KEY), c.stored);  // Create did not write over it
  }
}

TEST_F(SavedRecordTest, FieldOfTheWrongKindIsLoggedAndKeepsItsValue) {
  LocalStorageUtils::SetString(PlayerThingInfo::KEY, R"({"level":"ten","name":"Ann"})");
  test::LogCapture log;
  PlayerThingInfo record;
  // One bad field does not fail the load: level keeps 1 from its initializer, and name, which
  // comes after it, is still read.
  EXPECT_EQ(JsonHelper::LoadRecord(PlayerThingInfo::KEY, record), RecordLoad::Loaded);
  EXPECT_EQ(record.level, 1);
  EXPECT_EQ(record.name, "Ann");
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "\"p_thing\""), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "level"), 1);
}

TEST(JsonHelperTest, ListsAreWrappedInItems) {
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2, 3}), R"({"Items":[1,2,3]})");
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}), R"({"Items":[]})");
  const std::vector<Piece> pieces{{1, Slot::Weapon}, {2, Slot::Ring}};
  const std::string json = JsonHelper::ToJson(pieces);
  EXPECT_EQ(json, R"({"Items":[{"id":1,"slot":0},{"id":2,"slot":2}]})");
  // The template argument is the element type; the result is a vector of it.
  EXPECT_EQ(JsonHelper::FromJson<Piece>(json), pieces);
}

TEST(JsonHelperTest, PrettyPrintReadsBackTheSame) {
  const std::vector<std::string> names{"a", "b"};
  const std::string pretty = JsonHelper::ToJson(names, true);
  // Proves that the flag has an effect; without a newline the read-back below would only repeat
  // the compact case.
  EXPECT_NE(pretty.find('\n'), std::string::npos);
  EXPECT_EQ(JsonHelper::FromJson<std::string>(pretty), names);
}

TEST(JsonHelperTest, TextThatIsNotAWrapperGivesAnEmptyListAndALogLine) {
  test::Harness h;
  test::LogCapture log;
  EXPECT_TRUE(JsonHelper::FromJson<int>("not json").empty());
  // This one is a valid JSON object without Items. It gives an empty list too, but only the first
  // text has to produce the log line below.
  EXPECT_TRUE(JsonHelper::FromJson<int>(R"({"Other":[1]})").empty());
  EXPECT_GE(log.Count(eng::LogLevel::Error, "not a JSON object"), 1);
}

}  // namespace
