// Wrapping a long text into a label's box, the way an interface text field lays out a page: each
// paragraph breaks at spaces (and between Chinese or Japanese characters) into lines no wider than
// the box, and when the lines are higher than the box the characters shrink and the text wraps
// again. The box is the label's collider, as for TextMeshExtensions; its line breaks stay where
// the text has them. An Arabic text is broken in reading order and each line shaped on its own.
#pragma once
#include <string>
#include <string_view>

namespace atelier {

class TextLabel;

// Sets `text` into the label wrapped to its box. A label without a collider, or with a flat one,
// takes the text as it is.
void wrapIntoBox(TextLabel& label, std::string_view text);

}  // namespace atelier
