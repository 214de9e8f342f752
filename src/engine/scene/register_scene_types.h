// The scene module's component types, registered under the names data files use:
// "Camera", "BoxCollider", "MeshRenderer", "SpriteRenderer", "TextLabel", "ParticleEmitter",
// "AudioSource". Every component type also takes the attribute "enabled".
#pragma once

namespace atelier {

class TypeRegistry;
void registerSceneTypes(TypeRegistry& registry);

}  // namespace atelier
