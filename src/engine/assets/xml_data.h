// XML data files into DataNode trees, the form in which every data reader of the engine (scenes,
// fragments, clips, controllers, materials, fonts) sees its file. Only elements become nodes;
// comments and processing instructions are dropped, and a node's text is its own character
// content (CDATA included), trimmed.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/data_node.h"

namespace atelier {

// The document's root element. Each node's `source` is "sourceName:line" so that messages point
// into the file. None when the text is not well-formed XML or has no element; `error` then holds
// "sourceName:line: reason".
std::optional<DataNode> parseXmlData(std::string_view text, std::string sourceName, std::string* error);

}  // namespace atelier
