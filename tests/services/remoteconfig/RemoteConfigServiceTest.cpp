/*
 * Runs the remote config service against a sandbox server and checks which values end up in its
 * fields, what is logged and how often the loaded signal fires. The fixture installs the sandbox
 * SDKs, Create builds the analytics and config services, and a few harness steps carry the load
 * through. Analytics must report ready before a fetch is made; if it is unavailable, or sync is
 * off, the service still loads, with its defaults. Further cases feed the sandbox from a local
 * file or script a failing fetch.
 */
#include "services/remoteconfig/RemoteConfigService.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BuildPaths.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/analytics/SandboxAnalytics.h"
#include "sdk/core/SandboxFolders.h"
#include "sdk/remoteconfig/SandboxRemoteConfig.h"
#include "services/analytics/AnalyticsService.h"
#include "services/remoteconfig/RemoteValues.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using ropefall::AnalyticsService;
using ropefall::RemoteConfigService;
using ropefall::RemoteValues;
using Script = sdk::SandboxRemoteConfig::Script;

// Counts the signals, since the tests care that loading is announced exactly once.
struct LoadedListener {
  int count = 0;
  void OnLoaded() { ++count; }
};

class RemoteConfigServiceTest : public ::testing::Test {
 protected:
  // Both sandboxes are installed before Create makes the services that use them. The plain
  // pointers are taken before ownership moves away.
  RemoteConfigServiceTest() {
    auto a = std::make_unique<sdk::SandboxAnalytics>();
    analytics = a.get();
    sdk::Analytics::Install(std::move(a));
    auto c = std::make_unique<sdk::SandboxRemoteConfig>();
    config = c.get();
    sdk::RemoteConfig::Install(std::move(c));
  }

  // The manager as a scene would make it: fields first, then awake.
  RemoteConfigService* Create(bool sync = true) {
    // The config service depends on the outcome of analytics, so that service is in place first.
    AnalyticsService::InstallInstance(
        eng::GameObject::Create("Analytics")->AddComponent<AnalyticsService>());
    eng::GameObject* go = eng::GameObject::Create("RemoteConfig");
    go->SetActive(false);
    service = go->AddComponent<RemoteConfigService>();
    service->enableRemoteSync = sync;
    // Added while the object is still inactive, so a load that finishes early is counted too.
    service->OnLoaded.AddListener(&loaded, &LoadedListener::OnLoaded);
    RemoteConfigService::InstallInstance(service);
    go->SetActive(true);
    return service;
  }

  test::Harness harness;
  test::LogCapture log;
  sdk::SandboxAnalytics* analytics = nullptr;
  sdk::SandboxRemoteConfig* config = nullptr;
  RemoteConfigService* service = nullptr;
  LoadedListener loaded;
};

TEST_F(RemoteConfigServiceTest, FetchCopiesEachValueIntoItsFieldByType) {
  // Each row takes a different path: a number, a boolean, a number too wide for its field, text
  // that is no number, and a key that matches no field and is ignored.
  config->SetServerValues({{"Show_inter_capping_time", "60"},
                           {"Show_AOA", "true"},
                           {"Chap_start_show_banner", "4294967301"},  // 2^32 + 5
                           {"Show_AOA_time_ingame", "soon"},
                           {"No_such_field", "1"}});
  Create();
  // Three frames are enough for analytics to report ready, the fetch to finish and the values to
  // be copied.
  harness.Step(3);
  EXPECT_EQ(config->FetchCount(), 1);
  EXPECT_TRUE(service->IsLoaded());
  EXPECT_EQ(loaded.count, 1);
  EXPECT_EQ(service->Show_inter_capping_time, 60);
  EXPECT_TRUE(service->Show_AOA);
  EXPECT_EQ(service->Chap_start_show_banner, 5) << "truncated to 32 bits";
  EXPECT_EQ(service->Show_AOA_time_ingame, 2) << "a value that does not convert is skipped";
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Show_AOA_time_ingame: 'soon' is not a whole number"),
            1);
  // The server sent nothing for this field, so it keeps its default.
  EXPECT_EQ(service->Chap_start_show_inter, 3);
  EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
  EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time "));
  // The ad rules read the live values.
  EXPECT_EQ(RemoteValues::Instance()->inter_capping_time(), 60);
}

