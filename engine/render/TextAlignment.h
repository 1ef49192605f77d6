#pragma once

namespace eng {

// Where lines of text sit against their anchor: the anchor is the left edge, the centre or the
// right edge of the text block.
enum class TextAlignment { Left, Center, Right };

}  // namespace eng
