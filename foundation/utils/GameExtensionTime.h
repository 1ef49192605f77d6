#pragma once
// GameExtension's true Unix time, part of the GameExtension namespace. Not the game's stamp:
// GameUtils::DateTimeToTimeStamp counts the wall clock as written, while TotalSeconds first
// converts to UTC. Only local notifications use this one.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/utils/DateTime.h"

namespace ropefall::GameExtension {

// Seconds from 1970-01-01 00:00 UTC to `date` converted to UTC (a UTC date is not shifted),
// the fraction cut toward zero.
int64_t TotalSeconds(const DateTime& date);
// 1970-01-01 00:00 (UTC) plus `seconds`.
DateTime ConvertSecondToDateTime(int64_t seconds);
// That date written with a date pattern (DateTime::ToString) in the device's culture.
std::string ConvertSecondToTime(int64_t seconds, std::string_view format);

}  // namespace ropefall::GameExtension
