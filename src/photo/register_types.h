// Photo mode's component types, under the names the scene file uses.
#pragma once

namespace atelier {

class TypeRegistry;
void registerPhotoTypes(TypeRegistry& registry);

}  // namespace atelier
