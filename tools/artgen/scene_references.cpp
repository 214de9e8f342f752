/*
 * Walks parsed XML trees and gathers matching attribute values into an ordered set, so a path
 * named in many places comes out once. Both entry points, one for text in memory and one for
 * folders on disk, parse with pugixml and hand the document to the same recursive collector. Input
 * that can't be read or parsed adds nothing and doesn't stop the scan.
 */
#include "tools/artgen/scene_references.h"

#include <pugixml.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace atelier::artgen {
namespace {

void collect(const pugi::xml_node& node, const std::vector<std::string>& prefixes,
             std::set<std::string>& out) {
    for (const pugi::xml_attribute a : node.attributes()) {
        const std::string_view value = a.value();
        for (const std::string& prefix : prefixes) {
            // The size test leaves out a value that is only the prefix: with "UI/",
            // "UI/ButtonRound" is kept and "UI/" is not.
            if (value.size() > prefix.size() && value.starts_with(prefix)) out.emplace(value);
        }
    }
    for (const pugi::xml_node child : node.children())
        collect(child, prefixes, out);
}

}  // namespace

std::set<std::string> referencesInXml(std::string_view xml, const std::vector<std::string>& prefixes) {
    std::set<std::string> out;
    pugi::xml_document doc;
    // Text that fails to parse gives an empty set with no log line, unlike a file on disk.
    if (!doc.load_buffer(xml.data(), xml.size())) return out;
    collect(doc, prefixes, out);
    return out;
}

std::set<std::string> sceneReferences(const std::vector<std::filesystem::path>& folders,
                                      const std::vector<std::string>& prefixes) {
    std::set<std::string> out;
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        // An error while stepping ends the walk of this folder only; what was already collected
        // stays.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".xml") continue;
            const auto text = files::readText(it->path());
            if (!text) continue;
            pugi::xml_document doc;
            const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
            if (!parsed) {
                log::warn("artgen: " + it->path().string() + " does not parse (" + parsed.description() +
                          "); its art references are not read");
                continue;
            }
            collect(doc, prefixes, out);
        }
    }
    return out;
}

}  // namespace atelier::artgen
