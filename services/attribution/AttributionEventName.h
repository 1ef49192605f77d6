/*
 * Gives the names of the ad, level and purchase events as compile-time C strings, which callers
 * pass to AttributionService::LogEvents as its first argument.
 */
#pragma once
// The attribution events the game sends. Several names end in blanks: they belong to the names.

namespace ropefall {

// LogEvents hands a name on unchanged, so trimming a blank here would send a different event.
struct AttributionEventName {
  static constexpr const char* AF_INTERS_LOGICGAME = "af_inters_logicgame";
  static constexpr const char* AF_INTERS_SUCCESS_LOADED = "af_inters_successfullyloaded";
  static constexpr const char* AF_INTERS_DISPLAYED = "af_inters_displayed ";
  static constexpr const char* AF_REWARDED_LOGICGAME = "af_rewarded_logicgame ";
  static constexpr const char* AF_REWARDED_SUCCESS_LOADED = "af_rewarded_successfullyloaded ";
  static constexpr const char* AF_REWARDED_DISPLAYED = "af_rewarded_displayed ";
  static constexpr const char* AF_APPOPEN_DISPLAYED = "af_appopen_displayed ";
  static constexpr const char* AF_BANNER_DISPLAYED = "af_banner_displayed ";
  static constexpr const char* AF_MREC_DISPLAYED = "af_mrec_displayed ";
  // This name ends in two blanks, not one.
  static constexpr const char* AF_LEVEL_ACHIEVED = "af_level_achieved  ";
  static constexpr const char* AF_PURCHASE = "af_purchase";
};

}  // namespace ropefall
