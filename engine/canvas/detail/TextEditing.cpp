#include "engine/canvas/detail/TextEditing.h"

namespace eng::detail {
namespace {

// The length of the character at `i` in bytes and whether it needs two UTF-16 units; an invalid
// sequence is one byte.
size_t CharacterAt(std::string_view s, size_t i, bool& wide) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  wide = false;
  size_t n = 1;
  char32_t cp = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    cp = b & 0x07;
  } else {
    return 1;
  }
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 1;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 1;
  wide = cp > 0xFFFF;
  return n;
}

}  // namespace

int Utf16Length(std::string_view text) {
  int units = 0;
  for (size_t i = 0; i < text.size();) {
    bool wide = false;
    i += CharacterAt(text, i, wide);
    units += wide ? 2 : 1;
  }
  return units;
}

size_t AppendWithin(std::string& text, std::string_view typed, int limit) {
  int units = limit > 0 ? Utf16Length(text) : 0;
  size_t taken = 0;
  while (taken < typed.size()) {
    bool wide = false;
    const size_t n = CharacterAt(typed, taken, wide);
    const int add = wide ? 2 : 1;
    if (limit > 0 && units + add > limit) break;
    units += add;
    taken += n;
  }
  text.append(typed.substr(0, taken));
  return taken;
}

bool RemoveLastCharacter(std::string& text) {
  if (text.empty()) return false;
  // Back over continuation bytes to a start, and keep it only if it spans to the end.
  size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 &&
         text.size() - start < 4)
    --start;
  bool wide = false;
  if (start + CharacterAt(text, start, wide) != text.size()) start = text.size() - 1;
  text.resize(start);
  return true;
}

}  // namespace eng::detail
