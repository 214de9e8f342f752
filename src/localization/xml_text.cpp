/*
 * Gathers text depth first by recursion, so mixed content keeps document order: "x", a child
 * holding "y", then "z" gives "xyz".
 */
#include "localization/xml_text.h"

#include <pugixml.hpp>

namespace atelier {

std::string allTextOf(const pugi::xml_node& element) {
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            text += allTextOf(child);
    }
    return text;
}

}  // namespace atelier
