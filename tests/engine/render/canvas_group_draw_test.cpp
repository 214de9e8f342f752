// A panel under a canvas group at alpha 0 draws nothing, while the camera under it still draws
// what it sees; a group at any other alpha, or a disabled one, changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

// Builds the draw list of a small scene and compares the names drawn in it. SetUp puts "card"
// right under the panel that carries the group, "title" one level deeper, and "outside" at the
// root as a control. The tests change the group or add a camera, then call drawn(), which builds a
// fresh list from the scene as it stands.
class CanvasGroupDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* eye = scene.createObject("camera");
        eye->setLocalPosition({0, 0, -10});
        eye->addComponent<Camera>();
        panel = scene.createObject("panel");
        group = panel->addComponent<CanvasGroup>();
        quad("card", panel);
        quad("title", scene.createObject("content", panel));
        quad("outside", nullptr);
    }
    void quad(const char* name, SceneObject* parent) {
        SceneObject* o = scene.createObject(name, parent);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = mesh;
        r->setSharedMaterial(std::make_shared<Material>("Atelier/Unlit"));
    }
    // Joins the opaque lists of the passes, so a quad seen by two cameras is named twice. Sorting
    // drops the drawing order, which these tests do not compare.
    std::vector<std::string> drawn() {
        std::vector<std::string> out;
        for (const CameraPass& pass : buildDrawList(scene).passes)
            for (const DrawItem& item : pass.opaque)
                out.push_back(item.renderer->object().name());
        std::sort(out.begin(), out.end());
        return out;
    }

    Scene scene;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(Mesh::quad());
    SceneObject* panel = nullptr;
    CanvasGroup* group = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(CanvasGroupDrawTest, AlphaZeroHidesEverythingBelowTheGroup) {
    struct Case {
        float alpha;
        bool enabled;
        Names expected;
    };
    // The rows share one group, so each sets both alpha and the switch rather than inherit them
    // from the row before.
    for (const Case& c :
         {Case{1, true, {"card", "outside", "title"}}, Case{0.5f, true, {"card", "outside", "title"}},
          Case{0, true, {"outside"}}, Case{0, false, {"card", "outside", "title"}}}) {
        SCOPED_TRACE(testing::Message() << c.alpha << " enabled " << c.enabled);
        group->alpha = c.alpha;
        group->setEnabled(c.enabled);
        EXPECT_EQ(drawn(), c.expected);
    }
}

TEST_F(CanvasGroupDrawTest, ACameraBelowAHiddenGroupStillDraws) {
    SceneObject* inner = scene.createObject("inner camera", panel);
    inner->setLocalPosition({0, 0, -10});
    inner->addComponent<Camera>()->depth = 1;
    group->alpha = 0;
    EXPECT_EQ(buildDrawList(scene).passes.size(), 2u);
    // One "outside" from each camera: the panel's own quads are in neither pass.
    EXPECT_EQ(drawn(), (Names{"outside", "outside"}));
}

}  // namespace
}  // namespace atelier
