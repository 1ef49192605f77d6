#include "sdk/ads/AdSandboxSettings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/core/SandboxFolders.h"

namespace sdk {

namespace {

using Json = nlohmann::ordered_json;

constexpr float kMaxSeconds = 600;

class Problems {
 public:
  Problems(const std::string& file, std::vector<std::string>* errors)
      : _file(file), _errors(errors) {}
  void Add(const std::string& path, const std::string& what) {
    ++_count;
    if (_errors) _errors->push_back(_file + ": " + (path.empty() ? "" : path + ": ") + what);
  }
  int Count() const { return _count; }

 private:
  const std::string& _file;
  std::vector<std::string>* _errors;
  int _count = 0;
};

void ReadNumber(const Json& object, const char* name, const std::string& path, float lo, float hi,
                float& out, Problems& problems) {
  auto it = object.find(name);
  if (it == object.end()) return;
  const std::string field = path + "." + name;
  if (!it->is_number()) {
    problems.Add(field, "must be a number");
    return;
  }
  const double v = it->get<double>();
  if (!(v >= lo && v <= hi)) {
    std::ostringstream range;
    range << "must be from " << lo << " to " << hi << ", got " << it->dump();
    problems.Add(field, range.str());
    return;
  }
  out = static_cast<float>(v);
}

void ReadNetwork(const Json& j, const std::string& path, AdNetworkSettings& s, Problems& problems) {
  if (!j.is_object()) {
    problems.Add(path, "must be an object");
    return;
  }
  static const char* kKnown[] = {"formats",         "loadSeconds", "fillRate",  "failureRate",
                                 "showFailureRate", "adSeconds",   "revenueUsd"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(std::begin(kKnown), std::end(kKnown), it.key()) == std::end(kKnown))
      problems.Add(path + "." + it.key(), "unknown field");

  auto formats = j.find("formats");
  if (formats == j.end()) {
    problems.Add(path + ".formats", "missing");
  } else if (!formats->is_array()) {
    problems.Add(path + ".formats", "must be a list of formats");
  } else {
    s.formats.clear();
    for (size_t i = 0; i < formats->size(); ++i) {
      const std::string at = path + ".formats[" + std::to_string(i) + "]";
      const Json& f = (*formats)[i];
      std::optional<AdFormat> format =
          f.is_string() ? AdFormatFromName(f.get<std::string>()) : std::nullopt;
      if (!format) {
        problems.Add(at, "must be one of Banner, MRec, Interstitial, Rewarded, AppOpen");
      } else if (s.Serves(*format)) {
        problems.Add(at, std::string(AdFormatName(*format)) + " is listed twice");
      } else {
        s.formats.push_back(*format);
      }
    }
  }
  ReadNumber(j, "loadSeconds", path, 0, kMaxSeconds, s.loadSeconds, problems);
  ReadNumber(j, "fillRate", path, 0, 1, s.fillRate, problems);
  ReadNumber(j, "failureRate", path, 0, 1, s.failureRate, problems);
  ReadNumber(j, "showFailureRate", path, 0, 1, s.showFailureRate, problems);
  float revenue = static_cast<float>(s.revenueUsd);
  ReadNumber(j, "revenueUsd", path, 0, 100, revenue, problems);
  s.revenueUsd = revenue;

  auto seconds = j.find("adSeconds");
  if (seconds == j.end()) return;
  const std::string at = path + ".adSeconds";
  if (!seconds->is_object()) {
    problems.Add(at, "must be an object of formats to seconds");
    return;
  }
  for (auto it = seconds->begin(); it != seconds->end(); ++it) {
    std::optional<AdFormat> format = AdFormatFromName(it.key());
    if (!format || !IsFullScreen(*format)) {
      problems.Add(at + "." + it.key(), "must be Interstitial, Rewarded or AppOpen");
      continue;
    }
    ReadNumber(*seconds, it.key().c_str(), at, 0, kMaxSeconds,
               s.adSeconds[static_cast<int>(*format)], problems);
  }
}

std::optional<AdSandboxSettings::Networks> ReadFile(const std::filesystem::path& path,
                                                    const std::string& label) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    eng::Log::Error("Ads", label + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  std::optional<AdSandboxSettings::Networks> networks =
      AdSandboxSettings::Parse(text.str(), label, &errors);
  for (const std::string& e : errors) eng::Log::Error("Ads", e);
  return networks;
}

}  // namespace

bool AdNetworkSettings::Serves(AdFormat format) const {
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

std::optional<AdSandboxSettings::Networks> AdSandboxSettings::Parse(
    std::string_view text, const std::string& file, std::vector<std::string>* errors) {
  Problems problems(file, errors);
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    problems.Add("", "not valid JSON");
    return std::nullopt;
  }
  if (!doc.is_object()) {
    problems.Add("", "must be an object");
    return std::nullopt;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "networks") continue;
    if (it.key() == "comment" && it->is_string()) continue;
    problems.Add(it.key(), it.key() == "comment" ? "must be a text" : "unknown field");
  }
  Networks networks;
  auto list = doc.find("networks");
  if (list == doc.end()) {
    problems.Add("networks", "missing");
  } else if (!list->is_object()) {
    problems.Add("networks", "must be an object of network names to settings");
  } else {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (it.key().empty()) {
        problems.Add("networks", "a network name is empty");
        continue;
      }
      ReadNetwork(it.value(), "networks." + it.key(), networks[it.key()], problems);
    }
  }
  if (problems.Count() > 0) return std::nullopt;
  return networks;
}

AdSandboxSettings::Networks AdSandboxSettings::Load() {
  std::error_code ec;
  const std::filesystem::path& user = SandboxFolders::UserDataFolder();
  if (!user.empty() && std::filesystem::exists(user / kUserFile, ec)) {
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
