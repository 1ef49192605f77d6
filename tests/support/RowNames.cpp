/*
 * Reduces free text to the characters a test name may hold, spelling out known signs and folding
 * everything else into single underscores.
 */
#include "tests/support/RowNames.h"

namespace test {
namespace {

const char* SignName(char c) {
  switch (c) {
    case '-':
      return "Minus";
    case '.':
      return "p";
    case '+':
      return "Plus";
    case '%':
      return "Percent";
    case '#':
      return "Hash";
    case ',':
      return "Comma";
    case '\'':
      return "Quote";
    case '=':
      return "Eq";
    case '/':
      return "Slash";
    default:
      return nullptr;
  }
}

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string NameFromText(std::string_view text) {
  std::string name;
  bool gap = false;  // a run of unnamed characters waits to become one '_'
  for (char c : text) {
    const bool kept = IsLetterOrDigit(c) || c == '_';
    const char* sign = kept ? nullptr : SignName(c);
    if (!kept && !sign) {
      gap = true;
      continue;
    }
    // The '_' is written only between two kept pieces, so gaps at either end vanish: "(a b)"
    // becomes "a_b". Different texts can therefore share a name, as "a b" and "a_b" do.
    if (gap && !name.empty()) name += '_';
    gap = false;
    if (kept) {
      name += c;
    } else {
      name += sign;
    }
  }
  return name.empty() ? "Empty" : name;
}

}  // namespace test