// --- the sandbox server over the authored file and a local file in the user data folder --------

struct Fields {
  // These initial values equal what the service holds when nothing overrides them, so a row can
  // write {} to expect every default.
  int cappingTime = 180;
  int chapterInter = 3;
  bool showAoa = false;
  int aoaLaunches = 2;
  int chapterBanner = 3;
  bool showBanner = true;
  bool operator==(const Fields&) const = default;
};

// The values are matched by position, so their order must follow the members of Fields. Swapping
// two of the same type would still compile and compare the wrong fields.
Fields Read(const RemoteConfigService& s) {
  return {s.Show_inter_capping_time, s.Chap_start_show_inter,  s.Show_AOA,
          s.Show_AOA_time_ingame,    s.Chap_start_show_banner, s.Show_banner};
}

struct LocalFileCase {
  const char* name;
  const char* file;  // null: no local file
  Fields expected;
  const char* error;  // a logged error that must be there, or null for none at all
};

// The rows separate two kinds of failure. A file that does not parse, or has an unknown top-level
// member, is rejected whole, so even its valid 60 is not applied. A single value of the wrong kind
// is skipped alone: "soon" is refused while Show_banner from the same file becomes false. An
// unknown key inside "values" logs no error.
const LocalFileCase kLocalFiles[] = {
    {"NoFileGivesTheDefaults", nullptr, {}, nullptr},
    {"FileOverridesSome",
     R"({"values": {"Show_inter_capping_time": 60, "Show_AOA": true, "Unknown_key": 1}})",
     {60, 3, true, 2, 3, true},
     nullptr},
    {"BrokenFileKeepsTheDefaults",
     R"({"values": {"Show_inter_capping_time": 60, "Show_AOA": tru)",
     {},
     "not valid JSON"},
    {"FileWithABadMemberKeepsEveryDefault",
     R"({"values": {"Show_inter_capping_time": 60}, "extra": 1})",
     {},
     "extra: unknown field"},
    {"ValueOfTheWrongKindIsSkipped",
     R"({"values": {"Chap_start_show_inter": "soon", "Show_banner": false}})",
     {180, 3, false, 2, 3, false},
     "Chap_start_show_inter: 'soon' is not a whole number"},
};

// Uses WithParamInterface because the fixture already derives from Test; TestWithParam would bring
// in a second Test base.
class RemoteConfigLocalFileTest : public RemoteConfigServiceTest,
                                  public ::testing::WithParamInterface<LocalFileCase> {};

TEST_P(RemoteConfigLocalFileTest, FieldsAfterTheFetch) {
  const LocalFileCase& c = GetParam();
  eng::AssetDatabase::Get().SetContentRoot(eng::build::kContentDir);
  test::TempDir dir;
  if (c.file) dir.Write(sdk::SandboxRemoteConfig::kUserFile, c.file);
  // The folder is redirected even when the row writes no file, so a local file on the developer's
  // machine cannot change the result. This has to happen before Create starts the load.
  sdk::SandboxFolders::SetUserDataFolder(dir.Path());
  Create();
  harness.Step(3);
  ASSERT_TRUE(service->IsLoaded());
  EXPECT_EQ(Read(*service), c.expected);
  EXPECT_EQ(RemoteValues::Instance()->inter_capping_time(), c.expected.cappingTime);
  if (c.error)
    EXPECT_EQ(log.Count(eng::LogLevel::Error, c.error), 1) << c.error;
  else
    EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteConfigLocalFileTest, ::testing::ValuesIn(kLocalFiles),
                         test::RowName());

struct FailedCase {
  const char* name;
  Script script;
  std::vector<const char*> lines;
};

