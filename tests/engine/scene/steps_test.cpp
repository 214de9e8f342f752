// Step order, first-frame timing and the activity rules that every game component relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace atelier {
namespace {

// Records each life-cycle step of the components as "tag.step" in one journal, so a test can
// compare the whole order at once. The journal lives outside the scene because components still
// write to it while they are being destroyed. It is shared by all tests here, so each starts by
// clearing it, and clears it again to look at one phase alone.
std::vector<std::string> journal;

class Recorder : public ComponentBase<Recorder> {
public:
    explicit Recorder(std::string name = {}) : tag(std::move(name)) {}
    std::string tag;
    void awake() override { journal.push_back(tag + ".awake"); }
    void onEnable() override { journal.push_back(tag + ".enable"); }
    void onDisable() override { journal.push_back(tag + ".disable"); }
    void start() override { journal.push_back(tag + ".start"); }
    void update() override { journal.push_back(tag + ".update"); }
    void lateUpdate() override { journal.push_back(tag + ".late"); }
    void onDestroy() override { journal.push_back(tag + ".destroy"); }
};

// Added to an object that is active in a scene, a component wakes inside the add call.
Recorder* addRecorder(SceneObject& object, std::string tag) {
    return object.addComponent<Recorder>(std::move(tag));
}

class StepsTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Scene scene;
};

TEST_F(StepsTest, EveryCreationStepOfALoadedTreeRunsBeforeAnyFirstFrameStep) {
    // The tree is built outside a scene, so adding components and children wakes nothing yet.
    // scene.add() then wakes the whole tree before it enables any of it, which lets onEnable()
    // count on every awake() being done.
    auto tree = std::make_unique<SceneObject>("root");
    addRecorder(*tree, "a");
    auto child = std::make_unique<SceneObject>("child");
    addRecorder(*child, "b");
    tree->adoptChild(std::move(child));
    scene.add(std::move(tree));
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "b.awake", "a.enable", "b.enable"}));

    journal.clear();
    scene.step(1 / 60.f);
    // Steps go phase by phase across all components, not component by component: both starts, then
    // both updates, then both late updates.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(StepsTest, ComponentOnAnInactiveObjectWakesWhenFirstActivated) {
    SceneObject* holder = scene.createObject("holder");
    // Deactivated before the component is added; on an active object it would wake inside the add
    // call.
    holder->setActive(false);
    addRecorder(*holder, "x");
    scene.step(1 / 60.f);
    EXPECT_TRUE(journal.empty());

    holder->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"x.awake", "x.enable"}));
    journal.clear();
    scene.step(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"x.start", "x.update", "x.late"}));
}

TEST_F(StepsTest, InactiveParentSilencesChildrenAndDisabledComponentsRunNoSteps) {
    SceneObject* parent = scene.createObject("parent");
    SceneObject* child = scene.createObject("child", parent);
    addRecorder(*child, "c");
    Recorder* off = addRecorder(*parent, "p");
    off->setEnabled(false);
    scene.step(1 / 60.f);
    // Drops what both recorders wrote while waking and running, and the disable of "p".
    journal.clear();

    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    scene.step(1 / 60.f);
    // "p" was already disabled, so losing its object's activity gives it no second disable step.
    // The child hears of it though its own flag stays true.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.disable"}));
}

TEST_F(StepsTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    // Adds one recorder from inside the update phase, and the flag keeps later frames from adding
    // more. The newcomer wakes and is enabled at once, but gets no late update in that frame,
    // since its start() has not run yet.
    struct Spawner : ComponentBase<Spawner> {
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            addRecorder(object(), "late-comer");
        }
    };
    SceneObject* o = scene.createObject("o");
    o->addComponent<Spawner>();
    scene.step(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late-comer.awake", "late-comer.enable"}));
    journal.clear();
    scene.step(1 / 60.f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"late-comer.start", "late-comer.update", "late-comer.late"}));
}

TEST_F(StepsTest, DestroyedObjectVanishesAtOnceAndRunsItsDestroyStep) {
    SceneObject* o = scene.createObject("doomed");
    addRecorder(*o, "d");
    scene.step(1 / 60.f);
    journal.clear();
    scene.destroy(o);
    // Both steps ran inside destroy(), with no frame in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"d.disable", "d.destroy"}));
    EXPECT_EQ(scene.find("doomed"), nullptr);
    EXPECT_EQ(scene.findIncludingInactive("doomed"), nullptr);
    scene.destroy(o);  // twice is harmless while the memory lives to the end of the frame
    scene.step(1 / 60.f);
    // Neither the second destroy nor the end of the frame repeated a step.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(StepsTest, FindSeesActiveObjectsOnlyAndFindChildSeesInactiveChildren) {
    SceneObject* panel = scene.createObject("Panel");
    SceneObject* label = scene.createObject("Label", panel);
    EXPECT_EQ(scene.find("Label"), label);
    label->setActive(false);
    EXPECT_EQ(scene.find("Label"), nullptr);
    EXPECT_EQ(panel->findChild("Label"), label);
    label->setActive(true);
    panel->setActive(false);
    EXPECT_EQ(scene.find("Label"), nullptr) << "an active object under an inactive parent is not found";
    EXPECT_EQ(scene.findIncludingInactive("Label"), label);
}

TEST_F(StepsTest, CopyOfATreeIsDeepAndItsReferencesPointIntoTheCopy) {
    struct Pointer : ComponentBase<Pointer> {
        SceneObject* target = nullptr;
        // The copied component begins with the original's pointer. The map turns it into the
        // matching object of the new tree; without this the copy would still point at the first
        // tile's badge.
        void remapReferences(const ObjectMap& map) override { target = map.map(target); }
    };
    SceneObject* tile = scene.createObject("tile");
    SceneObject* badge = scene.createObject("badge", tile);
    badge->setLocalPosition({1, 2, 3});
    tile->addComponent<Pointer>()->target = badge;

    SceneObject* copy = scene.instantiate(*tile);
    ASSERT_NE(copy, tile);
    SceneObject* copiedBadge = copy->findChild("badge");
    ASSERT_NE(copiedBadge, nullptr);
    EXPECT_NE(copiedBadge, badge);
    EXPECT_EQ(copiedBadge->localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(copy->getComponent<Pointer>()->target, copiedBadge);
}

}  // namespace
}  // namespace atelier

namespace atelier {
namespace {

// Uses no fixture, so it clears the journal itself. "s" never woke and therefore hears no end; "g"
// had its end steps in destroy(), before the inner clear, and must not get them again when the
// scene goes.
TEST(SceneEndTest, ComponentsThatWokeHearTheirEndWhenTheSceneGoes) {
    journal.clear();
    {
        Scene scene;
        addRecorder(*scene.createObject("awake"), "a");
        SceneObject* asleep = scene.createObject("asleep");
        asleep->setActive(false);
        addRecorder(*asleep, "s");
        SceneObject* gone = scene.createObject("gone");
        addRecorder(*gone, "g");
        scene.destroy(gone);
        journal.clear();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.destroy"}));
}

}  // namespace
}  // namespace atelier
