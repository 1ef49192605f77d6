/*
 * Loads remote values into this object's own fields and tells listeners when that has ended. Awake
 * either ends loading at once or waits for analytics; a ready signal leads to FetchDataAsync,
 * whose callback runs FetchComplete, which copies the values on success and then calls EndLoad.
 * The names registered in Reflect tie the parts together: CopyValues looks up each remote key
 * among them, and GetAllFields lists them. _loaded is what keeps OnLoaded from being raised again
 * by a later reload.
 */
#include "services/remoteconfig/RemoteConfigService.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/analytics/AnalyticsService.h"

namespace ropefall {

namespace {

constexpr const char* kTag = "RemoteConfig";

// A four-digit year gives 23 characters plus the terminator, which fits the buffer; snprintf would
// cut a longer text instead of writing past the end.
std::string FormatTime(int64_t utcMs) {
  const eng::CivilTime t = eng::ToCivil(eng::IClock::TimePoint(std::chrono::milliseconds(utcMs)));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return text;
}

// The JSON a field reads for a remote value, by the field's kind; false with `error` set when
// the value is not of that kind.
bool RemoteJson(const eng::FieldInfo& field, const sdk::ConfigValue& value, eng::Json& out,
                std::string& error) {
  switch (field.kind) {
    case eng::FieldKind::Text:
      out = value.StringValue();
      return true;
    case eng::FieldKind::Float: {
      double d = 0;
      if (!value.DoubleValue(d, error)) return false;
      out = static_cast<float>(d);
      return true;
    }
    case eng::FieldKind::Int: {
      // Read at full width first and cut afterwards: a remote 4294967300, which is 2^32 + 4,
      // reaches the field as 4.
      int64_t l = 0;
      if (!value.LongValue(l, error)) return false;
      // Truncated to 32 bits, as a narrowing cast does.
      out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(l)));
      return true;
    }
    case eng::FieldKind::Bool: {
      bool b = false;
      if (!value.BooleanValue(b, error)) return false;
      out = b;
      return true;
    }
    case eng::FieldKind::Record: {
      // With exceptions turned off, malformed text yields a discarded value instead of a throw.
      // Valid JSON that is no object, such as [1, 2], is turned down by the same test.
      out = eng::Json::parse(value.StringValue(), nullptr, false);
      if (out.is_discarded() || !out.is_object()) {
        error = "'" + value.StringValue() + "' is not a JSON object";
        return false;
      }
      return true;
    }
    default:
      // Leaves error untouched. CopyValues filters with Copyable first, so a kind added there also
      // needs a case in this switch.
      return false;
  }
}

// The kinds RemoteJson can convert. Both CopyValues and GetAllFields ask here, which keeps the
// listed fields the same as the ones a remote value can set.
bool Copyable(eng::FieldKind kind) {
  return kind == eng::FieldKind::Text || kind == eng::FieldKind::Float ||
         kind == eng::FieldKind::Int || kind == eng::FieldKind::Bool ||
         kind == eng::FieldKind::Record;
}

}  // namespace

// OnLoaded and _loaded are left out of the list on purpose and start fresh. A new configuration
// field has to be added here as well as in Reflect, or a clone would silently fall back to its
// code default.
RemoteConfigService::RemoteConfigService(const RemoteConfigService& other)
    : SceneObjectSingleton(other),
      enableRemoteSync(other.enableRemoteSync),
      Show_inter_capping_time(other.Show_inter_capping_time),
      Chap_start_show_inter(other.Chap_start_show_inter),
      Show_AOA(other.Show_AOA),
      Show_AOA_time_ingame(other.Show_AOA_time_ingame),
      Chap_start_show_banner(other.Chap_start_show_banner),
      Show_banner(other.Show_banner) {}

void RemoteConfigService::Awake() {
  _loaded = false;
  if (!enableRemoteSync) {
    OnLoaded.Dispatch();
    _loaded = true;
    eng::Log::Warning(kTag, "RemoteConfig sync is disabled!");
    return;
  }
  if (AnalyticsService* analytics = AnalyticsService::Instance())
    analytics->onInitialized.AddListener(this, &RemoteConfigService::OnAnalyticsInitialized);
}

// When analytics is not ready, no fetch is made, but loading still ends, so code waiting for
// OnLoaded goes on with the values the fields already hold.
void RemoteConfigService::OnAnalyticsInitialized(bool ready) {
  if (!ready) {
    EndLoad(false);
    return;
  }
  FetchDataAsync();
}

// The callback holds an eng::Ref, not a bare this, and does nothing when Get() returns null. The
// outcome is passed on as an int, which keeps the sdk's type out of the header.
void RemoteConfigService::FetchDataAsync() {
  eng::Ref<RemoteConfigService> self(this);
  sdk::RemoteConfig::Get().FetchAsync(0, [self](sdk::FetchOutcome outcome) {
    if (RemoteConfigService* service = self.Get())
      service->FetchComplete(static_cast<int>(outcome));
  });
}

