// The localization's component types, under the names the scene file uses.
#pragma once

namespace atelier {

class TypeRegistry;
void registerLocalizationTypes(TypeRegistry& registry);

}  // namespace atelier
