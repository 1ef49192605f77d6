/*
 * Checks how the ad sandbox's settings are read, first from JSON text and then from files. Parse
 * either returns the networks by name or returns nothing and fills the error list with messages
 * that give the path of the faulty field. Load starts from the authored file and lets a file in
 * the user data folder take its place, falling back to the authored one when the user's is broken.
 */
#include "sdk/ads/AdSandboxSettings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/core/SandboxFolders.h"
#include "tests/support/Harness.h"
#include "tests/support/RowNames.h"
#include "tests/support/TempDir.h"

namespace {

using sdk::AdFormat;
using sdk::AdSandboxSettings;

// failureRate and showFailureRate differ, so reading one into the other would show. The fractions
// are powers of two, which floating point holds exactly.
TEST(AdSandboxSettingsTest, ReadsEveryMember) {
  std::vector<std::string> errors;
  auto networks = AdSandboxSettings::Parse(R"({"networks": {"N": {
      "formats": ["Rewarded", "AppOpen"], "loadSeconds": 2, "fillRate": 0.5, "failureRate": 0.25,
      "showFailureRate": 0.125, "adSeconds": {"Rewarded": 30}, "revenueUsd": 0.5}}})",
                                           "ads.json", &errors);
  ASSERT_TRUE(networks) << errors.front();
  const sdk::AdNetworkSettings& n = networks->at("N");
  // The formats keep the order in which the file lists them.
  EXPECT_EQ(n.formats, (std::vector<AdFormat>{AdFormat::Rewarded, AdFormat::AppOpen}));
  EXPECT_FALSE(n.Serves(AdFormat::Banner));
  EXPECT_FLOAT_EQ(n.loadSeconds, 2);
  EXPECT_FLOAT_EQ(n.fillRate, 0.5f);
  EXPECT_FLOAT_EQ(n.failureRate, 0.25f);
  EXPECT_FLOAT_EQ(n.showFailureRate, 0.125f);
  EXPECT_FLOAT_EQ(n.AdSeconds(AdFormat::Rewarded), 30);
  EXPECT_FLOAT_EQ(n.AdSeconds(AdFormat::Interstitial), 5) << "left out: the default";
  EXPECT_DOUBLE_EQ(n.revenueUsd, 0.5);
}

// A faulty settings text and the whole first error it must give, not just a part of it.
struct BrokenCase {
  const char* name;
  const char* text;
  const char* error;
};

// Paths run from the top of the file, with list places counted from 0, so the second "Rewarded" is
// formats[1]. Several rows carry an empty formats list: it is accepted, which lets the reading get
// as far as the field under test. The text after "not valid JSON" in the first row is the JSON
// parser's own, so it can change with that library.
const BrokenCase kBroken[] = {
    {"NotJson", "{",
     "ads.json: not valid JSON: parse error at line 1, column 2: syntax error while parsing "
     "object key - unexpected end of input; expected string literal"},
    {"NotAnObject", "[]", "ads.json: must be an object, got a list of 0"},
    {"NoNetworks", "{}", "ads.json: networks: missing"},
    {"UnknownTopField", R"({"networks": {}, "x": 1})", "ads.json: x: unknown field"},
    {"NoFormats", R"({"networks": {"N": {}}})", "ads.json: networks.N.formats: missing"},
    {"UnknownFormat", R"({"networks": {"N": {"formats": ["Video"]}}})",
     "ads.json: networks.N.formats[0]: must be one of Banner, MRec, Interstitial, Rewarded, "
     "AppOpen, got \"Video\""},
    {"FormatTwice", R"({"networks": {"N": {"formats": ["Rewarded", "Rewarded"]}}})",
     "ads.json: networks.N.formats[1]: Rewarded is listed twice"},
    {"RateAboveOne", R"({"networks": {"N": {"formats": [], "fillRate": 1.5}}})",
     "ads.json: networks.N.fillRate: must be from 0 to 1, got 1.5"},
    {"NegativeLoad", R"({"networks": {"N": {"formats": [], "loadSeconds": -1}}})",
     "ads.json: networks.N.loadSeconds: must be from 0 to 600, got -1"},
    {"RateNotNumber", R"({"networks": {"N": {"formats": [], "failureRate": "high"}}})",
     "ads.json: networks.N.failureRate: must be a number, got \"high\""},
    {"BannerSeconds", R"({"networks": {"N": {"formats": [], "adSeconds": {"Banner": 3}}}})",
     "ads.json: networks.N.adSeconds.Banner: must be Interstitial, Rewarded or AppOpen"},
    {"UnknownNetworkField", R"({"networks": {"N": {"formats": [], "speed": 1}}})",
     "ads.json: networks.N.speed: unknown field"},
};

class AdSandboxSettingsBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(AdSandboxSettingsBrokenTest, GivesNothingAndSaysWhere) {
  std::vector<std::string> errors;
  EXPECT_FALSE(AdSandboxSettings::Parse(GetParam().text, "ads.json", &errors));
  // Stops here when the list is empty, because front() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdSandboxSettingsBrokenTest, ::testing::ValuesIn(kBroken),
                         test::RowName());

TEST(AdSandboxSettingsTest, UserFileReplacesTheAuthoredOneUnlessBroken) {
  test::Harness harness;
  test::TempDir dir;
  // Points the user data folder at an empty temporary one, so no settings file on the machine can
  // affect the result. It must come before the first Load.
  sdk::SandboxFolders::SetUserDataFolder(dir.Path());
  // The authored file names both networks.
  EXPECT_EQ(AdSandboxSettings::Load().size(), 2u);

  // The user's file replaces the authored networks as a whole. A merge would leave three, not one.
  dir.Write(AdSandboxSettings::kUserFile, R"({"networks": {"Only": {"formats": ["Rewarded"]}}})");
  auto replaced = AdSandboxSettings::Load();
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_TRUE(replaced.count("Only"));

  // Valid JSON of the wrong shape: the user's file is dropped, both authored networks return, and
  // the error is logged once.
  dir.Write(AdSandboxSettings::kUserFile, R"({"networks": 3})");
  // Created just before the Load it watches, so messages from the earlier loads are not counted.
  test::LogCapture log;
  EXPECT_EQ(AdSandboxSettings::Load().size(), 2u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "networks: must be an object"), 1);
}

}  // namespace
