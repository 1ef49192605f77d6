/*
 * Checks the sandbox remote config from its server values to the typed read of one value. Server
 * values come from an authored file overlaid with a user file, or from SetServerValues. A fetch
 * answers in a later step, and its values reach Keys and GetValue only after ActivateAsync, so
 * tests set values, fetch, step and activate in that order. The last tests cover how one text
 * reads as a double, long or boolean, and how a file is parsed into texts.
 */
#include "sdk/remoteconfig/SandboxRemoteConfig.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/core/SandboxFolders.h"
#include "sdk/remoteconfig/RemoteConfigFile.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using sdk::ConfigValue;
using sdk::FetchOutcome;
using sdk::LastFetchStatus;
using sdk::SandboxRemoteConfig;

// --- server values: the authored file, overlaid with the user data folder's ----------------------

struct ServerCase {
  const char* name;
  const char* userFile;  // null: no file
  // The complete map, not only the changes, so a lost or surplus key fails too.
  std::map<std::string, std::string> expected;
  const char* logged;  // an error line that must be there, or null
};

// Must match the authored file key for key. Values are texts even where the file holds numbers or
// booleans.
const std::map<std::string, std::string> kAuthored{
    {"Chap_start_show_banner", "3"}, {"Chap_start_show_inter", "3"},
    {"Show_AOA", "false"},           {"Show_AOA_time_ingame", "2"},
    {"Show_banner", "true"},         {"Show_inter_capping_time", "180"}};

// Takes base by value, so kAuthored stays as it is. Changes replace or add keys but can't remove
// one: with Extra added, the six authored keys become seven.
std::map<std::string, std::string> With(std::map<std::string, std::string> base,
                                        const std::map<std::string, std::string>& changes) {
  for (auto& [k, v] : changes) base[k] = v;
  return base;
}

// A user file counts as a whole or not at all. In BadValueKeepsEveryDefault the 60 is fine by
// itself, yet the null beside it rejects the file and Show_inter_capping_time stays "180".
const ServerCase kServerCases[] = {
    {"AuthoredDefaultsOnly", nullptr, kAuthored, nullptr},
    {"UserFileOverridesSome",
     R"({"values": {"Show_inter_capping_time": 60, "Show_AOA": true, "Extra": "x"}})",
     With(kAuthored, {{"Show_inter_capping_time", "60"}, {"Show_AOA", "true"}, {"Extra", "x"}}),
     nullptr},
    {"BrokenJsonKeepsDefaults", R"({"values": {"Show_AOA": tru)", kAuthored, "not valid JSON"},
    {"BadValueKeepsEveryDefault",
     R"({"values": {"Show_inter_capping_time": 60, "Show_AOA": null}})", kAuthored,
     "values.Show_AOA: must be a text, a number, a boolean, an object or a list"},
    {"UnknownMemberKeepsDefaults", R"({"value": {}})", kAuthored, "value: unknown field"},
};

class ServerValuesTest : public ::testing::TestWithParam<ServerCase> {};

TEST_P(ServerValuesTest, Overlay) {
  const ServerCase& c = GetParam();
  test::Harness harness;
  test::TempDir dir;
  // A null userFile leaves the folder empty, and a missing file has to pass without an error line.
  if (c.userFile) dir.Write(SandboxRemoteConfig::kUserFile, c.userFile);
  sdk::SandboxFolders::SetUserDataFolder(dir.Path());
  // Starts before the config is constructed, so errors logged during construction are caught as
  // well.
  test::LogCapture log;
  SandboxRemoteConfig config;
  EXPECT_EQ(config.ServerValues(), c.expected);
  if (c.logged) {
    EXPECT_EQ(log.Count(eng::LogLevel::Error, c.logged), 1) << "missing: " << c.logged;
    EXPECT_TRUE(log.Contains((dir.Path() / SandboxRemoteConfig::kUserFile).string()));
  } else {
    EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerValuesTest, ::testing::ValuesIn(kServerCases),
                         test::RowName());

// --- fetch and activation
// --------------------------------------------------------------------------

class SandboxRemoteConfigTest : public ::testing::Test {
 protected:
  test::Harness harness;
  SandboxRemoteConfig config;
};

TEST_F(SandboxRemoteConfigTest, FetchAnswersLaterAndActivationMakesValuesActive) {
  config.SetServerValues({{"Show_AOA", "true"}});
  int answers = 0;
  // Starts at a value the test does not expect, so Completed can only come from the callback.
  FetchOutcome outcome = FetchOutcome::Canceled;
  config.FetchAsync(0, [&](FetchOutcome o) {
    ++answers;
    outcome = o;
  });
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Pending);
  harness.Step();
  ASSERT_EQ(answers, 1);
  EXPECT_EQ(outcome, FetchOutcome::Completed);
  EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_TRUE(config.Keys().empty()) << "fetched values are not active before activation";
  config.ActivateAsync();
  // Read straight after ActivateAsync without a step: activation takes effect inside the call.
  EXPECT_EQ(config.Keys(), std::vector<std::string>{"Show_AOA"});
  EXPECT_EQ(config.GetValue("Show_AOA").StringValue(), "true");
  EXPECT_EQ(config.GetValue("missing").StringValue(), "");
}

