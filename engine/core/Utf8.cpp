/*
 * Converts between UTF-8 bytes and code points. Decode1 does the reading for every other function
 * that takes text, directly or through Next, so they agree on where each character or invalid run
 * ends. Append writes the bytes back, and Valid joins the two only when something needs replacing.
 */
#include "engine/core/Utf8.h"

namespace eng::utf8 {

namespace {

// The code point at `pos`; `valid` is false when it stands for an invalid subsequence.
char32_t Decode1(std::string_view text, size_t& pos, bool& valid) {
  valid = false;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // The lead is used up whatever follows, so each call moves `pos` and the callers' loops end.
  const unsigned char lead = byte(pos++);
  if (lead < 0x80) {
    valid = true;
    return lead;
  }
  int extra = 0;
  char32_t cp = 0;
  // The second byte's range depends on the lead; this keeps out overlong forms, surrogates and
  // values past U+10FFFF at the first byte that shows them.
  unsigned char lo = 0x80, hi = 0xBF;
  // 0xC0 and 0xC1 could only start overlong forms, so they fall through to the replacement.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    if (pos >= text.size()) return kReplacement;
    const unsigned char c = byte(pos);
    if (c < lo || c > hi) return kReplacement;  // that byte starts the next decode
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
    ++pos;
    // Only the second byte's range is narrowed.
    lo = 0x80;
    hi = 0xBF;
  }
  valid = true;
  return cp;
}

}  // namespace

char32_t Next(std::string_view text, size_t& pos) {
  bool valid = false;
  return Decode1(text, pos, valid);
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  // A code point takes at least one byte, so this is enough.
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) out += Next(text, pos);
  return out;
}

size_t Length(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) Next(text, pos);
  return count;
}

bool IsValid(std::string_view text) {
  bool valid = true;
  for (size_t pos = 0; pos < text.size() && valid;) Decode1(text, pos, valid);
  return valid;
}

void Append(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Four, six and six bits: 0x20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Valid(std::string_view text) {
  if (IsValid(text)) return std::string(text);
  std::string out;
  // One invalid byte turns into three, so the result can outgrow the input.
  out.reserve(text.size() + 8);
  for (size_t pos = 0; pos < text.size();) Append(out, Next(text, pos));
  return out;
}

}  // namespace eng::utf8
