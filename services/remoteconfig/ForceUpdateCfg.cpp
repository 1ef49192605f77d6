/*
 * Picks the version and download fields for the running platform and decides whether one dotted
 * version is older than another. Both instance checks choose a remote version and pass it to
 * NeedUpdateWithVersion, which splits the two texts at the dots, turns their leading components
 * into one number each and compares the numbers. No state changes on the way.
 */
#include "services/remoteconfig/ForceUpdateCfg.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "foundation/utils/QelUtils.h"

namespace ropefall {

namespace {

// Neighbouring dots and a dot at either end give empty parts: "1..2" becomes "1", "" and "2". An
// empty text gives one empty part, so the result is never empty.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

// The weighted total of the first `count` components: the last counts 1, the one before 100...
bool Total(const std::vector<std::string>& parts, size_t count, long double& total) {
  total = 0;
  for (size_t i = 0; i < count; ++i) {
    int64_t value = 0;
    const std::string& p = parts[i];
    auto [ptr, ec] = std::from_chars(p.data(), p.data() + p.size(), value);
    // from_chars stops at the first character that is not a digit, so "12x" parses as 12 with ptr
    // short of the end; the ptr test turns that down.
    if (ec != std::errc() || ptr != p.data() + p.size() || p.empty()) return false;
    // For 1.2.3 the total goes 1, 102, 10203. Order by total matches order by component while the
    // components after the first stay within 0 to 99.
    total = total * 100 + static_cast<long double>(value);
  }
  return true;
}

}  // namespace

const std::string& ForceUpdateCfg::MinVersion() const {
  return QelUtils::IsAndroid() ? minAndroidVersion : minIOSVersion;
}
const std::string& ForceUpdateCfg::TargetVersion() const {
  return QelUtils::IsAndroid() ? targetAndroidVersion : targetIOSVersion;
}
const std::string& ForceUpdateCfg::DownloadUrl() const {
  return QelUtils::IsAndroid() ? androidDownloadUrl : iOSDownloadUrl;
}

bool ForceUpdateCfg::NeedUpdateWithVersion(const std::string& remoteVersion,
                                           const std::string& localVersion) {
  const std::vector<std::string> remote = Split(remoteVersion);
  const std::vector<std::string> local = Split(localVersion);
  const size_t count = remote.size() < local.size() ? remote.size() : local.size();
  long double remoteTotal = 0;
  long double localTotal = 0;
  // Components beyond the shorter length are not parsed, so "1.2.beta" against "1.2" compares 102
  // with 102 and logs nothing.
  if (!Total(remote, count, remoteTotal) || !Total(local, count, localTotal)) {
    eng::Log::Error("ForceUpdate", "cannot compare the versions '" + remoteVersion + "' and '" +
                                       localVersion + "'");
    return false;
  }
  // Equal totals need no update.
  return localTotal < remoteTotal;
}

bool ForceUpdateCfg::NeedUpdateWithMinVersion(const std::string& localVersion) const {
  return NeedUpdateWithVersion(MinVersion(), localVersion);
}

bool ForceUpdateCfg::NeedUpdateWithTargetVersion(const std::string& localVersion) const {
  return NeedUpdateWithVersion(TargetVersion(), localVersion);
}

void ForceUpdateCfg::Reflect(eng::TypeBuilder<ForceUpdateCfg>& t) {
  t.Field("minAndroidVersion", &ForceUpdateCfg::minAndroidVersion);
  t.Field("targetAndroidVersion", &ForceUpdateCfg::targetAndroidVersion);
  t.Field("androidDownloadUrl", &ForceUpdateCfg::androidDownloadUrl);
  t.Field("minIOSVersion", &ForceUpdateCfg::minIOSVersion);
  t.Field("targetIOSVersion", &ForceUpdateCfg::targetIOSVersion);
  t.Field("iOSDownloadUrl", &ForceUpdateCfg::iOSDownloadUrl);
}

}  // namespace ropefall
