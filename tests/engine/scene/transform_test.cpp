// Transforms: parenting with and without keeping the world placement, turning about an own axis,
// Euler angles, and the screen mapping of both kinds of camera.
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"

namespace atelier {
namespace {

// Compares vectors component by component within a tolerance, since the transforms and camera
// mappings checked here go through rotations and divisions that leave rounding errors. The tests
// build small object trees or a single camera, move or turn them and read the world placement
// straight away, without stepping the scene. The camera tests go from world to screen and back, so
// the two directions check each other.
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Transform, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    Scene scene;
    SceneObject* holder = scene.createObject("holder");
    holder->setLocalPosition({10, 0, 0});
    holder->setLocalScale({2, 2, 2});
    holder->setLocalEulerAngles({0, 90, 0});
    SceneObject* bag = scene.createObject("bag");
    bag->setLocalPosition({1, 2, 3});

    // To stay in place the bag gets a new local placement: its offset (-9, 2, 3) from the holder,
    // turned back and halved, is (-1.5, 1, -4.5), and its local scale becomes 0.5.
    bag->setParent(holder, true);
    expectNear(bag->position(), {1, 2, 3});
    expectNear(bag->lossyScale(), {1, 1, 1});

    SceneObject* other = scene.createObject("other");
    other->setLocalPosition({1, 0, 0});
    other->setParent(holder, false);
    expectNear(other->localPosition(), {1, 0, 0});
    // Turned 90 degrees about y (left-handed: +x goes to -z), scaled 2, moved 10 along x.
    expectNear(other->position(), {10, 0, -2});

    // Without a parent, local and world placement are the same, so the values kept above have to
    // come back unharmed.
    bag->setParent(nullptr, true);
    expectNear(bag->position(), {1, 2, 3});
    EXPECT_EQ(bag->parent(), nullptr);
}

TEST(Transform, RotateTurnsAboutTheObjectsOwnAxis) {
    Scene scene;
    SceneObject* pedestal = scene.createObject("pedestal");
    pedestal->setLocalEulerAngles({-90, 0, 0});  // lying down: its own z points up the world
    pedestal->rotate({0, 0, 1}, 30);
    Vec3 forward = pedestal->forward();
    // Turning about its own z leaves that axis pointing up, while right swings 30 degrees within
    // the ground plane. A turn about the world's z would have tipped forward over.
    expectNear(forward, {0, 1, 0});
    Vec3 right = pedestal->right();
    expectNear(right, {std::cos(glm::radians(30.0f)), 0, -std::sin(glm::radians(30.0f))});
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(45, 0, 300), Vec3(300, 120, 15)}) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        Quat q = quatFromEuler(e);
        Quat back = quatFromEuler(eulerFromQuat(q));
        // Different Euler angles can describe one rotation, so the rotations are compared rather
        // than the angles. q and -q also turn alike, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
}

TEST(Camera, OrthographicScreenPointsMapToWorldAndBack) {
    Scene scene;  // without an engine a camera sees a 1920x1080 screen
    SceneObject* holder = scene.createObject("Main Camera");
    holder->setLocalPosition({0, 0, -10});
    auto* camera = holder->addComponent<Camera>();
    camera->projection = Projection::Orthographic;
    camera->orthographicSize = 5;

    // The z of a screen point is the distance in front of the camera: 10 from z -10 is 0.
    expectNear(camera->screenToWorldPoint({960, 540, 10}), {0, 0, 0});
    Vec3 left = camera->screenToWorldPoint({0, 0, 0});
    // The size is half the height of the view, so the half width is 5 * 1920 / 1080, about 8.89.
    // Screen (0, 0) is the lower left corner.
    expectNear(left, {-5 * 1920.0f / 1080.0f, -5, -10});
    Vec3 screen = camera->worldToScreenPoint({1, 2, 0});
    expectNear(camera->screenToWorldPoint(screen), {1, 2, 0});
    EXPECT_NEAR(screen.z, 10, 1e-4f);

    Ray ray = camera->screenPointToRay({960, 540, 0});
    expectNear(ray.direction, {0, 0, 1});
}

TEST(Camera, PerspectiveRayGoesThroughTheWorldPointOfItsScreenPoint) {
    Scene scene;
    SceneObject* holder = scene.createObject("Main Camera2");
    holder->setLocalPosition({-6.4f, 27, 6});
    holder->setLocalEulerAngles({10, 180, 0});
    auto* camera = holder->addComponent<Camera>();
    camera->fieldOfView = 21.5f;

    Vec3 target{-6.3f, 26.5f, 0};
    Vec3 screen = camera->worldToScreenPoint(target);
    Ray ray = camera->screenPointToRay(screen);
    Vec3 toTarget = glm::normalize(target - ray.origin);
    // Both vectors have length 1, so a dot product of 1 means the same direction.
    EXPECT_NEAR(glm::dot(toTarget, ray.direction), 1.0f, 1e-5f);
    expectNear(camera->screenToWorldPoint(screen), target, 1e-3f);
}

}  // namespace
}  // namespace atelier
