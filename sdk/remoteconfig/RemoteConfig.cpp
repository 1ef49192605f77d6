/*
 * Converts configuration texts to numbers and booleans, and passes the service's Get and Install
 * on to a ServiceSlot. The conversions are strict: the whole text must match.
 */
#include "sdk/remoteconfig/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "sdk/core/ServiceSlot.h"
#include "sdk/remoteconfig/SandboxRemoteConfig.h"

namespace sdk {

namespace {

std::string Lower(const std::string& text) {
  std::string lower = text;
  // Going through unsigned char matters: std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

template <class N>
bool ParseWhole(const std::string& text, N& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Rejects leftovers: "60" passes, but "60s" stops at the "s" and " 60" fails at the space, which
  // from_chars does not skip.
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

bool ConfigValue::DoubleValue(double& out, std::string& error) const {
  // Parsed into a local because "60s" would already have written 60 before being refused.
  double value = 0;
  if (!ParseWhole(_text, value)) {
    error = "'" + _text + "' is not a number";
    return false;
  }
  out = value;
  return true;
}

bool ConfigValue::LongValue(int64_t& out, std::string& error) const {
  int64_t value = 0;
  // "1.5" stops at the point and is refused, as is a number beyond 64 bits.
  if (!ParseWhole(_text, value)) {
    error = "'" + _text + "' is not a whole number of 64 bits";
    return false;
  }
  out = value;
  return true;
}

bool ConfigValue::BooleanValue(bool& out, std::string& error) const {
  const std::string lower = Lower(_text);
  if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") {
    out = true;
    return true;
  }
  if (lower == "false" || lower == "0" || lower == "no" || lower == "off" || lower.empty()) {
    out = false;
    return true;
  }
  error = "'" + _text + "' is not a boolean";
  return false;
}

IRemoteConfig& RemoteConfig::Get() {
  return ServiceSlot<IRemoteConfig, SandboxRemoteConfig>::Get();
}

void RemoteConfig::Install(std::unique_ptr<IRemoteConfig> remoteConfig) {
  // Must name the same two types as Get, since each ServiceSlot instantiation has its own slot.
  ServiceSlot<IRemoteConfig, SandboxRemoteConfig>::Install(std::move(remoteConfig));
}

}  // namespace sdk
