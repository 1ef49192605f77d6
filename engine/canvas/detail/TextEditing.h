#pragma once
// UTF-8 text as an input field edits it: lengths in UTF-16 units (what a length limit counts),
// appending up to a limit, and taking the last character off.

#include <string>
#include <string_view>

namespace eng::detail {

// UTF-16 units of the text: two for a character past U+FFFF, one for any other (an invalid byte
// counts as one replacement character).
int Utf16Length(std::string_view text);
// Appends what fits of `typed` within `limit` UTF-16 units (0: no limit), whole characters
// only; how many bytes were taken.
size_t AppendWithin(std::string& text, std::string_view typed, int limit);
// Removes the last character; false when the text is empty.
bool RemoveLastCharacter(std::string& text);

}  // namespace eng::detail