// A canceled fetch also logs the unknown-reason line. A pending one logs that it completed, yet
// applies no values.
const FailedCase kFailed[] = {
    {"Throttled", Script::Throttled, {"Fetch encountered an error.", "Fetch throttled until "}},
    {"Failed", Script::Failed, {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
    {"Canceled", Script::Canceled, {"Fetch canceled.", "Fetch failed for unknown reason"}},
    {"Pending",
     Script::Pending,
     {"Fetch completed successfully!", "Latest Fetch call still pending."}},
};

class RemoteConfigFailedFetchTest : public RemoteConfigServiceTest,
                                    public ::testing::WithParamInterface<FailedCase> {};

TEST_P(RemoteConfigFailedFetchTest, KeepsDefaultsAndStillLoads) {
  // The server offers 60, so finding 180 afterwards proves that nothing was copied.
  config->SetServerValues({{"Show_inter_capping_time", "60"}});
  config->QueueFetch(GetParam().script);
  Create();
  harness.Step(3);
  EXPECT_EQ(service->Show_inter_capping_time, 180);
  // A failed fetch must still announce the load, or code waiting for the signal would never go on.
  EXPECT_EQ(loaded.count, 1);
  for (const char* line : GetParam().lines) EXPECT_TRUE(log.Contains(line)) << line;
}

// GoogleTest builds the test names from these strings, so they must be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteConfigFailedFetchTest, ::testing::ValuesIn(kFailed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigServiceTest, SyncOffWarnsLoadsOnceAndNeverFetches) {
  Create(false);
  harness.Step(3);
  EXPECT_EQ(config->FetchCount(), 0);
  EXPECT_EQ(loaded.count, 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "RemoteConfig sync is disabled!"), 1);
}

TEST_F(RemoteConfigServiceTest, AnalyticsUnavailableLoadsWithoutFetching) {
  // Set before Create, so the analytics service meets this status on its first check.
  analytics->SetDependencyStatus(sdk::DependencyStatus::UnavailableUpdating);
  Create();
  harness.Step(3);
  EXPECT_EQ(config->FetchCount(), 0);
  EXPECT_EQ(loaded.count, 1);
  EXPECT_TRUE(service->IsLoaded());
}

TEST_F(RemoteConfigServiceTest, ReloadFetchesAgainWithoutASecondLoadedSignal) {
  config->SetServerValues({{"Show_inter_capping_time", "60"}});
  Create();
  harness.Step(3);
  // Changing the server value between the loads means that 90 can only come from the second fetch.
  config->SetServerValues({{"Show_inter_capping_time", "90"}});
  service->ReloadRemoteConfig();
  harness.Step(2);
  EXPECT_EQ(service->Show_inter_capping_time, 90);
  EXPECT_EQ(loaded.count, 1);
  // Ending the load by hand does not raise the signal again either: it fires once in the life of a
  // service.
  service->EndLoad(true);
  EXPECT_EQ(loaded.count, 1);
}

TEST_F(RemoteConfigServiceTest, AllFieldsStartWithTheSyncSwitch) {
  Create(false);
  std::vector<std::string> names;
  for (const eng::FieldInfo* f : service->GetAllFields()) names.push_back(f->name);
  // The vectors are compared in order, so moving, adding or renaming a field has to be reflected
  // here.
  EXPECT_EQ(names,
            (std::vector<std::string>{"enableRemoteSync", "Show_inter_capping_time",
                                      "Chap_start_show_inter", "Show_AOA", "Show_AOA_time_ingame",
                                      "Chap_start_show_banner", "Show_banner"}));
}

TEST_F(RemoteConfigServiceTest, RemoteValuesKeepTheirCodeDefaults) {
  // No config service is created in this test, yet the getters still answer, with the same numbers
  // the service fields start from.
  const RemoteValues& v = *RemoteValues::Instance();
  EXPECT_TRUE(v.enable_rate_app);
  EXPECT_EQ(v.level_start_show_rate_app, 1);
  EXPECT_TRUE(v.preload_rewarded_ad);
  EXPECT_EQ(v.chapter_start_show_inter(), 3);
  EXPECT_EQ(v.chapter_start_show_banner(), 3);
  EXPECT_TRUE(v.Show_banner());
  EXPECT_EQ(v.show_AOA_time_ingame(), 2);
  // The setting is JSON kept as text, so the test searches for one member, written without spaces.
  EXPECT_NE(v.forceUpdateCfg.find("\"minAndroidVersion\":\"1.0.0\""), std::string::npos);
}

}  // namespace
