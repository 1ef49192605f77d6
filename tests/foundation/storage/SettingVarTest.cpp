/*
 * Tests the cached settings BooleanVar, IntVar, FloatVar and LongVar against the encrypted store.
 * A var loads its key at the first Value call and answers from its cache afterwards; SetValue
 * stores and then signals, while UpdateWithoutDispatch and AddValueWithoutDispatch change only the
 * cache. The typed suite runs the same cases for all four through Kind, which supplies sample
 * values and direct access to the store. SettingVarCases holds scenarios written for particular
 * kinds.
 */
#include "foundation/storage/SettingVar.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/PreferenceStore.h"
#include "foundation/storage/EncryptUtils.h"
#include "foundation/storage/LocalStorageUtils.h"
#include "tests/foundation/storage/CipherKeyScope.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::BooleanVar;
using ropefall::FloatVar;
using ropefall::IntVar;
using ropefall::LocalStorageUtils;
using ropefall::LongVar;

// A listener that keeps what it receives in order, so a test can check both the number of signals
// and their values. AddListener is given its address, so it has to live for as long as signals are
// sent.
template <class T>
struct Seen {
  std::vector<T> values;
  void On(T v) { values.push_back(v); }
};

// What each kind stores, so one set of cases serves all four.
template <class Var>
struct Kind;
template <>
struct Kind<BooleanVar> {
  using T = bool;
  // A type with two values cannot have three different samples. What matters is that the default
  // differs from the other two, so a loaded value can be told from a fallback.
  static constexpr T kDefault = true, kStored = false, kWritten = false;
  static void Put(const std::string& k, T v) { LocalStorageUtils::SetBoolean(k, v); }
  static T Get(const std::string& k) { return LocalStorageUtils::GetBoolean(k, !kDefault); }
};
template <>
struct Kind<IntVar> {
  using T = int;
  static constexpr T kDefault = 5, kStored = 40, kWritten = -7;
  static void Put(const std::string& k, T v) { LocalStorageUtils::SetInt(k, v); }
  static T Get(const std::string& k) { return LocalStorageUtils::GetInt(k, 0); }
};
template <>
struct Kind<FloatVar> {
  using T = float;
  // 12345678 needs eight digits, so a text cut to seven would come back as another float.
  static constexpr T kDefault = 1.3f, kStored = 2.0f, kWritten = 12345678.0f;
  static void Put(const std::string& k, T v) { LocalStorageUtils::SetFloat(k, v); }
  static T Get(const std::string& k) { return LocalStorageUtils::GetFloat(k, 0); }
};
template <>
struct Kind<LongVar> {
  using T = int64_t;
  // Both large samples lie outside the range of a 32-bit int, so narrowing anywhere on the way
  // would show.
  static constexpr T kDefault = 1, kStored = 5000000000LL, kWritten = -9000000000LL;
  static void Put(const std::string& k, T v) { LocalStorageUtils::SetLong(k, v); }
  static T Get(const std::string& k) { return LocalStorageUtils::GetLong(k, 0); }
};

template <class Var>
class SettingVarTest : public ::testing::Test {
 protected:
  using K = Kind<Var>;
  // Members are built in this order and destroyed in reverse, so the key is set before the harness
  // starts and stays until it is gone.
  test::CipherKeyScope key{test::kTestKey};
  test::Harness h;
};

using Kinds = ::testing::Types<BooleanVar, IntVar, FloatVar, LongVar>;
TYPED_TEST_SUITE(SettingVarTest, Kinds);

TYPED_TEST(SettingVarTest, UnwrittenKeyReadsTheDefaultAndStaysUnwritten) {
  using K = Kind<TypeParam>;
  TypeParam var("unwritten", K::kDefault);
  // Constructing a var does not load it. The first Value call does, and it counts as loaded even
  // when nothing is stored.
  EXPECT_FALSE(var.IsLoaded());
  EXPECT_EQ(var.Value(), K::kDefault);
  EXPECT_TRUE(var.IsLoaded());
  EXPECT_FALSE(LocalStorageUtils::HasKey("unwritten"));
}

TYPED_TEST(SettingVarTest, FirstReadLoadsLaterReadsUseTheCache) {
  using K = Kind<TypeParam>;
  K::Put("cached", K::kStored);
  TypeParam var("cached", K::kDefault);
  EXPECT_EQ(var.Value(), K::kStored);
  K::Put("cached", K::kWritten);  // a direct write is not seen once loaded
  EXPECT_EQ(var.Value(), K::kStored);
  // The cache belongs to one object, so a new var with the same key finds the direct write.
  TypeParam second("cached", K::kDefault);
  EXPECT_EQ(second.Value(), K::kWritten);
}

