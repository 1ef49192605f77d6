/*
 * Builds typed event parameters, names dependency results and gives access to the one installed
 * analytics service through a ServiceSlot that falls back to SandboxAnalytics.
 */
#include "sdk/analytics/Analytics.h"

#include <utility>

#include "sdk/analytics/SandboxAnalytics.h"
#include "sdk/core/ServiceSlot.h"

namespace sdk {

// Only the field that belongs to the kind is filled; the others keep their defaults, so the
// memberwise equality is not upset by leftovers.
AnalyticsParameter AnalyticsParameter::Text(std::string name, std::string value) {
  AnalyticsParameter p;
  p.name = std::move(name);
  p.kind = Kind::Text;
  p.text = std::move(value);
  return p;
}

AnalyticsParameter AnalyticsParameter::Long(std::string name, int64_t value) {
  AnalyticsParameter p;
  p.name = std::move(name);
  p.kind = Kind::Long;
  p.longValue = value;
  return p;
}

AnalyticsParameter AnalyticsParameter::Double(std::string name, double value) {
  AnalyticsParameter p;
  p.name = std::move(name);
  p.kind = Kind::Double;
  p.doubleValue = value;
  return p;
}

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

// Get and Install must name the same template arguments, as another pair would be a separate slot.
IAnalytics& Analytics::Get() { return ServiceSlot<IAnalytics, SandboxAnalytics>::Get(); }

void Analytics::Install(std::unique_ptr<IAnalytics> analytics) {
  ServiceSlot<IAnalytics, SandboxAnalytics>::Install(std::move(analytics));
}

}  // namespace sdk
