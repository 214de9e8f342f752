/*
 * Checks how clip, controller and player elements are read from DataNode trees built in memory.
 * Trouble comes in two strengths. parseClip and parseAnimatorController give null and fill the
 * error string when the element itself is wrong, while a clip path that leads nowhere, or a bad
 * clip inside a player, becomes a warning in ClipLoadContext and reading goes on. The player tests
 * reach their reader through a TypeRegistry, so the animation types must be registered before the
 * first read.
 */
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/register_animation.h"

namespace atelier::testing {
namespace {

// Times and values stay text, as attributes are, so the reader's own number parsing is exercised.
// The default source names test.clip.xml; a test that expects another file in the error has to
// pass its own source.
DataNode key(std::string t, std::string v, std::string source = "test.clip.xml:2") {
    return element("key", {{"t", t}, {"v", v}}, {}, std::move(source));
}

// The keys are listed backwards and no length is given, so the reader has to sort them and take
// 0.5 from the latest time. The event sits exactly on that end, which still counts as inside the
// clip.
DataNode slideIn() {
    return element(
        "clip", {{"name", "anim_scrollHolder"}, {"wrap", "once"}},
        {element("curve", {{"path", "Lista"}, {"property", "localPosition.y"}},
                 {key("0.5", "-2"), key("0", "4")}),
         element("event", {{"t", "0.5"}, {"function", "Count"}, {"arg", "7"}, {"argType", "int"}})},
        "Anim/scroll.clip.xml:1");
}

TEST(ClipReader, ReadsCurvesEventsAndALengthFromTheLastTime) {
    std::string error;
    auto clip = parseClip(slideIn(), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "anim_scrollHolder");
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    ASSERT_EQ(clip->curves.size(), 1u);
    const AnimationCurve& curve = clip->curves[0];
    EXPECT_EQ(curve.path, "Lista");
    // The y of localPosition.y becomes component 1, counting from x as 0.
    EXPECT_EQ(curve.property, (AnimatedProperty{PropertyGroup::LocalPosition, 1}));
    EXPECT_FLOAT_EQ(curve.keys.front().time, 0.0f);  // keys come in time order
    // Halfway between 4 at time 0 and -2 at time 0.5: (4 + -2) / 2 = 1.
    EXPECT_FLOAT_EQ(curve.evaluate(0.25f), 1.0f);
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_EQ(clip->events[0].function, "Count");
    // argType "int" turns the text "7" into a number, so the comparison is with an int argument.
    EXPECT_EQ(clip->events[0].argument, MethodArg(7));
}

// With no name attribute, "Scene/Open" gives "Open". The call also shows that a caller who doesn't
// want the reason may pass null for the error, and that a clip with a length needs no curves.
TEST(ClipReader, AClipWithoutANameTakesTheLastPartOfItsPath) {
    auto node = element("clip", {{"path", "Scene/Open"}, {"length", "1"}});
    auto clip = parseClip(node, nullptr);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Open");
}

// Each row breaks one rule and keeps the rest valid, so the reason found is the one meant.
TEST(ClipReader, ABadClipGivesNoneWithItsSourceAndReason) {
    struct Case {
        DataNode node;
        std::string reason;
    };
    auto curveWith = [](std::string property, std::vector<DataNode> keys) {
        return element("clip", {{"name", "c"}},
                       {element("curve", {{"property", property}}, std::move(keys), "bad.clip.xml:4")},
                       "bad.clip.xml:1");
    };
    // The rows with a wrong key or element set bad.clip.xml:5 themselves, because the key helper's
    // default source would fail the file check below. The late event is at 2 in a clip whose
    // stated length is 1; without that length, the clip would have no fixed end to exceed.
    const std::vector<Case> cases{
        {element("animation", {}, {}, "bad.clip.xml:1"), "expected <clip>"},
        {element("clip", {{"name", "c"}, {"wrap", "sometimes"}}, {}, "bad.clip.xml:1"),
         "wrap mode 'sometimes'"},
        {element("clip", {{"name", "c"}, {"length", "pola"}}, {}, "bad.clip.xml:1"),
         "'length' is not a number"},
        {element("clip", {{"name", "c"}, {"length", "-1"}}, {}, "bad.clip.xml:1"), "negative length"},
        {curveWith("localPosition.q", {key("0", "1")}), "unknown property 'localPosition.q'"},
        {curveWith("localPosition.x", {}), "has no keys"},
        {curveWith("localPosition.x", {key("0", "jedan", "bad.clip.xml:5")}), "'v' is not a number"},
        {curveWith("localPosition.x", {element("kljuc", {}, {}, "bad.clip.xml:5")}),
         "unknown element <kljuc>"},
        {element("clip", {{"name", "c"}}, {element("event", {{"t", "0"}}, {}, "bad.clip.xml:2")},
                 "bad.clip.xml:1"),
         "needs a function"},
        {element("clip", {{"name", "c"}, {"length", "1"}},
                 {element("event", {{"t", "2"}, {"function", "OnEnd"}}, {}, "bad.clip.xml:2")},
                 "bad.clip.xml:1"),
         "outside the clip's length"},
        {element("clip", {{"name", "c"}},
                 {element("event", {{"t", "0"}, {"function", "Count"}, {"arg", "x"}, {"argType", "int"}}, {},
                          "bad.clip.xml:2")},
                 "bad.clip.xml:1"),
         "not an int"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string error;
        EXPECT_EQ(parseClip(c.node, &error), nullptr);
        // Matches the file and colon but no line number, so an error may point at the clip or at
        // the child that caused it.
        EXPECT_NE(error.find("bad.clip.xml:"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Covers faults that make a whole controller unusable: no states, names that lead nowhere, and
// conditions that can't be evaluated. The shared context plays no part in the results, since no
// state here names a clip.
TEST(ControllerReader, ABadControllerGivesNoneWithItsReason) {
    ClipLoadContext context;
    auto el = [](std::string name, std::vector<std::pair<std::string, std::string>> attributes,
                 std::vector<DataNode> children = {}) {
        return element(std::move(name), std::move(attributes), std::move(children), "intro.controller.xml:2");
    };
    auto controller = [](std::vector<DataNode> children) {
        return element("controller", {}, std::move(children), "intro.controller.xml:1");
    };
    // An int parameter, so mode "true" doesn't fit it, and "equals" fits but needs a value to
    // compare with.
    auto start = el("parameter", {{"name", "Start"}, {"type", "int"}});
    // A state without a clip is valid, which lets the rows below fail for their transitions
    // instead.
    auto shown = el("state", {{"name", "Shown"}});
    struct Case {
        DataNode node;
        std::string reason;
    };
    // The "unknown parameter" row leaves out the start element on purpose; the two rows after it
    // include it and go wrong one step later, in the condition's mode and then in its value. The
    // last row has neither condition nor exit time, so nothing would say when the transition
    // happens.
    const std::vector<Case> cases{
        {controller({}), "at least one state"},
        {controller({el("parameter", {{"name", "Start"}, {"type", "string"}})}), "unknown type 'string'"},
        {controller({shown, el("transition", {{"from", "Shown"}, {"to", "Gone"}})}), "unknown state 'Gone'"},
        {controller({shown, el("transition", {{"from", "Shown"}, {"to", "Shown"}},
                               {el("condition", {{"param", "Start"}, {"mode", "equals"}, {"value", "1"}})})}),
         "unknown parameter 'Start'"},
        {controller({start, shown,
                     el("transition", {{"from", "any"}, {"to", "Shown"}},
                        {el("condition", {{"param", "Start"}, {"mode", "true"}})})}),
         "does not fit parameter 'Start'"},
        {controller({start, shown,
                     el("transition", {{"from", "any"}, {"to", "Shown"}},
                        {el("condition", {{"param", "Start"}, {"mode", "equals"}})})}),
         "needs a value"},
        {controller({shown, el("transition", {{"from", "Shown"}, {"to", "Shown"}})}),
         "a condition or an exit time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string error;
        EXPECT_EQ(parseAnimatorController(c.node, context, &error), nullptr);
        EXPECT_NE(error.find("intro.controller.xml:"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Unlike the faults above, a missing clip doesn't cost the controller. The state keeps its place
// with a null clip, so code that plays a state has to expect null there.
TEST(ControllerReader, AMissingClipIsReportedAndLeavesItsStateEmpty) {
    ClipLoadContext context;
    std::string error;
    auto controller = parseAnimatorController(
        element("controller", {},
                {element("state", {{"name", "Shown"}, {"clip", "Anim/nema"}}, {}, "intro.xml:3")}),
        context, &error);
    ASSERT_TRUE(controller) << error;
    EXPECT_EQ(controller->states[0].clip, nullptr);
    // The message goes to the context, not to the error string, and names both the state's source
    // and the path asked for.
    ASSERT_EQ(context.warnings.size(), 1u);
    EXPECT_NE(context.warnings[0].find("intro.xml:3"), std::string::npos);
    EXPECT_NE(context.warnings[0].find("Anim/nema"), std::string::npos);
}

// The scene file hands a player's elements to its registered reader.
class PlayerElements : public ::testing::Test {
protected:
    void SetUp() override { registerAnimationTypes(registry); }

    // Looks the reader up by type name, as a scene would, and gives false if the type or its
    // reader isn't registered. True means the element was recognised, not that its content was
    // good: a bad clip also gives true. Successive calls add to the same player and context.
    bool read(const DataNode& node) {
        const TypeInfo* info = registry.find("AnimationPlayer");
        return info && info->readElement && info->readElement(player, node, context);
    }

    TypeRegistry registry;
    ClipLoadContext context;
    AnimationPlayer player;
};

// The inline clip is read first and so becomes the default; the listed one joins clips without
// replacing it.
TEST_F(PlayerElements, InlineAndListedClipsJoinThePlayerAndTheFirstBecomesItsDefault) {
    // Listed clips are looked up in the context by path, so the clip has to be there before the
    // item is read.
    context.clips["Anim/panel_out"] = slideClip("panel_out", 1, 0, 1);
    EXPECT_TRUE(read(slideIn()));
    EXPECT_TRUE(read(element("clips", {}, {element("item", {{"value", "Anim/panel_out"}})})));
    ASSERT_TRUE(player.clip);
    EXPECT_EQ(player.clip->name, "anim_scrollHolder");
    EXPECT_EQ(player.clips.size(), 2u);
    EXPECT_TRUE(context.warnings.empty());
}

// Both ways of naming a clip fail here, one by content and one by path. Each leaves a warning and
// neither leaves a null entry in clips.
TEST_F(PlayerElements, ABadInlineClipIsReportedAndGivesThePlayerNoClip) {
    auto bad = element("clip", {{"name", "Inapp izlazi"}, {"length", "1"}},
                       {element("curve", {{"property", "position.y"}}, {key("0", "0")}, "Demo.scene.xml:12")},
                       "Demo.scene.xml:11");
    EXPECT_TRUE(read(bad));
    EXPECT_TRUE(
        read(element("clips", {}, {element("item", {{"value", "Anim/nema"}}, {}, "Demo.scene.xml:14")})));
    EXPECT_FALSE(player.clip);
    EXPECT_TRUE(player.clips.empty());
    ASSERT_EQ(context.warnings.size(), 2u);
    EXPECT_NE(context.warnings[0].find("Demo.scene.xml:12"), std::string::npos) << context.warnings[0];
    EXPECT_NE(context.warnings[0].find("'position.y'"), std::string::npos) << context.warnings[0];
    EXPECT_NE(context.warnings[1].find("Anim/nema"), std::string::npos) << context.warnings[1];
}

}  // namespace
}  // namespace atelier::testing
