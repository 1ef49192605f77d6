#pragma once
// GameExtension's money and name texts: part of the GameExtension namespace, kept in their own
// header so GameExtension.h stays light.

#include <cstdint>
#include <string>
#include <string_view>

namespace ropefall::GameExtension {

// Below 1000 the whole number; then value / 1e3 or / 1e6 rounded to 2 decimals (midpoints to
// even) + "K" or "M"; from 1e9 the whole part of value / 1e9 + "B".
std::string FormatMoneyK(int64_t value);
// The suffix for a number of `digitCountMinusOne` + 1 digits: "", "K", "M", "B", "T"; "" for
// anything else.
std::string SetTail(int digitCountMinusOne);
// Below a million the plain text; up to fifteen digits the leading digits, one more digit after
// a "." and the tail, never rounded up (12,345,678 -> "12.3M"); beyond, the exponent form with
// one decimal (1.23456E+15 -> "1.2E+15").
std::string ConvertCoin(double value);
// "HelloWorld" -> "Hello World"; a run of capitals stays together ("ABCDef" -> "ABC Def").
// Empty for empty or blank text.
std::string UnPascalCase(std::string_view text, char separator = ' ');

}  // namespace ropefall::GameExtension