TYPED_TEST(SettingVarTest, EveryWriteStoresThenSignals) {
  using K = Kind<TypeParam>;
  using T = typename K::T;
  TypeParam var("written", K::kDefault);
  // Reads the store from inside the signal, so what it collects shows what was stored at that very
  // moment.
  struct StoreReader {
    std::vector<T> stored;
    void On(T) { stored.push_back(K::Get("written")); }
  } reader;
  Seen<T> seen;
  var.onValueChange.AddListener(&seen, &Seen<T>::On);
  var.onValueChange.AddListener(&reader, &StoreReader::On);
  var.SetValue(K::kWritten);
  var.SetValue(K::kWritten);  // unchanged values are written and signalled too
  EXPECT_EQ(seen.values, (std::vector<T>{K::kWritten, K::kWritten}));
  EXPECT_EQ(reader.stored, seen.values);  // the store already held the value
  EXPECT_EQ(K::Get("written"), K::kWritten);
  EXPECT_EQ(var.Value(), K::kWritten);
}

TYPED_TEST(SettingVarTest, CorruptStoredValueReadsAsTheDefault) {
  using K = Kind<TypeParam>;
  // The fixture is a template, so its members are found only through this->.
  this->h.GetEngine().Store().Set("broken", "%%%%");
  test::LogCapture log;
  TypeParam var("broken", K::kDefault);
  EXPECT_EQ(var.Value(), K::kDefault);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "\"broken\""), 1);
  EXPECT_EQ(this->h.GetEngine().Store().GetString("broken"), "%%%%");
}

TYPED_TEST(SettingVarTest, UpdateWithoutDispatchTouchesOnlyTheCache) {
  using K = Kind<TypeParam>;
  using T = typename K::T;
  TypeParam var("quiet", K::kDefault);
  Seen<T> seen;
  var.onValueChange.AddListener(&seen, &Seen<T>::On);
  var.UpdateWithoutDispatch(K::kWritten);
  EXPECT_EQ(var.Value(), K::kWritten);
  EXPECT_FALSE(LocalStorageUtils::HasKey("quiet"));
  EXPECT_TRUE(seen.values.empty());
  // Sends the cached value, so a quiet update can be announced later.
  var.Dispatch();
  EXPECT_EQ(seen.values, std::vector<T>{K::kWritten});
}

class SettingVarCases : public ::testing::Test {
 protected:
  test::CipherKeyScope key{test::kTestKey};
  test::Harness h;
};

TEST_F(SettingVarCases, ListenerReadingTheValueSeesTheNewOne) {
  IntVar var("gold", 0);
  struct Reader {
    IntVar* var;
    // Starts at -1 so that a listener that was never called differs from one that read the old
    // value 0.
    int read = -1;
    void On(int) { read = var->Value(); }
  } reader{&var};
  var.onValueChange.AddListener(&reader, &Reader::On);
  // Value is evaluated first and loads the default 0, so 25 is what gets stored and signalled.
  var.SetValue(var.Value() + 25);
  EXPECT_EQ(reader.read, 25);
}

TEST_F(SettingVarCases, AddValueWithoutDispatchAddsOnlyToALoadedCount) {
  LocalStorageUtils::SetInt("count", 10);
  IntVar never("count", 0);
  never.AddValueWithoutDispatch(5);  // nothing loaded: nothing to add to
  EXPECT_FALSE(never.IsLoaded());
  // The first read gives the stored 10 and not 15: the skipped 5 is not remembered.
  EXPECT_EQ(never.Value(), 10);

  IntVar loaded("count", 0);
  EXPECT_EQ(loaded.Value(), 10);
  loaded.AddValueWithoutDispatch(5);
  EXPECT_EQ(loaded.Value(), 15);
  EXPECT_EQ(LocalStorageUtils::GetInt("count", 0), 10);  // the store keeps the old value

  LocalStorageUtils::SetLong("big", 4000000000LL);
  LongVar big("big", 0);
  // Dropped like the int above, as nothing is loaded yet. The Value call loads 4000000000, and
  // only the second add counts.
  big.AddValueWithoutDispatch(1);
  EXPECT_EQ(big.Value(), 4000000000LL);
  big.AddValueWithoutDispatch(1);
  EXPECT_EQ(big.Value(), 4000000001LL);
}

// For these two kinds the call replaces the value and needs no earlier load: speed goes from its
// default 1.3 to 2.0, not to 3.3.
TEST_F(SettingVarCases, AddValueWithoutDispatchReplacesFlagsAndAmounts) {
  BooleanVar flag("flag", false);
  flag.AddValueWithoutDispatch(true);
  EXPECT_TRUE(flag.IsLoaded());
  EXPECT_TRUE(flag.Value());
  FloatVar speed("e_s_up", 1.3f);
  speed.AddValueWithoutDispatch(2.0f);
  EXPECT_EQ(speed.Value(), 2.0f);
  EXPECT_FALSE(LocalStorageUtils::HasKey("flag"));
  EXPECT_FALSE(LocalStorageUtils::HasKey("e_s_up"));
}

TEST_F(SettingVarCases, CountsWrapInsteadOfOverflowing) {
  IntVar count("wrap", 0);
  // SetValue also fills the cache; on an unloaded var the add below would be dropped.
  count.SetValue(INT32_MAX);
  // Signed overflow is undefined in plain C++, so the addition has to wrap explicitly: INT32_MAX
  // plus 1 gives INT32_MIN.
  count.AddValueWithoutDispatch(1);
  EXPECT_EQ(count.Value(), INT32_MIN);
}

}  // namespace
