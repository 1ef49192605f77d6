/*
 * Runs one set of tests against both the in-memory and the SQLite store, so the two must agree on
 * what a caller sees. Each row of kBackends carries a factory; SetUp calls it with the fixture's
 * own temporary folder, and the test bodies then talk only to the PreferenceStore interface. Each
 * test starts from an empty store, which the first one relies on when it expects no keys.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace eng {
namespace {

struct Backend {
  const char* name;
  std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& dir)> open;
};

const Backend kBackends[] = {
    {"Memory",
     [](const std::filesystem::path&) { return std::make_unique<MemoryPreferenceStore>(); }},
    {"Sqlite",
     [](const std::filesystem::path& dir) -> std::unique_ptr<PreferenceStore> {
       std::string error;
       auto store = SqlitePreferenceStore::Open(dir / kPreferenceFileName, &error);
       // EXPECT and not ASSERT: a fatal assertion returns void, which does not compile in a lambda
       // that returns a pointer. SetUp stops the test when the result is null.
       EXPECT_TRUE(store) << error;
       return store;
     }},
};

class PreferenceStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    store = GetParam().open(dir.Path());
    ASSERT_TRUE(store);
  }

  // Declared before the store, so destroyed after it: the store closes its file while the folder
  // object still exists.
  test::TempDir dir;
  std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreTest, MissingKeyReadsAsDefault) {
  EXPECT_FALSE(store->HasKey("absent"));
  EXPECT_EQ(store->Get("absent"), std::nullopt);
  EXPECT_EQ(store->GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(store->GetString("absent"), "");
  EXPECT_EQ(store->GetInt("absent", 17), 17);
  EXPECT_TRUE(store->Keys().empty());
}

struct TextCase {
  const char* name;
  std::string key;
  // A std::string keeps its length, so the nul row holds 3 bytes; as a C string it would end after
  // the "a".
  std::string value;
};

const TextCase kTextCases[] = {
    {"empty value", "k", ""},
    {"empty key", "", "value of the empty key"},
    {"plain", "player_name", "Ropefall"},
    {"unicode", "имя_🎈", "Привет, 世界 🎈 — ñ"},
    {"line breaks", "multi", "line one\nline two\r\n"},
    {"embedded nul", "nul", std::string("a\0b", 3)},
    {"quotes and sql", "q'\"", "'); DROP TABLE prefs; --"},
    {"json", "record", R"({"level":3,"gems":[1,2,3],"name":"\u00e9"})"},
    {"large", "big", std::string(200 * 1024, 'x')},
};

TEST_P(PreferenceStoreTest, TextRoundTrips) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(store->Set(c.key, c.value));
    EXPECT_TRUE(store->HasKey(c.key));
    EXPECT_EQ(store->Get(c.key), c.value);
    // For the empty value this must be "" and not "default": stored empty text is different from a
    // missing key.
    EXPECT_EQ(store->GetString(c.key, "default"), c.value);
  }
}

TEST_P(PreferenceStoreTest, SetReplacesAndKeepsOneKey) {
  ASSERT_TRUE(store->Set("gold", "10"));
  ASSERT_TRUE(store->Set("gold", "25"));
  ASSERT_TRUE(store->Set("gold", "25"));  // the same value again
  EXPECT_EQ(store->GetString("gold"), "25");
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"gold"});
}

TEST_P(PreferenceStoreTest, IntsAreStoredAsDecimalText) {
  const int values[] = {0, 1, -1, 42, 1'000'000, INT_MAX, INT_MIN};
  for (int value : values) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(store->SetInt("n", value));
    EXPECT_EQ(store->GetInt("n", 7), value);
    EXPECT_EQ(store->GetString("n"), std::to_string(value));
  }
}

TEST_P(PreferenceStoreTest, IntOfTextThatIsNotAnIntIsTheDefault) {
  // The whole text has to be a number. A leading or trailing space, a plus sign or trailing
  // letters spoil it, and 99999999999 does not fit a 32-bit int and must not wrap.
  const char* texts[] = {"", "abc", "12abc", "1.5", " 7", "7 ", "+5", "99999999999", "0x10"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(store->Set("n", text));
    // -3 is not what a lenient parse of these texts would give, such as 12 for "12abc" or 1 for
    // "1.5".
    EXPECT_EQ(store->GetInt("n", -3), -3);
  }
}

TEST_P(PreferenceStoreTest, KeysAreSortedAndIncludeInts) {
  // Written out of order, so that insertion order cannot pass for sorted order.
  store->Set("b", "2");
  store->SetInt("c", 3);
  store->Set("a", "1");
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_P(PreferenceStoreTest, CheckpointKeepsEverything) {
  store->Set("a", "1");
  store->Checkpoint();
  store->Set("b", "2");
  EXPECT_EQ(store->GetString("a"), "1");
  EXPECT_EQ(store->GetString("b"), "2");
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreTest, ::testing::ValuesIn(kBackends),
                         test::RowName());

}  // namespace
}  // namespace eng
