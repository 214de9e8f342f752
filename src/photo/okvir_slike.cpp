#include "photo/okvir_slike.h"

#include "engine/anim/animation_player.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

constexpr float kEnlarge = 1.3f;

}  // namespace

void OkvirSlike::EndAnimation() {
    startRoutine("WaitToFinish", WaitToFinish());
}

Routine OkvirSlike::WaitToFinish() {
    co_await seconds(0.1);
    auto* player = object().getComponent<AnimationPlayer>();
    AnimationState* arrival = player ? player->state("Fotka dolazi") : nullptr;
    // Played backward the clip is taking the frame away: nothing to fit.
    if (!arrival || arrival->speed != 1.0f) co_return;

    const ScreenSize screen = engine().screen();
    const float w = float(screen.width);
    const float h = float(screen.height);
    const Vec3 frame = object().localScale();
    object().setLocalScale({frame.x * (w / h) * kEnlarge, frame.y * kEnlarge, frame.z});

    if (SceneObject* picture = object().findChild("SLIKA textura")) {
        // Out of the frame while it is rescaled, so the frame's new proportions do not stretch it.
        picture->setParent(nullptr, true);
        const Vec3 own = picture->localScale();
        picture->setLocalScale({own.x, own.x * (h / w), own.z});
        picture->setParent(&object(), true);
    }
    if (!isFirstTime) co_return;
    isFirstTime = false;
    if (SceneObject* close = object().findChild("OkvirSlikeClose")) {
        Vec3 scale = close->localScale();
        scale.x /= w / h;
        close->setLocalScale(scale);
    }
    co_await endOfFrame();
}

}  // namespace atelier
