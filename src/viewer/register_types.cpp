/*
 * Binds RotateGirl, its settings and its reset method to names in a TypeRegistry.
 */
#include "viewer/register_types.h"

#include "engine/scene/camera.h"
#include "engine/scene/type_registry.h"
#include "viewer/rotate_girl.h"

namespace atelier {

void registerViewerTypes(TypeRegistry& registry) {
    // The strings are the scene file's spelling, so renaming a C++ member must leave its string
    // unchanged, or scene files using the old name no longer match.
    registry.add<RotateGirl>("RotateGirl")
        .field("thisCamera", &RotateGirl::thisCamera)
        .field("selectedCamera", &RotateGirl::selectedCamera)
        .field("speedZoom", &RotateGirl::speedZoom)
        .field("kameraHolderOff", &RotateGirl::kameraHolderOff)
        .field("kameraHolderOn", &RotateGirl::kameraHolderOn)
        .field("pozadinaHolderOff", &RotateGirl::pozadinaHolderOff)
        .field("pozadinaHolderOn", &RotateGirl::pozadinaHolderOn)
        .field("smoothing", &RotateGirl::smoothing)
        .method("RestartToStartValue", &RotateGirl::RestartToStartValue);
}

}  // namespace atelier
