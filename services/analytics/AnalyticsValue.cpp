/*
 * Builds parameter values from C strings and floating-point numbers; a null pointer gives a null
 * value, while "" gives a real, empty text.
 */
#include "services/analytics/AnalyticsValue.h"

#include "foundation/format/FormatUtils.h"

namespace ropefall {

AnalyticsValue::AnalyticsValue(const char* text) : _null(text == nullptr) {
  if (text) _text = text;
}

AnalyticsValue::AnalyticsValue(float value)
    : _null(false), _text(FormatUtils::DefaultFloat(value)) {}

AnalyticsValue::AnalyticsValue(double value)
    : _null(false), _text(FormatUtils::DefaultDouble(value)) {}

}  // namespace ropefall
