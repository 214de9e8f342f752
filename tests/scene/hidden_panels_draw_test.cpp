// The game's scene at rest draws nothing of what its clips keep shrunk out of sight: the toast and
// the accessory reset panel wait at a hundredth of their size and must not show as specks.
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "main_scene.h"

namespace atelier::testing {
namespace {

bool under(const SceneObject* object, const SceneObject& panel) {
    for (; object; object = object->parent())
        if (object == &panel) return true;
    return false;
}

TEST(HiddenPanelsDraw, TheShrunkToastAndResetPanelAreNotDrawn) {
    LoadedScene loaded = loadMainScene();
    HeadlessGame& game = *loaded.game;
    game.runFrames(2);
    object(game, "Camera intro").setActive(false);  // the intro's painting would hide them all
    for (const char* name : {"Toast", "Reset dugmici"}) {
        SCOPED_TRACE(name);
        SceneObject& panel = object(game, name);
        ASSERT_LT(panel.localScale().x, 0.02f);
        int drawn = 0;
        for (const CameraPass& pass : buildDrawList(game.scene()).passes)
            for (const auto* items : {&pass.opaque, &pass.transparent})
                for (const DrawItem& item : *items)
                    drawn += under(&item.renderer->object(), panel) ? 1 : 0;
        EXPECT_EQ(drawn, 0);
    }
}

}  // namespace
}  // namespace atelier::testing
