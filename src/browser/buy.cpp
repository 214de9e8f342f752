#include "browser/buy.h"

#include "browser/quad_item.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

void disableRenderer(SceneObject* object) {
    if (auto* renderer = object ? object->getComponent<Renderer>() : nullptr) renderer->setEnabled(false);
}

}  // namespace

void Buy::KliknutAnimacijaGotova() {
    SceneObject* tile = object().parent();
    if (auto* quad = tile ? tile->getComponent<QuadItem>() : nullptr) quad->KliknutAnimacijaGotova();
}

void Buy::SklanjaSeAnimacijaGotova() {
    startRoutine("WaitForEndOfFrameRenderDisable", WaitForEndOfFrameRenderDisable());
}

Routine Buy::WaitForEndOfFrameRenderDisable() {
    co_await seconds(0.05);
    disableRenderer(&object());
    disableRenderer(object().child(0));
}

}  // namespace atelier
