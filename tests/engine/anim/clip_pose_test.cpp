/*
 * Plays clips on a small tree of objects and checks what their curves write: transforms, active
 * flags, renderer switches and colours. The player sits on the root, and curve paths are resolved
 * from there, with a slash leading to deeper children. Most tests run a clip past its end and
 * compare the final pose, since exact key values are reached there. A second object outside the
 * tree shares the button's material, which makes a colour leaking into shared data visible.
 */
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animation_player.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_label.h"

namespace atelier::testing {
namespace {

// The property is written as text, such as "localPosition.y", and the parse result is dereferenced
// unchecked, so it must be a name the parser knows.
AnimationCurve curve(std::string path, std::string_view property, std::vector<AnimationKey> keys,
                     Interpolation interpolation = Interpolation::Linear) {
    AnimationCurve c;
    c.path = std::move(path);
    c.property = *parseAnimatedProperty(property);
    c.keys = std::move(keys);
    c.interpolation = interpolation;
    return c;
}

// The length is given apart from the keys: a curve may stop earlier or hold a single key, and its
// last value then lasts to the end of the clip.
std::shared_ptr<AnimationClip> clipOf(std::string name, float length, std::vector<AnimationCurve> curves) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->curves = std::move(curves);
    return clip;
}

// The BUY button of a tile: "BUY" with its label "Text" below it, both drawn, and the badge
// "New" that starts hidden.
class ClipPoseTest : public ::testing::Test {
protected:
    // Component pointers are taken before the objects are moved into their parents. Moving a
    // unique_ptr hands over ownership without moving the object, so the pointers stay valid.
    void SetUp() override {
        auto tree = std::make_unique<SceneObject>("Tile");
        player = tree->addComponent<AnimationPlayer>();
        player->playAutomatically = false;
        auto buy = std::make_unique<SceneObject>("BUY");
        // Three different values, so a test can tell that a curve on one component left the other
        // two alone.
        buy->setLocalPosition({1, 2, 3});
        buyRenderer = buy->addComponent<MeshRenderer>();
        buyRenderer->setSharedMaterial(shared);
        auto text = std::make_unique<SceneObject>("Text");
        label = text->addComponent<TextLabel>();
        buy->adoptChild(std::move(text));
        auto badge = std::make_unique<SceneObject>("New");
        badge->setActive(false);
        tree->adoptChild(std::move(buy));
        tree->adoptChild(std::move(badge));
        auto other = std::make_unique<SceneObject>("Other tile");
        otherRenderer = other->addComponent<MeshRenderer>();
        otherRenderer->setSharedMaterial(shared);
        scene.add(std::move(other));
        tile = scene.add(std::move(tree));
        // Set after both renderers received the material; they refer to this same object, so the
        // colour reaches both.
        shared->setMainColor({0.2f, 0.4f, 0.6f, 1});
    }

    // Backward play starts from the end, forward play from 0. The extra 0.1 s carries the clip
    // past its last frame, provided the speed is at least 1 in size.
    void playToEnd(std::shared_ptr<AnimationClip> clip, float speed = 1) {
        player->addClip(clip);
        player->playFrom(clip->name, speed < 0 ? 1.0f : 0.0f, speed);
        run(scene, clip->length + 0.1f);
    }

    // Looks the child up by name on each call and dereferences the result, so it cannot be used
    // once "BUY" has been renamed or destroyed.
    SceneObject& buy() const { return *tile->findChild("BUY"); }
    SceneObject& badge() const { return *tile->findChild("New"); }

