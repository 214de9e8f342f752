// A mesh's bounds are measured once and kept, yet follow every change the drawing must see: an edit
// announced with changed(), and positions added while the mesh is still being built.
#include <gtest/gtest.h>

#include "engine/scene/mesh.h"

namespace atelier {
namespace {

TEST(MeshBounds, FollowAnEditAnnouncedWithChanged) {
    Mesh mesh = Mesh::quad();
    EXPECT_NEAR(mesh.bounds().size().x, 1, 1e-6f);
    for (Vec3& p : mesh.positions)
        p *= 3.0f;
    mesh.changed();
    EXPECT_NEAR(mesh.bounds().size().x, 3, 1e-6f);
}

TEST(MeshBounds, FollowPositionsAddedWhileTheMeshIsBuilt) {
    Mesh mesh;
    mesh.positions.push_back({0, 0, 0});
    EXPECT_NEAR(mesh.bounds().size().y, 0, 1e-6f);
    for (int i = 1; i <= 64; ++i)
        mesh.positions.push_back({0, float(i), 0});
    EXPECT_NEAR(mesh.bounds().size().y, 64, 1e-6f);
}

}  // namespace
}  // namespace atelier
