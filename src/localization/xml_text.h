// The text of an XML element as its readers want it: every character inside it, the markup of
// its child elements left out, white space and line breaks kept as written.
#pragma once
#include <string>

namespace pugi {
class xml_node;
}

namespace atelier {

std::string allTextOf(const pugi::xml_node& element);

}  // namespace atelier
