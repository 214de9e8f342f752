#include "tools/modelgen/models_xml.h"

namespace atelier::modelgen {

std::string modelsXml(const std::vector<GarmentDef>& definitions) {
    // Model and part names are plain letters, digits and underscores: nothing to escape.
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<models>\n";
    for (const auto& def : definitions) {
        if (def.hides.empty()) {
            out += "  <model name=\"" + def.name + "\"/>\n";
            continue;
        }
        out += "  <model name=\"" + def.name + "\">\n";
        for (const auto& part : def.hides)
            out += "    <partToHide name=\"" + part + "\"/>\n";
        out += "  </model>\n";
    }
    return out + "</models>\n";
}

}  // namespace atelier::modelgen
