// Looking a component up on an object that may be missing: no object and an object without the
// component both give nothing, and the renderer switch then does nothing.
#include <gtest/gtest.h>

#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

TEST(ComponentLookup, MissingObjectOrComponentGivesNothing) {
    Scene scene;
    SceneObject* bare = scene.createObject("bare");
    SceneObject* drawn = scene.createObject("drawn");
    auto* renderer = drawn->addComponent<SpriteRenderer>();

    EXPECT_EQ(componentOf<Renderer>(nullptr), nullptr);
    EXPECT_EQ(componentOf<Renderer>(bare), nullptr);
    EXPECT_EQ(componentOf<Renderer>(drawn), renderer);
}

TEST(ComponentLookup, RendererSwitchActsOnlyWhereThereIsARenderer) {
    Scene scene;
    SceneObject* bare = scene.createObject("bare");
    SceneObject* drawn = scene.createObject("drawn");
    drawn->addComponent<SpriteRenderer>();

    setRendererEnabled(nullptr, true);
    setRendererEnabled(bare, true);
    EXPECT_FALSE(rendererEnabled(nullptr));
    EXPECT_FALSE(rendererEnabled(bare));

    setRendererEnabled(drawn, false);
    EXPECT_FALSE(rendererEnabled(drawn));
    setRendererEnabled(drawn, true);
    EXPECT_TRUE(rendererEnabled(drawn));
}

}  // namespace
}  // namespace atelier
