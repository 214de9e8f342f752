// The item browser's component types, under the names the scene file uses.
#pragma once

namespace atelier {

class TypeRegistry;

void registerBrowserTypes(TypeRegistry& registry);

}  // namespace atelier