    Scene scene;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Atelier/UnlitTransparent", "Buy");
    SceneObject* tile = nullptr;
    AnimationPlayer* player = nullptr;
    MeshRenderer* buyRenderer = nullptr;
    MeshRenderer* otherRenderer = nullptr;
    TextLabel* label = nullptr;
};

TEST_F(ClipPoseTest, CurvesMoveTheChildrenTheirPathsNameAndOnlyTheKeyedComponents) {
    playToEnd(clipOf("BUY izlazi", 0.5f,
                     {curve("BUY", "localPosition.y", {{0, 2}, {0.5f, -1}}),
                      curve("BUY/Text", "localScale.x", {{0, 1}, {0.5f, 3}}),
                      curve("BUY/Text", "localEulerAngles.z", {{0, 0}, {0.5f, 90}})}));
    EXPECT_EQ(buy().localPosition(), Vec3(1, -1, 3));
    SceneObject& text = *buy().findChild("Text");
    EXPECT_EQ(text.localScale(), Vec3(3, 1, 1));
    EXPECT_NEAR(text.localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(tile->localPosition(), Vec3(0, 0, 0));
}

TEST_F(ClipPoseTest, CurvesSampleBetweenKeysAsTheirInterpolationSays) {
    struct Case {
        Interpolation interpolation;
        float atQuarter;
    };
    // A quarter of the way from 0 to 1, linear gives 0.25, step still holds the first key, and
    // smooth gives 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625. Times outside the keys, -1 and 2, give
    // the nearest key's value.
    for (Case c : {Case{Interpolation::Linear, 0.25f}, Case{Interpolation::Step, 0.0f},
                   Case{Interpolation::Smooth, 0.15625f}}) {
        SCOPED_TRACE(int(c.interpolation));
        AnimationCurve rise = curve("", "localPosition.y", {{0, 0}, {1, 1}}, c.interpolation);
        EXPECT_NEAR(rise.evaluate(0.25f), c.atQuarter, 1e-5f);
        EXPECT_FLOAT_EQ(rise.evaluate(-1), 0.0f);
        EXPECT_FLOAT_EQ(rise.evaluate(2), 1.0f);
    }
}

TEST_F(ClipPoseTest, ActiveCurveShowsAnInactiveChildAndHidesItGoingBack) {
    auto clip = clipOf("New se pojavljuje", 0.5f,
                       {curve("New", "active", {{0, 0}, {0.25f, 1}}, Interpolation::Step)});
    player->addClip(clip);
    AnimationState* state = player->state(clip->name);
    player->play(clip->name);
    // Six frames end near 0.1 s, before the key at 0.25 s, so the step curve still holds 0 and the
    // badge stays hidden. The next run passes both that key and the clip's end.
    run(scene, 0.1f);
    EXPECT_FALSE(badge().activeSelf());
    run(scene, 0.5f);
    EXPECT_TRUE(badge().activeSelf());

    // Adds the same clip a second time. The state pointer fetched earlier must survive that, as
    // its speed is read below.
    playToEnd(clip, -1);
    EXPECT_FALSE(badge().activeSelf());
    EXPECT_FLOAT_EQ(state->speed, -1.0f);
}

TEST_F(ClipPoseTest, RendererEnabledCurveSwitchesTheLabelsRenderer) {
    buyRenderer->setEnabled(false);
    label->setEnabled(false);
    // One key at time 0 acts as a constant 1. The same property switches a mesh renderer on "BUY"
    // and a text label on "Text".
    playToEnd(
        clipOf("BUY izlazi", 0.25f,
               {curve("BUY", "rendererEnabled", {{0, 1}}), curve("BUY/Text", "rendererEnabled", {{0, 1}})}));
    EXPECT_TRUE(buyRenderer->enabled());
    EXPECT_TRUE(label->enabled());
}

TEST_F(ClipPoseTest, ColourCurveTintsThisRenderersOwnMaterialOnly) {
    playToEnd(clipOf("Buy se sklanja", 0.5f, {curve("BUY", "color.a", {{0, 1}, {0.5f, 0}})}));
    // Only alpha was keyed; red, green and blue keep the shared material's values. The tint lands
    // on a material of this renderer's own, so the shared one keeps alpha 1.
    EXPECT_EQ(buyRenderer->material()->mainColor(), (Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(shared->mainColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(otherRenderer->material()->mainColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(ClipPoseTest, ColourCurveOnALabelTintsItsText) {
    label->color = {1, 1, 1, 1};
    playToEnd(clipOf("Text blijedi", 0.5f, {curve("BUY/Text", "color.g", {{0, 1}, {0.5f, 0.5f}})}));
    EXPECT_EQ(label->color, (Color{1, 0.5f, 1, 1}));
}

TEST_F(ClipPoseTest, AMissingChildIsReportedOnceAndTheOtherCurvesStillApply) {
    LogCapture log;
    // The curve with the missing child comes first, so giving up at the failure would leave x of
    // "BUY" at 1 instead of 5. The clip runs for about 36 frames but warns once.
    playToEnd(clipOf("BUY izlazi", 0.5f,
                     {curve("Nema", "localPosition.x", {{0, 0}, {0.5f, 1}}),
                      curve("BUY", "localPosition.x", {{0, 0}, {0.5f, 5}})}));
    EXPECT_FLOAT_EQ(buy().localPosition().x, 5.0f);
    EXPECT_EQ(warningsContaining(log, "'Nema'"), 1);
}

// The game renames a button while its panel's clip moves it; the clip keeps moving the object it
// found, and a child that really went is still missing.
TEST_F(ClipPoseTest, AChildRenamedWhileItsClipPlaysIsStillTheOneItMoves) {
    LogCapture log;
    auto clip = clipOf("BUY izlazi", 0.5f, {curve("BUY", "localPosition.x", {{0, 0}, {0.5f, 5}})});
    player->addClip(clip);
    player->playFrom("BUY izlazi", 0, 1);
    // This step lets the player find "BUY" by its name. It has to come before the rename, or the
    // lookup would fail.
    scene.step(kFrame);
    SceneObject& button = buy();
    button.setName("BUY pressed");
    run(scene, 0.6f);
    EXPECT_FLOAT_EQ(button.localPosition().x, 5.0f);
    EXPECT_EQ(warningsContaining(log, "names no child"), 0);

    // Gives the tile a child that the clip does not name. When "BUY" is gone, the curve must not
    // move this one in its place.
    tile->adoptChild(std::make_unique<SceneObject>("Stand-in"));
    scene.destroy(&button);
    scene.step(kFrame);  // frees it
    // `button` now refers to a freed object and must not be touched. Playing again makes the
    // player notice the loss and warn, once for the whole run.
    player->playFrom("BUY izlazi", 0, 1);
    run(scene, 0.6f);
    EXPECT_EQ(tile->findChild("Stand-in")->localPosition().x, 0.0f);
    EXPECT_EQ(warningsContaining(log, "names no child 'BUY'"), 1);
}

}  // namespace
}  // namespace atelier::testing
