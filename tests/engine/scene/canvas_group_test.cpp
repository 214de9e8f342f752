// Canvas groups and ray casts: a panel that lets rays through is skipped, so what lies behind it
// is hit; nested groups combine; the group's switches read from any object below it.
#include "engine/scene/canvas_group.h"

#include <gtest/gtest.h>

#include "engine/scene/box_collider.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"

namespace atelier {
namespace {

// Casts one fixed ray at a scene where a button under two nested groups stands in front of a
// collider at the root, and reads the groups' combined values from single objects. SetUp moves the
// panel to z = -2, which puts the button nearer the ray's start than "behind". The tests then
// differ only in the groups' switches.
class CanvasGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.createObject("behind")->addComponent<BoxCollider>();
        panel = scene.createObject("panel");
        panel->setLocalPosition({0, 0, -2});
        outer = panel->addComponent<CanvasGroup>();
        SceneObject* content = scene.createObject("content", panel);
        inner = content->addComponent<CanvasGroup>();
        button = scene.createObject("button", content);
        button->addComponent<BoxCollider>();
    }
    std::string hitName() {
        auto hit = raycast(scene, Ray{{0, 0, -10}, {0, 0, 1}}, 500, kAllLayers);
        // A miss gives an empty name, which matches no expected one, so it fails the case instead
        // of dereferencing nothing.
        return hit ? hit->object->name() : "";
    }

    Scene scene;
    SceneObject* panel = nullptr;
    SceneObject* button = nullptr;
    CanvasGroup* outer = nullptr;
    CanvasGroup* inner = nullptr;
};

TEST_F(CanvasGroupTest, RaysPassThroughAGroupThatDoesNotBlockThem) {
    struct Case {
        bool outerBlocks;
        bool innerBlocks;
        bool outerEnabled;
        const char* expected;
    };
    // One group that lets rays through is enough, whether outer or inner. The last row repeats the
    // second with the outer group disabled, and the button is hit again.
    for (Case c : {Case{true, true, true, "button"}, Case{false, true, true, "behind"},
                   Case{true, false, true, "behind"}, Case{false, true, false, "button"}}) {
        SCOPED_TRACE(testing::Message() << c.outerBlocks << c.innerBlocks << c.outerEnabled);
        outer->blocksRaycasts = c.outerBlocks;
        inner->blocksRaycasts = c.innerBlocks;
        outer->setEnabled(c.outerEnabled);
        EXPECT_EQ(hitName(), c.expected);
    }
}

TEST_F(CanvasGroupTest, NestedGroupsCombine) {
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    outer->interactable = false;
    // Alphas multiply on the way up: 0.5 * 0.5 = 0.25 at the button, while the panel has only its
    // own group.
    EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(*button), 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(*panel), 0.5f);
    EXPECT_FALSE(CanvasGroup::interactableAt(*button));
    EXPECT_TRUE(CanvasGroup::interactableAt(*scene.find("behind")));
}

}  // namespace
}  // namespace atelier
