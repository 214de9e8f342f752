// Ray casts: layer masks, distance limits, disabled colliders, inactive objects and nearest hits.
#include <gtest/gtest.h>

#include "engine/scene/box_collider.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"

namespace atelier {
namespace {

// Casts one ray, from z -10 towards +z, at box colliders standing on its path and compares hits by
// object name. button() puts an object with a collider on a layer, and hitName() turns the hit
// into that object's name, or a miss into an empty string. Tests change the ray, the objects or
// the collider between casts without stepping the scene, so a cast has to see each change at once.
class RaycastTest : public ::testing::Test {
protected:
    BoxCollider* button(const char* name, float z, int layer) {
        SceneObject* o = scene.createObject(name);
        o->setLocalPosition({0, 0, z});
        o->setLayer(layer);
        return o->addComponent<BoxCollider>();
    }
    std::string hitName(int mask, float maxDistance = 500) {
        auto hit = raycast(scene, ray, maxDistance, mask);
        return hit ? hit->object->name() : "";
    }
    Scene scene;
    Ray ray{{0, 0, -10}, {0, 0, 1}};
};

TEST_F(RaycastTest, NearestColliderInTheMaskWins) {
    button("far", 5, 0);
    button("tile", 0, 8);
    button("water", -2, 4);
    struct Case {
        int mask;
        const char* expected;
    };
    // The mask has one bit per layer: 256 is bit 8, the tile, and 512 is bit 9, where nothing
    // stands. -273 is ~(256 + 16), so layers 8 and 4 drop out and "far" on layer 0 is left.
    for (Case c : {Case{kAllLayers, "water"}, Case{-273, "far"}, Case{256, "tile"}, Case{512, ""},
                   Case{kDefaultRaycastLayers, "water"}}) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(hitName(c.mask), c.expected);
    }
}

TEST_F(RaycastTest, DistanceLimitDisabledCollidersAndInactiveObjectsAreSkipped) {
    BoxCollider* nearOne = button("near", 0, 0);
    button("far", 20, 0);
    EXPECT_EQ(hitName(kAllLayers, 5), "");  // the near box's face is 9.5 away
    EXPECT_EQ(hitName(kAllLayers, 9.6f), "near");
    nearOne->setEnabled(false);
    EXPECT_EQ(hitName(kAllLayers), "far");
    nearOne->setEnabled(true);
    nearOne->object().setActive(false);
    EXPECT_EQ(hitName(kAllLayers), "far");
}

TEST_F(RaycastTest, ColliderFollowsItsObjectsScaleAndRotation) {
    BoxCollider* box = button("panel", 0, 0);
    box->size = {1, 1, 0};  // a flat button
    box->object().setLocalScale({4, 1, 1});
    // Scaled by 4, the unit-wide box reaches from x -2 to 2, so 1.9 hits and 2.1 misses.
    ray.origin = {1.9f, 0, -10};
    EXPECT_EQ(hitName(kAllLayers), "panel");
    ray.origin = {2.1f, 0, -10};
    EXPECT_EQ(hitName(kAllLayers), "");
    // A quarter turn about z lays the long side along y.
    box->object().setLocalEulerAngles({0, 0, 90});
    ray.origin = {0, 1.9f, -10};
    EXPECT_EQ(hitName(kAllLayers), "panel");
    EXPECT_NEAR(box->bounds().size().y, 4, 1e-4f);
}

TEST_F(RaycastTest, AnObjectScaledToNothingIsNeverHit) {
    button("shrunk", 0, 0)->object().setLocalScale(Vec3(0));
    button("behind", 5, 0);
    for (Vec3 origin : {Vec3(0, 0, -10), Vec3(30, 30, -10)}) {
        ray.origin = origin;
        EXPECT_NE(hitName(kAllLayers), "shrunk");
    }
    ray.origin = {0, 0, -10};
    EXPECT_EQ(hitName(kAllLayers), "behind");
}

}  // namespace
}  // namespace atelier
