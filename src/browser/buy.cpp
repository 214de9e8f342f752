/*
 * The click event is handed up to the tile's QuadItem, while the hide runs as a routine.
 */
#include "browser/buy.h"

#include "browser/quad_item.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"

namespace atelier {

void Buy::KliknutAnimacijaGotova() {
    SceneObject* tile = object().parent();
    if (auto* quad = componentOf<QuadItem>(tile)) quad->KliknutAnimacijaGotova();
}

void Buy::SklanjaSeAnimacijaGotova() {
    startRoutine("WaitForEndOfFrameRenderDisable", WaitForEndOfFrameRenderDisable());
}

Routine Buy::WaitForEndOfFrameRenderDisable() {
    co_await seconds(0.05);
    setRendererEnabled(&object(), false);
    // The label must stay the button's first child, since it is found by position.
    setRendererEnabled(object().child(0), false);
}

}  // namespace atelier
