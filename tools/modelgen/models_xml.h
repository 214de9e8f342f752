// "XML/Models.xml": for every garment model, the body parts it hides, from the same definitions
// that make the meshes.
#pragma once
#include <string>
#include <vector>

#include "tools/modelgen/garments.h"

namespace atelier::modelgen {

// UTF-8 XML: <models> with one <model name="..."> per definition, each with <partToHide name="..."/>
// children in the definition's order.
std::string modelsXml(const std::vector<GarmentDef>& definitions);

}  // namespace atelier::modelgen
