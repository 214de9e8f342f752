// The catalogue's component types, under the names the scene file uses.
#pragma once

namespace atelier {

class TypeRegistry;

void registerCatalogueTypes(TypeRegistry& registry);
void registerMainClassType(TypeRegistry& registry);  // main_class_type.cpp

}  // namespace atelier
