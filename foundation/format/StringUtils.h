#pragma once
// Texts built from numbers and seconds for counters, prices and timers, the rich-text wrappers
// of the text renderer (colour, bold, line breaks), and the name and password rules.
// Numbers go through FormatUtils; times count whole seconds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace ropefall {

class Decimal;

class StringUtils {
 public:
  // From 1e9 value / 1e9 rounded to `digit` decimals (midpoints to even) + "B"; from 1e6 "M";
  // from 1e3 "K"; below, the rounded value alone. General notation, so no trailing zeros:
  // 1250 with 1 decimal is "1.2K", 1350 is "1.4K". `digit` is held to 0..15.
  static std::string FormatMoneyK(double value, int digit);
  // The same on a decimal made from its source (NumberFormatter passes a float's).
  static std::string FormatMoneyK(const Decimal& value, int digit);
  // Below `max`: grouped with "." ("1.234"); from `max` on: FormatMoneyK(v, 2).
  static std::string FormatMoney(int64_t v, int64_t max);
  // Every run of ASCII digits becomes ToColor(FormatMoney(run, 10000), colour); a run too long
  // for a 64-bit number is coloured as it stands.
  static std::string CutNumberFromString(std::string_view text, std::string_view colour);

  // "hh:mm:ss" with hours not capped at 24 ("100:00:00"). Negative seconds show as zero.
  static std::string ConvertSecondsToTimeFormat(int64_t seconds);
  // "00:ss" below a minute, else "mm:ss" (minutes not capped). Negative seconds show as zero.
  static std::string FormatMinute(int seconds);
  // "{n} giây trước" below a minute (negatives included), then minutes, hours, days ago.
  static std::string FormatTimeOffline(int64_t seconds);

  static std::string ToColor(std::string_view text, std::string_view colour);
  // "#RRGGBBAA", each channel held to [0, 1], times 255, cut to a whole number.
  static std::string ToColor(std::string_view text, const eng::Color& colour);
  static std::string ToBold(std::string_view text);
  // Joins the words of `text` (split at every space) into lines of at most `maxLengthInLine`
  // characters with "<br>"; a longer word is never cut.
  static std::string ProcessStringLine(std::string_view text, int maxLengthInLine);
  // For "sender:message": `sender` is the number before the first ":", the result the text with
  // every sender + ":" removed. Null (and `sender` untouched) when that is not a number.
  static std::optional<std::string> ProcessMessage(std::string_view text, int& sender);

  // Each gives the empty text when valid, else the message of the first rule broken. Lengths
  // count characters, not bytes.
  static std::string ValidateUserName(std::string_view userName);
  static std::string ValidatePassword(std::string_view password);
  static std::string CheckAvailableUserName(std::string_view userName);
  // Lower-case words a name may not contain.
  static const std::vector<std::string>& ReservedUserNameWords();
};

}  // namespace ropefall
