/*
 * Turns described C++ types into JSON text and back, and checks what the registry of types and
 * enums knows and when it forgets. The saved records go through ToJsonText and FromJsonText, where
 * missing members keep the values of the constructor and a bad member is reported by its path and
 * leaves its field alone. The registry tests add types while a harness is alive and look them up
 * again after it is gone. Types and enums of the shared test header are there without being
 * registered here.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/JsonRecord.h"
#include "engine/content/Reflection.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/Harness.h"

namespace {

using ctest::Gacha;
using ctest::PlayerRecord;
using ctest::Reward;
using eng::Json;

// Lists the names in the order the object holds them. This shows the written order because
// eng::Json keeps it: a container sorted by name would put "coins" ahead of "level".
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(SavedRecord, WritesEveryFieldInDeclarationOrderWithEnumsAsNumbers) {
  PlayerRecord record;
  record.favourite = Gacha::CardUpgrade;
  record.rewards = {{Gacha::Gem, 2.5f}, {Gacha::Gold, 10}};
  // Parsed again rather than compared as one long text, so that each check below names the one
  // member it is about.
  Json json = Json::parse(eng::ToJsonText(record));

  EXPECT_EQ(Keys(json), (std::vector<std::string>{"level", "coins", "speed", "ratio", "vip", "name",
                                                  "favourite", "spawn", "tint", "unlocked",
                                                  "rewards", "main", "grid", "slot"}));
  // The number of CardUpgrade. Names are accepted on reading, but saved text holds the numbers, so
  // changing an enum's values changes the meaning of old saves.
  EXPECT_EQ(json["favourite"], 2);
  EXPECT_EQ(json["rewards"][0]["type"], 1);
  EXPECT_EQ(Keys(json["rewards"][0]), (std::vector<std::string>{"type", "amount"}));
  // Whole floats keep their ".0" in the text, which marks them as floats when parsed again.
  EXPECT_EQ(json["spawn"].dump(), R"({"x":1.0,"y":2.0})");
  EXPECT_TRUE(json["vip"].is_boolean());
  EXPECT_EQ(json["name"], "Hero");
}

TEST(SavedRecord, RoundTripsNestedListsAndRecords) {
  PlayerRecord record;
  record.level = 42;
  // More than 32 bits can hold, so a detour through int would show.
  record.coins = 9'000'000'000LL;
  record.speed = 2.25f;
  // A double, compared exactly below. A detour through float would return 0.10000000149011612.
  record.ratio = 0.1;
  record.vip = true;
  // Quotes that need escaping and a letter outside ASCII, in one name.
  record.name = "Zoë \"the\" Brave";
  record.favourite = Gacha::Gold;
  record.spawn = {-3.5f, 0.125f};
  record.tint = {0.1f, 0.2f, 0.3f, 0.4f};
  record.unlocked = {1, 2, 3};
  record.rewards = {{Gacha::Gem, 0.7f}, {Gacha::CardUpgrade, 3}};
  record.main = {Gacha::CardUpgrade, 99.9f};
  // The empty list in the middle has to come back as an empty list. If it were dropped, the row
  // after it would move up.
  record.grid = {{0.1f, 0.2f}, {}, {1e-7f}};
  // Close to the top of the 0 to 255 that this field takes, and above what a signed byte could
  // hold.
  record.slot = 250;

  PlayerRecord back = eng::FromJsonText<PlayerRecord>(eng::ToJsonText(record));
  EXPECT_EQ(back.level, 42);
  EXPECT_EQ(back.coins, 9'000'000'000LL);
  EXPECT_EQ(back.speed, 2.25f);
  EXPECT_EQ(back.ratio, 0.1);
  EXPECT_TRUE(back.vip);
  EXPECT_EQ(back.name, record.name);
  EXPECT_EQ(back.favourite, Gacha::Gold);
  EXPECT_EQ(back.spawn, record.spawn);
  EXPECT_EQ(back.tint, record.tint);
  EXPECT_EQ(back.unlocked, record.unlocked);
  ASSERT_EQ(back.rewards.size(), 2u);
  EXPECT_EQ(back.rewards[1].type, Gacha::CardUpgrade);
  EXPECT_EQ(back.rewards[0].amount, 0.7f);
  EXPECT_EQ(back.main.amount, 99.9f);
  EXPECT_EQ(back.grid, record.grid);
  EXPECT_EQ(back.slot, 250);
  // Writing what was read gives the same text.
  EXPECT_EQ(eng::ToJsonText(back), eng::ToJsonText(record));
}

TEST(SavedRecord, MissingFieldsKeepTheirConstructorValuesAndUnknownMembersAreIgnored) {
  std::vector<std::string> problems;
  PlayerRecord record;
  // "main" names just one of its two fields, so the nested record has to be filled in place and
  // not replaced as a whole.
  ASSERT_TRUE(eng::FromJsonText(R"({"level": 7, "surprise": [1, 2], "main": {"amount": 4}})",
                                record, &problems));
  // The unknown "surprise" is passed over in silence, so a save with members this type lacks can
  // still be read.
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(record.level, 7);
  EXPECT_EQ(record.name, "Hero");
  EXPECT_EQ(record.favourite, Gacha::Gem);
  EXPECT_EQ(record.spawn, (eng::Vec2{1, 2}));
  EXPECT_EQ(record.unlocked, std::vector<int>{1});
  EXPECT_EQ(record.main.amount, 4.0f);
  EXPECT_EQ(record.main.type, Gacha::Gold);  // the nested record's own default
}

TEST(SavedRecord, AMemberOfTheWrongKindIsReportedAndLeavesItsField) {
  struct Case {
    const char* json;
    const char* problem;
  };
  // One bad member for each row, with the path down to the faulty part: in the rewards the first
  // entry is fine, its type given by name, so the problem is at rewards[1].amount. Slot refuses
  // 300 because its type ends at 255.
  const Case cases[] = {
      {R"({"level": "high"})", "level: must be a whole number, got \"high\""},
      {R"({"level": 2.5})", "level: must be a whole number, got 2.5"},
      {R"({"level": 3000000000})", "level: must be from -2147483648 to 2147483647, got 3000000000"},
      {R"({"slot": 300})", "slot: must be from 0 to 255, got 300"},
      // A float beyond a float's range is refused like an integer beyond its type.
      {R"({"speed": 1e300})",
       "speed: must be from -3.4028235e+38 to 3.4028235e+38 (the range of a float), got 1e+300"},
      {R"({"vip": 1})", "vip: must be true or false, got 1"},
      {R"({"rewards": {"type": 1}})", "rewards: must be a list, got an object"},
      {R"({"rewards": [{"type": "Gem"}, {"amount": "lots"}]})",
       "rewards[1].amount: must be a number, got \"lots\""},
      {R"({"spawn": [1]})", "spawn: must be [x, y] or {\"x\", \"y\"}, got a list of 1"},
      {R"({"spawn": [1, 1e300]})", "spawn[1]: must be from -3.4028235e+38 to 3.4028235e+38"},
      {R"({"tint": "#12345"})", "tint: must be a colour \"#RGB\", \"#RRGGBB\" or \"#RRGGBBAA\""},
      {R"({"favourite": "Diamond"})",
       "favourite: unknown value \"Diamond\" of Gacha (expected Gold, Gem, CardUpgrade)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> problems;
    PlayerRecord record;
    EXPECT_FALSE(eng::FromJsonText(c.json, record, &problems));
    ASSERT_EQ(problems.size(), 1u);
    // Looks for the text anywhere in the problem, since some rows give just the beginning of a
    // longer message.
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    // The values of the constructor. In the rows that aim at these two fields they prove that a
    // refused value was not stored.
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.favourite, Gacha::Gem);
  }
}

TEST(SavedRecord, TextThatIsNotAnObjectLeavesTheRecordAsConstructed) {
  // Two of these are not JSON at all, the empty and the cut-off text. The list and the number are
  // valid JSON, but no object to take fields from.
  for (const char* text : {"", "[1, 2]", "{\"level\": ", "42"}) {
    SCOPED_TRACE(text);
    test::LogCapture log;
    std::vector<std::string> problems;
    PlayerRecord record;
    EXPECT_FALSE(eng::FromJsonText(text, record, &problems));
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(record.level, 1);
  }
}

TEST(SavedRecord, EnumsReadFromNamesOrNumbers) {
  PlayerRecord record;
  // The list of problems may be left out, as here.
  ASSERT_TRUE(eng::FromJsonText(R"({"favourite": "CardUpgrade", "main": {"type": 1}})", record));
  EXPECT_EQ(record.favourite, Gacha::CardUpgrade);
  EXPECT_EQ(record.main.type, Gacha::Gem);
  EXPECT_EQ(eng::EnumName(Gacha::Gem), "Gem");
  Gacha g{};
  EXPECT_TRUE(eng::EnumFromName("Gold", g));
  // Names must match in upper and lower case.
  EXPECT_FALSE(eng::EnumFromName("gold", g));
}

// Floats are written as the shortest text that reads back the same float.
TEST(SavedRecord, FloatsReadBackExactlyAsWritten) {
  struct Case {
    float value;
    const char* text;
  };
  // A float has 24 bits of precision, so 16777217, which is 2^24 + 1, is already 16777216 before
  // it is written. Widened to a double, 0.1f would be written as 0.10000000149011612, where "0.1"
  // is enough to get the same float back.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.0f, "1.0"},
      {-2.5f, "-2.5"},
      {1e7f, "10000000.0"},
      {3.4028235e38f, "3.4028235e+38"},
      {1e-7f, "1e-07"},
      {0.3f, "0.3"},
      {16777217.0f, "16777216.0"},
      {1.17549435e-38f, "1.1754944e-38"},
      {123456.79f, "123456.79"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Reward reward{Gacha::Gold, c.value};
    Json json = Json::parse(eng::ToJsonText(reward));
    // The parsed number is a double, and dumping it gives its shortest text, so the text matches
    // if the writer chose the short form to begin with.
    EXPECT_EQ(json["amount"].dump(), c.text);
    Reward back = eng::FromJsonText<Reward>(eng::ToJsonText(reward));
    EXPECT_EQ(back.amount, c.value);
  }
  // Every float of a spread of magnitudes survives the trip bit for bit.
  for (uint32_t bits = 0x00800000u; bits < 0x7F800000u; bits += 0x82000u + 7u) {  // normal floats
    // The bits start at the smallest normal float and stop below 0x7F800000, which is infinity.
    // With steps of 532487 that makes about 4000 positive floats, and the odd step varies the low
    // bits as well as the exponent.
    float f;
    // Copying the bytes is the well-defined way to see an integer's bits as a float; a pointer
    // cast would break the aliasing rules.
    std::memcpy(&f, &bits, sizeof f);
    Reward back = eng::FromJsonText<Reward>(eng::ToJsonText(Reward{Gacha::Gold, f}));
    ASSERT_EQ(back.amount, f) << eng::ToJsonText(Reward{Gacha::Gold, f});
  }
}

TEST(SavedRecord, NonFiniteFloatsAreWrittenAsNullAndReadAsTheDefault) {
  // JSON has no way to write infinity, so the value cannot survive the trip.
  Reward reward{Gacha::Gem, std::numeric_limits<float>::infinity()};
  std::string text = eng::ToJsonText(reward);
  EXPECT_EQ(text, R"({"type":1,"amount":null})");
  Reward back = eng::FromJsonText<Reward>(text);
  // Null leaves the field as the constructor set it, at 1.5, instead of turning it into 0 or
  // reporting a problem.
  EXPECT_EQ(back.amount, 1.5f);
}

// Found by fuzzing: the base was written with a tag that named no registered type, so it read
// back as nothing.
TEST(SavedRecord, ABaseWithoutARegisteredNameReadsBackAsTheBase) {
  // The pointer's type and the object's type are the same here, the base itself, so there is no
  // derived type to name and the text has no "type" member.
  std::vector<std::shared_ptr<ctest::Effect>> effects{std::make_shared<ctest::Effect>()};
  effects[0]->duration = 4;
  eng::Json json;
  eng::ToJson(effects, json);
  EXPECT_EQ(json.dump(), R"([{"duration":4.0}])");
  std::vector<std::shared_ptr<ctest::Effect>> back;
  ASSERT_TRUE(eng::FromJson(json, back));
  ASSERT_EQ(back.size(), 1u);
  // Has to stop the test on null, because typeid on a dereferenced null pointer throws.
  ASSERT_NE(back[0], nullptr);
  // Asks for the type of the object itself, so a derived object behind the base pointer would
  // fail.
  EXPECT_EQ(typeid(*back[0]), typeid(ctest::Effect));
  EXPECT_EQ(back[0]->duration, 4);
}

TEST(SavedRecord, PolymorphicFieldsWriteTheirTypeFirst) {
  struct Holder {
    std::shared_ptr<ctest::Effect> effect;
    std::vector<std::shared_ptr<ctest::Effect>> more;
    // Describes the record from inside the type, so Holder needs no call to register it. The order
    // of the Field calls is the order in the text.
    static void Reflect(eng::TypeBuilder<Holder>& t) {
      t.Field("effect", &Holder::effect);
      t.Field("more", &Holder::more);
    }
  };
  Holder holder;
  auto burn = std::make_shared<ctest::Burn>();
  burn->ticks = 9;
  burn->duration = 0.5f;
  holder.effect = burn;
  // A null entry is written as null and read back as null, so the entries after it would keep
  // their places.
  holder.more = {std::make_shared<ctest::Freeze>(), nullptr};
  const std::string text = eng::ToJsonText(holder);
  // After the type come the fields of the base, then those of the derived type: duration stands
  // before ticks and slow.
  EXPECT_EQ(
      text,
      R"({"effect":{"type":"Burn","duration":0.5,"ticks":9},"more":[{"type":"Freeze","duration":1.0,"slow":0.5},null]})");

  Holder back = eng::FromJsonText<Holder>(text);
  // The field is a pointer to the base, so a cast that succeeds proves that the reader made an
  // object of the type named in the text.
  auto* readBurn = dynamic_cast<ctest::Burn*>(back.effect.get());
  ASSERT_NE(readBurn, nullptr);
  EXPECT_EQ(readBurn->ticks, 9);
  EXPECT_EQ(readBurn->duration, 0.5f);
  ASSERT_EQ(back.more.size(), 2u);
  EXPECT_NE(dynamic_cast<ctest::Freeze*>(back.more[0].get()), nullptr);
  EXPECT_EQ(back.more[1], nullptr);

  std::vector<std::string> problems;
  Holder bad;
  // FireSpell is a registered type but no Effect, while Nope is not registered at all. The two get
  // different messages, and the first does not keep the second from being found.
  EXPECT_FALSE(eng::FromJsonText(R"({"effect": {"type": "FireSpell"}, "more": [{"type": "Nope"}]})",
                                 bad, &problems));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "effect.type: \"FireSpell\" is not a kind of Effect");
  EXPECT_EQ(problems[1], "more[0].type: unknown type \"Nope\"");
}

// --- registry ---------------------------------------------------------------------------------

struct Widget {
  // Public, so the tests can set it past the setter and also describe it as a plain field.
  int size = 1;
  int Size() const { return size; }
  // Turns negative sizes into 0, which lets a test tell a call of this setter from a direct write
  // to the field.
  void SetSize(int s) { size = s < 0 ? 0 : s; }
};

TEST(TypeRegistry, PropertiesGoThroughTheirAccessors) {
  test::Harness h;
  eng::RegisterType<Widget>("Widget", [](eng::TypeBuilder<Widget>& t) {
    t.Property("size", &Widget::Size, &Widget::SetSize);
    // A property need not be stored: "double" is worked out from size on writing, 4 giving 8, and
    // halved again on reading.
    t.Property(
        "double", [](const Widget& w) { return w.size * 2; },
        [](Widget& w, int v) { w.size = v / 2; });
  });
  Widget w;
  w.size = 4;
  EXPECT_EQ(eng::ToJsonText(w), R"({"size":4,"double":8})");
  Widget back = eng::FromJsonText<Widget>(R"({"size": -3})");
  // The -3 went through SetSize. Written straight into the field it would have stayed -3.
  EXPECT_EQ(back.size, 0);
}

TEST(TypeRegistry, TypesRegisteredWhileAnEngineRunsGoWithItStaticOnesStay) {
  {
    // The inner block ends the harness before the lookups below, which is the moment the types
    // registered during its life are dropped.
    test::Harness h;
    eng::RegisterType<Widget>("Widget",
                              [](eng::TypeBuilder<Widget>& t) { t.Field("size", &Widget::size); });
    EXPECT_NE(eng::TypeRegistry::FindByName("Widget"), nullptr);
    // Found while the engine runs, so that finding it again afterwards shows it stayed.
    ASSERT_NE(eng::TypeRegistry::FindByName("FireSpell"), nullptr);
  }
  // Gone by name and by C++ type alike, so neither way of looking it up may keep an entry the
  // other has lost.
  EXPECT_EQ(eng::TypeRegistry::FindByName("Widget"), nullptr);
  EXPECT_EQ(eng::TypeRegistry::Find(typeid(Widget)), nullptr);
  // Registered before main: still there, fields and base included.
  const eng::TypeInfo* fire = eng::TypeRegistry::FindByName("FireSpell");
  // Looked up anew after the harness ended, with no pointer kept from inside the block.
  ASSERT_NE(fire, nullptr);
  EXPECT_NE(fire->FindField("title"), nullptr);
  EXPECT_NE(fire->FindField("burn"), nullptr);
  EXPECT_TRUE(fire->IsAsset());
  // The engine's own components are there from the first lookup on.
  const eng::TypeInfo* sprite = eng::TypeRegistry::FindByName("SpriteRenderer");
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->IsComponent());
  EXPECT_NE(sprite->FindField("sortingOrder"), nullptr);
  // A record with Reflect is described again on first use.
  EXPECT_EQ(eng::ToJsonText(Reward{Gacha::Gem, 2}), R"({"type":1,"amount":2.0})");
}

TEST(TypeRegistry, EnumsRegisteredWhileAnEngineRunsAreDroppedByReset) {
  enum class Local { A, B };
  {
    test::Harness h;
    eng::RegisterEnum<Local>({{"A", 0}, {"B", 1}});
    EXPECT_EQ(eng::EnumName(Local::B), "B");
    // Called while the harness still lives, so it is the reset and not the end of the engine that
    // drops the names.
    eng::TypeRegistry::Reset();
    // An enum without registered names is written as its number, so B becomes "1" and not an empty
    // text.
    EXPECT_EQ(eng::EnumName(Local::B), "1");
  }
  // Gacha was not registered inside the block, and its names outlast both the reset and the
  // harness.
  EXPECT_EQ(eng::EnumName(Gacha::CardUpgrade), "CardUpgrade");
}

}  // namespace
