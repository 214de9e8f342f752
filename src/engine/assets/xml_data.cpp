/*
 * Parses XML text with pugixml and copies the result into a DataNode tree that no longer depends
 * on the parser's document. A table of newline positions is built from the same text and turns
 * pugixml's byte offsets into line numbers, both for parse errors and for each node's source.
 */
#include "engine/assets/xml_data.h"

#include <algorithm>
#include <pugixml.hpp>
#include <vector>

#include "engine/core/text.h"

namespace atelier {
namespace {

// Turns pugixml's byte offsets into 1-based line numbers.
class LineTable {
public:
    explicit LineTable(std::string_view text) {
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') newlines_.push_back(i);
    }
    int lineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 1;
        auto before = std::lower_bound(newlines_.begin(), newlines_.end(), size_t(offset));
        return int(before - newlines_.begin()) + 1;
    }

private:
    std::vector<size_t> newlines_;
};

// Holds references only, so the line table and the source name must outlive it.
struct Converter {
    const LineTable& lines;
    const std::string& sourceName;

    DataNode convert(const pugi::xml_node& element) const {
        DataNode node;
        node.name = element.name();
        node.source = str(sourceName, ":", lines.lineAt(element.offset_debug()));
        for (const pugi::xml_attribute& attribute : element.attributes())
            node.attributes.emplace_back(attribute.name(), attribute.value());
        // Text pieces around child elements are joined before trimming: "a", a child, then "b"
        // gives "ab".
        std::string text;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() == pugi::node_element) {
                node.children.push_back(convert(child));
            } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text += child.value();
            }
        }
        node.text = std::string(trim(text));
        return node;
    }
};

}  // namespace

std::optional<DataNode> parseXmlData(std::string_view text, std::string sourceName, std::string* error) {
    pugi::xml_document document;
    // Without parse_ws_pcdata, white space between elements never becomes text; CDATA is kept.
    pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    LineTable lines(text);
    if (!result) {
        if (error) *error = str(sourceName, ":", lines.lineAt(result.offset), ": ", result.description());
        return std::nullopt;
    }
    pugi::xml_node root = document.document_element();
    if (!root) {
        if (error) *error = str(sourceName, ":1: no root element");
        return std::nullopt;
    }
    return Converter{lines, sourceName}.convert(root);
}

}  // namespace atelier