void RemoteConfigService::ReloadRemoteConfig() { FetchDataAsync(); }

// The outcome handed in is only logged; what decides about copying is lastFetchStatus, asked from
// the sdk afterwards. Values are copied for Success alone, while EndLoad runs for each status,
// Pending and Failure included.
void RemoteConfigService::FetchComplete(int outcomeValue) {
  switch (static_cast<sdk::FetchOutcome>(outcomeValue)) {
    case sdk::FetchOutcome::Canceled:
      eng::Log::Info(kTag, "Fetch canceled.");
      break;
    case sdk::FetchOutcome::Faulted:
      eng::Log::Info(kTag, "Fetch encountered an error.");
      break;
    case sdk::FetchOutcome::Completed:
      eng::Log::Info(kTag, "Fetch completed successfully!");
      break;
  }
  sdk::IRemoteConfig& config = sdk::RemoteConfig::Get();
  const sdk::ConfigInfo info = config.Info();
  switch (info.lastFetchStatus) {
    case sdk::LastFetchStatus::Pending:
      eng::Log::Info(kTag, "Latest Fetch call still pending.");
      break;
    case sdk::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
        eng::Log::Info(kTag, "Fetch throttled until " + FormatTime(info.throttledEndTimeMs));
      else
        eng::Log::Info(kTag, "Fetch failed for unknown reason");
      break;
    case sdk::LastFetchStatus::Success:
      // Not awaited: the values copied are those active now.
      config.ActivateAsync();
      CopyValues();
      eng::Log::Info(kTag, "Remote data loaded and ready (last fetch time " +
                               FormatTime(info.fetchTimeMs) + ").");
      break;
  }
  EndLoad(true);
}

// _loaded is set before the dispatch, so a listener that asks IsLoaded() gets true, and one that
// calls EndLoad again does not raise the signal a second time. The argument is not read: true and
// false act alike.
void RemoteConfigService::EndLoad(bool /*isNew*/) {
  if (!_loaded) {
    _loaded = true;
    OnLoaded.Dispatch();
  }
  _loaded = true;
}

void RemoteConfigService::CopyValues() {
  const eng::TypeInfo* type = eng::TypeOf<RemoteConfigService>();
  sdk::IRemoteConfig& config = sdk::RemoteConfig::Get();
  for (const std::string& key : config.Keys()) {
    // A key with no field of that name, or one whose kind cannot be converted, is skipped without
    // a log line, so the remote side may hold keys this class does not know.
    const eng::FieldInfo* field = type ? type->FindField(key) : nullptr;
    if (!field || !Copyable(field->kind)) continue;
    eng::Json json;
    std::string error;
    if (!RemoteJson(*field, config.GetValue(key), json, error)) {
      eng::Log::Error(kTag, key + ": " + error);
      // One bad value costs only its own field, which keeps what it had; the remaining keys are
      // still copied.
      continue;
    }
    std::vector<std::string> problems;
    eng::JsonReader reader("", &problems);
    field->access->Read(this, reader.Root(json, key), eng::ReadContext(eng::ReadMode::Record));
    for (const std::string& p : problems) eng::Log::Error(kTag, p);
  }
}

std::vector<const eng::FieldInfo*> RemoteConfigService::GetAllFields() const {
  std::vector<const eng::FieldInfo*> fields;
  const eng::TypeInfo* type = eng::TypeOf<RemoteConfigService>();
  if (!type) return fields;
  for (const eng::FieldInfo& field : type->Fields()) {
    if (!Copyable(field.kind)) continue;
    // Putting this one at the front moves the others back by one and leaves their order as it was.
    if (field.name == "enableRemoteSync")
      fields.insert(fields.begin(), &field);
    else
      fields.push_back(&field);
  }
  return fields;
}

// The strings are the keys looked up by CopyValues, matched by exact name. Renaming one cuts the
// field off from its remote value, and a field missing here is never set remotely.
void RemoteConfigService::Reflect(eng::TypeBuilder<RemoteConfigService>& t) {
  t.Field("enableRemoteSync", &RemoteConfigService::enableRemoteSync);
  t.Field("Show_inter_capping_time", &RemoteConfigService::Show_inter_capping_time);
  t.Field("Chap_start_show_inter", &RemoteConfigService::Chap_start_show_inter);
  t.Field("Show_AOA", &RemoteConfigService::Show_AOA);
  t.Field("Show_AOA_time_ingame", &RemoteConfigService::Show_AOA_time_ingame);
  t.Field("Chap_start_show_banner", &RemoteConfigService::Chap_start_show_banner);
  t.Field("Show_banner", &RemoteConfigService::Show_banner);
}

ENG_REGISTER_TYPE(RemoteConfigService);

}  // namespace ropefall
