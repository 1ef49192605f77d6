/*
 * Thin wrappers over GameUtils and DateTime that differ from the game's stamp only by converting
 * to UTC before counting; the reverse yields a UTC date.
 */
#include "foundation/utils/GameExtensionTime.h"

#include "foundation/utils/GameUtils.h"

namespace ropefall::GameExtension {

// A local or unspecified date is shifted first; a UTC one is counted as it stands.
int64_t TotalSeconds(const DateTime& date) {
  return GameUtils::DateTimeToTimeStamp(date.ToUniversalTime());
}

DateTime ConvertSecondToDateTime(int64_t seconds) {
  return GameUtils::UnixTimeStampToDateTime(seconds);
}

std::string ConvertSecondToTime(int64_t seconds, std::string_view format) {
  return ConvertSecondToDateTime(seconds).ToString(format);
}

}  // namespace ropefall::GameExtension