// outcome is what the callback gets, while status and reason are read from Info() afterwards; the
// two need not agree.
struct ScriptCase {
  const char* name;
  SandboxRemoteConfig::Script script;
  FetchOutcome outcome;
  LastFetchStatus status;
  sdk::FetchFailureReason reason;
};

// Pending completes the call although the status stays Pending, so a caller can't take Completed
// for success. Canceled has no status of its own and appears as a Failure with reason Error.
const ScriptCase kScripts[] = {
    {"Success", SandboxRemoteConfig::Script::Success, FetchOutcome::Completed,
     LastFetchStatus::Success, sdk::FetchFailureReason::None},
    {"Throttled", SandboxRemoteConfig::Script::Throttled, FetchOutcome::Faulted,
     LastFetchStatus::Failure, sdk::FetchFailureReason::Throttled},
    {"Failed", SandboxRemoteConfig::Script::Failed, FetchOutcome::Faulted, LastFetchStatus::Failure,
     sdk::FetchFailureReason::Error},
    {"Canceled", SandboxRemoteConfig::Script::Canceled, FetchOutcome::Canceled,
     LastFetchStatus::Failure, sdk::FetchFailureReason::Error},
    {"Pending", SandboxRemoteConfig::Script::Pending, FetchOutcome::Completed,
     LastFetchStatus::Pending, sdk::FetchFailureReason::None},
};

class FetchScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(FetchScriptTest, EndsAsScripted) {
  const ScriptCase& c = GetParam();
  test::Harness harness;
  SandboxRemoteConfig config;
  config.SetServerValues({{"k", "1"}});
  config.QueueFetch(c.script);
  FetchOutcome outcome{};
  config.FetchAsync(0, [&](FetchOutcome o) { outcome = o; });
  harness.Step();
  EXPECT_EQ(outcome, c.outcome);
  EXPECT_EQ(config.Info().lastFetchStatus, c.status);
  EXPECT_EQ(config.Info().lastFetchFailureReason, c.reason);
  config.ActivateAsync();
  // Only a successful fetch gives activation something to apply, here the single key k; after the
  // other scripts no key becomes active.
  EXPECT_EQ(config.Keys().size(), c.script == SandboxRemoteConfig::Script::Success ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FetchScriptTest, ::testing::ValuesIn(kScripts), test::RowName());

// --- one value read as each kind ---------------------------------------------------------------

struct ValueCase {
  const char* name;
  const char* text;
  // Says whether the read must succeed; the value beside it counts only then. The long and boolean
  // pairs work the same way.
  bool isDouble;
  double d;
  bool isLong;
  int64_t l;
  bool isBool;
  bool b;
};

// A number must take up the whole text, so "60 " fails as a double and as a long.
// 99999999999999999999 is above the largest int64_t, 9223372036854775807, and reads only as a
// double. "1" is the one row valid as all three kinds, while "60" is no boolean.
const ValueCase kValues[] = {
    {"Whole", "60", true, 60, true, 60, false, false},
    {"Fraction", "0.5", true, 0.5, false, 0, false, false},
    {"One", "1", true, 1, true, 1, true, true},
    {"TrueAnyCase", "True", false, 0, false, 0, true, true},
    {"Off", "off", false, 0, false, 0, true, false},
    {"Empty", "", false, 0, false, 0, true, false},
    {"Word", "abc", false, 0, false, 0, false, false},
    {"TrailingBlank", "60 ", false, 0, false, 0, false, false},
    {"BeyondLong", "99999999999999999999", true, 1e20, false, 0, false, false},
};

class ConfigValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ConfigValueTest, Reads) {
  const ValueCase& c = GetParam();
  ConfigValue v(c.text);
  double d = -1;
  // No row expects -1, so finding it after a failed read proves that nothing was written.
  int64_t l = -1;
  bool b = false;
  std::string error;
  EXPECT_EQ(v.DoubleValue(d, error), c.isDouble);
  if (c.isDouble) {
    EXPECT_DOUBLE_EQ(d, c.d);
  }
  EXPECT_EQ(v.LongValue(l, error), c.isLong);
  EXPECT_EQ(l, c.isLong ? c.l : -1) << "a failed read leaves the target alone";
  EXPECT_EQ(v.BooleanValue(b, error), c.isBool);
  if (c.isBool) {
    EXPECT_EQ(b, c.b);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigValueTest, ::testing::ValuesIn(kValues), test::RowName());

// Values that are not texts are kept as their JSON text, and a record loses its spaces: {"a": 1}
// becomes {"a":1}. The top-level comment is accepted but does not become a value.
TEST(RemoteConfigFileTest, KeepsTextsNumbersBooleansAndRecordsAsText) {
  std::vector<std::string> errors;
  auto values = sdk::RemoteConfigFile::Parse(
      R"({"comment": "c", "values": {"t": "x", "n": 1.5, "b": false, "r": {"a": 1}}})", "f.json",
      &errors);
  // The message is evaluated only when Parse returned nothing, which is when errors has an entry
  // to show.
  ASSERT_TRUE(values) << errors.front();
  EXPECT_EQ(*values, (std::map<std::string, std::string>{
                         {"t", "x"}, {"n", "1.5"}, {"b", "false"}, {"r", R"({"a":1})"}}));
}

}  // namespace
