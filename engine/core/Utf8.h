#pragma once
// The one UTF-8 decoder. Invalid bytes follow one rule everywhere: each maximal invalid
// subsequence (a lone continuation byte, a byte that never starts a character, or the start of
// a character cut short by a byte that cannot continue it) decodes to one U+FFFD and decoding
// goes on at the next byte not yet used. Overlong forms, surrogates (U+D800..U+DFFF) and values
// past U+10FFFF are invalid. So "a\xE2\x82z" is 'a', U+FFFD, 'z' and "\xF0\x80\x80" is three
// U+FFFD (0x80 can never follow 0xF0).

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

// The code point starting at `pos`, which moves past it (or past the invalid subsequence, which
// gives kReplacement). `pos` must be before the end of `text`.
char32_t Next(std::string_view text, size_t& pos);

std::u32string Decode(std::string_view text);
// The number of code points Decode gives.
size_t Length(std::string_view text);
// True when no byte needs replacing.
bool IsValid(std::string_view text);
// Appends the UTF-8 form of `cp` (kReplacement for a surrogate or a value past U+10FFFF).
void Append(std::string& out, char32_t cp);
// `text` with every invalid subsequence replaced by U+FFFD.
std::string Valid(std::string_view text);

}  // namespace eng::utf8
