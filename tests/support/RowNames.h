#pragma once
// Names for the rows of parameterised tables, so that a failure, a filter and `ctest -N` name the
// row itself rather than its index or its bytes.
//
//   INSTANTIATE_TEST_SUITE_P(Cases, ClampTest, ::testing::ValuesIn(kCases), test::RowName());
//
// gtest accepts letters, digits and '_' in a name and stops at a name used twice.

#include <charconv>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace test {

// For tables whose rows carry a `name`.
struct RowName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return std::string(info.param.name);
  }
};

// `text` made into a name: letters and digits stay, '-' reads "Minus", '.' "p", '+' "Plus",
// '%' "Percent", '#' "Hash", ',' "Comma", '\'' "Quote", '=' "Eq", '/' "Slash"; any other run of
// characters becomes one '_'. Empty text is "Empty".
std::string NameFromText(std::string_view text);

// The shortest text that reads back as `value`, made into a name: -0.5f is "Minus0p5".
template <class Number>
std::string NameFromNumber(Number value) {
  char text[64];
  const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
  return NameFromText(std::string_view(text, static_cast<size_t>(end - text)));
}

}  // namespace test
