// Tangents for normal maps at model import: made from the uvs when the file has none (flat quads
// with their uvs turned and mirrored, a curved strip with smooth normals), and taken from a glTF
// file's TANGENT when it has them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "library_fixture.h"

namespace atelier {
namespace {

// One "o" group: a strip of `columns` quads, its corners given by a function of (u, v) in [0, 1].
struct Strip {
    std::function<Vec3(float u, float v)> position;  // in the file's right-handed axes
    std::function<Vec3(float u, float v)> normal;
    std::function<Vec2(float u, float v)> uv;  // the texture coordinate at (u, v)
    int columns = 1;
};

std::string objOf(const Strip& strip) {
    std::ostringstream out;
    out << "o Piece\n";
    for (int c = 0; c <= strip.columns; ++c) {
        for (int r = 0; r <= 1; ++r) {
            const float u = float(c) / float(strip.columns), v = float(r);
            const Vec3 p = strip.position(u, v), n = strip.normal(u, v);
            const Vec2 t = strip.uv(u, v);
            out << "v " << p.x << " " << p.y << " " << p.z << "\nvn " << n.x << " " << n.y << " " << n.z
                << "\nvt " << t.x << " " << t.y << "\n";
        }
    }
    for (int c = 0; c < strip.columns; ++c) {
        const int a = 2 * c + 1, b = a + 1, d = a + 2,
                  e = a + 3;  // bottom-left, top-left, bottom-right, top-right
        out << "f " << a << "/" << a << "/" << a << " " << d << "/" << d << "/" << d << " " << e << "/" << e
            << "/" << e << "\n";
        out << "f " << a << "/" << a << "/" << a << " " << e << "/" << e << "/" << e << " " << b << "/" << b
            << "/" << b << "\n";
    }
    return out.str();
}

class ModelTangents : public testing::LibraryTest {
protected:
    const Mesh& importedMesh(const std::string& file) {
        model_ = library.templateObject(file);
        EXPECT_TRUE(model_);
        const SceneObject* holder = model_->getComponent<MeshRenderer>() ? model_.get() : nullptr;
        for (const SceneObject* child : model_->children())
            if (!holder && child->getComponent<MeshRenderer>()) holder = child;
        EXPECT_TRUE(holder);
        return *holder->getComponent<MeshRenderer>()->mesh;
    }

private:
    std::shared_ptr<const SceneObject> model_;
};

// The engine mirrors the file's z: what the file calls +z the engine calls -z.
Vec3 mirrored(Vec3 v) {
    return {v.x, v.y, -v.z};
}

TEST_F(ModelTangents, FollowTheDirectionOfRisingUAcrossTurnedMirroredAndCurvedPieces) {
    const auto flatPosition = [](float u, float v) { return Vec3(u, v, 0); };
    const auto towardsFile = [](float, float) { return Vec3(0, 0, 1); };
    struct Case {
        const char* name;
        Strip strip;
        // Where rising u and rising v of the texture run at an engine position.
        std::function<Vec3(Vec3)> alongU, alongV;
    };
    const Case cases[] = {
        {"upright",
         {flatPosition, towardsFile, [](float u, float v) { return Vec2(u, v); }},
         [](Vec3) { return Vec3(1, 0, 0); },
         [](Vec3) { return Vec3(0, 1, 0); }},
        {"turned a quarter",
         {flatPosition, towardsFile, [](float u, float v) { return Vec2(v, 1 - u); }},
         [](Vec3) { return Vec3(0, 1, 0); },
         [](Vec3) { return Vec3(-1, 0, 0); }},
        {"mirrored",
         {flatPosition, towardsFile, [](float u, float v) { return Vec2(1 - u, v); }},
         [](Vec3) { return Vec3(-1, 0, 0); },
         [](Vec3) { return Vec3(0, 1, 0); }},
        // A sleeve-like half cylinder about y with smooth normals: u runs round it, v up it.
        {"curved",
         {[](float u, float v) { return Vec3(std::sin(u * 3.f), v, std::cos(u * 3.f)); },
          [](float u, float) { return Vec3(std::sin(u * 3.f), 0, std::cos(u * 3.f)); },
          [](float u, float v) { return Vec2(u, v); }, 8},
         [](Vec3 p) { return glm::normalize(Vec3(-p.z, 0, p.x)); },
         [](Vec3) { return Vec3(0, 1, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("FBX/") + c.name;
        write(file + ".obj", objOf(c.strip));
        const Mesh& mesh = importedMesh(file);
        ASSERT_EQ(mesh.tangents.size(), mesh.positions.size());
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const Vec3 n = mesh.normals[i], t = Vec3(mesh.tangents[i]);
            const float w = mesh.tangents[i].w;
            EXPECT_NEAR(glm::length(t), 1.0f, 1e-4f);
            EXPECT_NEAR(glm::dot(t, n), 0.0f, 1e-4f);
            EXPECT_TRUE(w == 1.0f || w == -1.0f);
            EXPECT_GT(glm::dot(t, c.alongU(mesh.positions[i])), 0.99f) << "vertex " << i;
            EXPECT_GT(glm::dot(glm::cross(n, t) * w, c.alongV(mesh.positions[i])), 0.99f) << "vertex " << i;
        }
    }
}

// Rukav01.gltf (fixtures/make_models.py) faces glTF +z with u along +x, yet its TANGENT says +y
// (bitangent -x): the file's frame is kept, carried into the engine's mirrored axes.
TEST_F(ModelTangents, AreTakenFromTheFileWhenItHasThem) {
    copy(testing::sourceDir() / "tests/engine/assets/fixtures/Rukav01.gltf", "FBX/Rukav01.gltf");
    const Mesh& mesh = importedMesh("FBX/Rukav01");
    ASSERT_EQ(mesh.tangents.size(), mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 t = Vec3(mesh.tangents[i]);
        EXPECT_NEAR(glm::dot(t, Vec3(0, 1, 0)), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(glm::cross(mesh.normals[i], t) * mesh.tangents[i].w, mirrored(Vec3(-1, 0, 0))),
                  0.99f);
    }
}

}  // namespace
}  // namespace atelier
