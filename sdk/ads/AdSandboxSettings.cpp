/*
 * Reads the sandbox networks from JSON and accepts a file whole or not at all. Parse and LoadFile
 * differ only in where the text comes from; both pass the document to Read, which has ReadNetwork
 * fill one entry per name. Reading goes on after most problems, so one pass can report several,
 * and the reader's Ok() decides at the end whether the result counts. Load chooses between the
 * user's file and the authored one.
 */
#include "sdk/ads/AdSandboxSettings.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/core/Log.h"
#include "sdk/core/SandboxFolders.h"

namespace sdk {

namespace {

// Upper bound for loadSeconds and for each entry of adSeconds.
constexpr float kMaxSeconds = 600;

// Writes over the defaults already in s. After a problem s may be half filled, which does no harm
// because Read then drops the whole map.
void ReadNetwork(const eng::JsonCursor& j, AdNetworkSettings& s) {
  if (!j.ExpectObject()) return;
  j.OnlyFields({"formats", "loadSeconds", "fillRate", "failureRate", "showFailureRate", "adSeconds",
                "revenueUsd"});
  const eng::JsonCursor formats = j["formats"];
  // Required because the default is the full list: a forgotten member would otherwise quietly
  // serve every format.
  if (!formats.Exists()) {
    formats.Fail("missing");
  } else if (formats.ExpectList()) {
    // The defaults hold all five formats, so without this clear each one named in the file would
    // be reported as listed twice.
    s.formats.clear();
    for (const eng::JsonCursor& f : formats.Elements()) {
      std::optional<AdFormat> format;
      // The type is tested first because get<std::string>() throws on a value that is not a
      // string. A wrong type and an unknown name both leave format empty and share one message.
      if (f.IsString()) format = AdFormatFromName(f.Value().get<std::string>());
      if (!format)
        f.MustBe("one of Banner, MRec, Interstitial, Rewarded, AppOpen");
      else if (s.Serves(*format))
        f.Fail(std::string(AdFormatName(*format)) + " is listed twice");
      else
        s.formats.push_back(*format);
    }
  }
  j["loadSeconds"].Read(s.loadSeconds, 0, kMaxSeconds);
  j["fillRate"].Read(s.fillRate, 0, 1);
  j["failureRate"].Read(s.failureRate, 0, 1);
  j["showFailureRate"].Read(s.showFailureRate, 0, 1);
  j["revenueUsd"].Read(s.revenueUsd, 0, 100);

  // Kept last, since a missing adSeconds leaves the function here and would skip any field read
  // after it.
  const eng::JsonCursor seconds = j["adSeconds"];
  if (!seconds.Exists() || !seconds.ExpectObject()) return;
  for (const auto& [name, value] : seconds.Members()) {
    std::optional<AdFormat> format = AdFormatFromName(name);
    if (!format || !IsFullScreen(*format)) {
      value.Fail("must be Interstitial, Rewarded or AppOpen");
      continue;
    }
    // Only the formats named are overwritten; the others keep their default duration.
    value.Read(s.adSeconds[static_cast<int>(*format)], 0, kMaxSeconds);
  }
}

std::optional<AdSandboxSettings::Networks> Read(eng::JsonReader& reader,
                                                const std::optional<eng::Json>& doc) {
  if (!doc) return std::nullopt;
  const eng::JsonCursor root = reader.Root(*doc);
  if (!root.ExpectObject()) return std::nullopt;
  root.OnlyFields({"networks"});
  const eng::JsonCursor list = root["networks"];
  AdSandboxSettings::Networks networks;
  if (!list.Exists()) {
    list.Fail("missing");
  } else if (list.ExpectObject()) {
    for (const auto& [name, settings] : list.Members()) {
      if (name.empty()) {
        list.Fail("a network name is empty");
        continue;
      }
      // operator[] creates the entry with default settings, which ReadNetwork then overwrites
      // field by field.
      ReadNetwork(settings, networks[std::string(name)]);
    }
  }
  // Checked after all networks, so a problem in one of them rejects the others too.
  if (!reader.Ok()) return std::nullopt;
  return networks;
}

// A good file's networks; the problems of a broken one are logged.
std::optional<AdSandboxSettings::Networks> ReadFile(const std::filesystem::path& path,
                                                    const std::string& label) {
  std::vector<std::string> errors;
  std::optional<AdSandboxSettings::Networks> networks =
      AdSandboxSettings::LoadFile(path.string(), label, &errors);
  for (const std::string& e : errors) eng::Log::Error("Ads", e);
  return networks;
}

}  // namespace

bool AdNetworkSettings::Serves(AdFormat format) const {
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

std::optional<AdSandboxSettings::Networks> AdSandboxSettings::Parse(
    std::string_view text, const std::string& file, std::vector<std::string>* errors) {
  eng::JsonReader reader(file, errors);
  return Read(reader, reader.Parse(text));
}

std::optional<AdSandboxSettings::Networks> AdSandboxSettings::LoadFile(
    const std::string& path, const std::string& label, std::vector<std::string>* errors) {
  eng::JsonReader reader(label, errors);
  return Read(reader, reader.ParseFile(path));
}

// Tries the user's file, then the authored one, and ends with an empty map. AdNetworks::Get finds
// no entry in an empty map and gives each network the default settings.
AdSandboxSettings::Networks AdSandboxSettings::Load() {
  std::error_code ec;
  const std::filesystem::path& user = SandboxFolders::UserDataFolder();
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // absent.
  if (!user.empty() && std::filesystem::exists(user / kUserFile, ec)) {
    // A broken user file does not end the search: its problems are logged and the authored file
    // gets its turn.
    if (auto networks = ReadFile(user / kUserFile, (user / kUserFile).string())) return *networks;
    eng::Log::Warning("Ads", std::string("the authored ") + kContentFile + " is used instead");
  }
  const std::filesystem::path content = SandboxFolders::ContentFolder();
  if (!content.empty() && std::filesystem::exists(content / kContentFile, ec)) {
    if (auto networks = ReadFile(content / kContentFile, kContentFile)) return *networks;
  }
  return {};
}

}  // namespace sdk
