// DataNode: one element of a data file (scene, scene fragment, clip, material), already parsed.
// The scene loader turns XML into these so that components read their fields without knowing XML.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace atelier {

struct DataNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<DataNode> children;
    std::string text;    // character content, trimmed
    std::string source;  // "file:line", for messages

    std::optional<std::string_view> attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return std::string_view(v);
        return std::nullopt;
    }
    std::string attributeOr(std::string_view key, std::string_view fallback) const {
        auto value = attribute(key);
        return std::string(value ? *value : fallback);
    }
    const DataNode* child(std::string_view childName) const {
        for (const auto& c : children)
            if (c.name == childName) return &c;
        return nullptr;
    }
};

}  // namespace atelier
