// Model import through the library: node names as the game keys them, the mirrored z axis with
// its winding, texture coordinates, materials and node animations, on two small glTF files made by
// fixtures/make_models.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/anim/animation_player.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/model_import.h"
#include "engine/assets/model_parts.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"
#include "library_fixture.h"

namespace atelier {
namespace {

// One absolute tolerance serves positions, quaternion dot products and curve values, which all
// come out of float arithmetic.
constexpr float near = 1e-4f;

std::filesystem::path fixtures() {
    return testing::sourceDir() / "tests/engine/assets/fixtures";
}

// Lists direct children only, in sibling order, so comparing the result checks the order of the
// nodes as well as their names.
std::vector<std::string> childNames(const SceneObject& object) {
    std::vector<std::string> names;
    for (const SceneObject* child : object.children())
        names.push_back(child->name());
    return names;
}

// Uses EXPECT rather than ASSERT, so one call reports each axis that is off and the test goes on.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, near);
    EXPECT_NEAR(actual.y, expected.y, near);
    EXPECT_NEAR(actual.z, expected.z, near);
}

// The side a triangle faces, by the engine's winding (see Mesh::quad).
Vec3 facing(const Mesh& mesh, const std::vector<std::uint32_t>& triangles, size_t first) {
    // The cross product of the two edges leaving the first corner gives the side. With corners
    // (0,0,0), (0,1,0), (1,0,0) it is (0,0,-1); swapping the last two gives (0,0,1). The argument
    // first is an offset into the index list, so the second triangle starts at 3.
    const Vec3 a = mesh.positions[triangles[first]];
    const Vec3 b = mesh.positions[triangles[first + 1]];
    const Vec3 c = mesh.positions[triangles[first + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

// The nearest pixel to a texture coordinate; v = 0 is row 0, the bottom of the picture.
std::vector<int> sample(const Image& image, Vec2 uv) {
    // A coordinate of exactly 1 would land one past the edge: with width 2, 0.75 gives column 1,
    // while 1.0 gives 2 and is clamped back to 1.
    const int x = std::clamp(int(uv.x * float(image.width)), 0, image.width - 1);
    const int y = std::clamp(int(uv.y * float(image.height)), 0, image.height - 1);
    const std::uint8_t* pixel = image.at(x, y);
    // The two pointers select the vector's range constructor, which widens each byte to an int, so
    // pixels compare with plain number lists and print as numbers.
    return {pixel, pixel + image.channels};
}

// The result points into the clip and lives no longer than it does. Null means the clip does not
// drive that property, which some tests expect.
const AnimationCurve* findCurve(const AnimationClip& clip, std::string_view path, std::string_view property) {
    for (const AnimationCurve& curve : clip.curves)
        if (curve.path == path && propertyName(curve.property) == property) return &curve;
    return nullptr;
}

class ModelImportTest : public ::testing::Test {
protected:
    // The library's root is the fixture folder, so assets are named by bare stem, without folder
    // or extension. Each test gets a new library and so starts with nothing loaded by another.
    AssetLibrary library{fixtures()};
};

TEST_F(ModelImportTest, SeveralTopNodesGoUnderARootNamedAfterTheFile) {
    auto model = library.templateObject("Majica01");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name(), "Majica01");
    EXPECT_EQ(childNames(*model), (std::vector<std::string>{"1_GEO_Majica01", "Pedestal"}));
    const SceneObject* garment = model->findChild("1_GEO_Majica01");
    ASSERT_TRUE(garment);
    EXPECT_EQ(childNames(*garment), (std::vector<std::string>{"GEO_Majica01_L", "GEO_Majica01_R"}));
    // Mirroring z changes the sign of no scale component, unlike positions and rotations.
    expectNear(model->findChild("Pedestal")->localScale(), {2, 2, 2});
}

TEST_F(ModelImportTest, ASingleTopNodeNamedLikeTheFileIsTheRoot) {
    auto model = library.templateObject("Torba10");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name(), "Torba10");
    EXPECT_EQ(childNames(*model), (std::vector<std::string>{"Strap"}));
    // The mesh sits on the root itself, since no extra object is put above a single top node that
    // already has the file's name.
    ASSERT_TRUE(model->getComponent<MeshRenderer>());
    EXPECT_FALSE(model->getComponent<AnimationPlayer>());
}

TEST_F(ModelImportTest, PlacementsAreMirroredInZ) {
    auto model = library.templateObject("Majica01");
    ASSERT_TRUE(model);
    const SceneObject* garment = model->findChild("1_GEO_Majica01");
    // Only z changes sign: the file's (1, 2, 3) arrives as (1, 2, -3).
    expectNear(garment->localPosition(), {1, 2, -3});
    // 90 degrees about +y in the file turns the other way about the engine's y.
    const Quat turned = garment->localRotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // its absolute value is tested. Mirroring z negates the x and y parts: (w 0.707, y 0.707), a
    // turn of 90 degrees, becomes (0.707, -0.707), a turn of -90.
    EXPECT_NEAR(std::abs(glm::dot(turned, angleAxis(-90, {0, 1, 0}))), 1.0f, near);
    expectNear(library.templateObject("Torba10")->findChild("Strap")->localPosition(), {0, 0, -2});
}

TEST_F(ModelImportTest, MeshesAreMirroredAndKeepTheirFrontAndTextureCoordinates) {
    auto model = library.templateObject("Majica01");
    ASSERT_TRUE(model);
    const auto* renderer =
        model->findDescendant("1_GEO_Majica01/GEO_Majica01_L")->getComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->mesh);
    const Mesh& mesh = *renderer->mesh;
    // Four vertices serve two triangles that share an edge; positions, uvs and normals are
    // parallel arrays with one entry per vertex.
    ASSERT_EQ(mesh.positions.size(), 4u);
    ASSERT_EQ(mesh.uvs.size(), 4u);
    ASSERT_EQ(mesh.normals.size(), 4u);
    const auto picture = renderer->sharedMaterial(0)->mainTexture();
    ASSERT_TRUE(picture);
    // Each corner samples the pixel it was painted with in the file.
    struct Corner {
        Vec3 position;
        std::vector<int> pixel;
    };
    for (const Corner& c : {Corner{{0, 0, 0}, {255, 0, 0, 255}}, Corner{{1, 0, 0}, {0, 255, 0, 255}},
                            Corner{{0, 1, 0}, {0, 0, 255, 255}}, Corner{{0, 0, -1}, {255, 255, 255, 255}}}) {
        SCOPED_TRACE(::testing::Message() << c.position.x << " " << c.position.y << " " << c.position.z);
        // Corners are found by position, so the test does not depend on the order in which the
        // importer stores vertices.
        auto at = std::find_if(mesh.positions.begin(), mesh.positions.end(),
                               [&](Vec3 p) { return glm::distance(p, c.position) < near; });
        ASSERT_NE(at, mesh.positions.end());
        const size_t index = size_t(at - mesh.positions.begin());
        // This ties the direction of v to the order of the rows. The corner at the origin is red,
        // which is in the upper row; flipping only the picture or only the uvs would give blue.
        EXPECT_EQ(sample(picture->image(), mesh.uvs[index]), c.pixel);
        // The normals are carried over, not rebuilt from the faces: the corner at (0,0,-1) belongs
        // only to the triangle facing +y, yet its normal is (0,0,-1).
        expectNear(mesh.normals[index], {0, 0, -1});
    }
    // One submesh with six indices is two triangles, starting at offsets 0 and 3. The first lies
    // in the plane z = 0, so mirroring moves none of its corners; only reversed index order turns
    // it from +z to -z.
    ASSERT_EQ(mesh.submeshes.size(), 1u);
    ASSERT_EQ(mesh.submeshes[0].size(), 6u);
    // The first triangle faced a glTF camera; it faces the engine's cameras, which look along +z.
    expectNear(facing(mesh, mesh.submeshes[0], 0), {0, 0, -1});
    // Mirroring z does not change a +y direction, but it does reverse the sense of the corners.
    // Left in the file's order, they would make this triangle face -y.
    expectNear(facing(mesh, mesh.submeshes[0], 3), {0, 1, 0});
}

TEST_F(ModelImportTest, MaterialsCarryBaseColourTextureAndShader) {
    auto model = library.templateObject("Majica01");
    ASSERT_TRUE(model);
    const auto* right = model->findDescendant("1_GEO_Majica01/GEO_Majica01_R")->getComponent<MeshRenderer>();
    ASSERT_TRUE(right && right->mesh);
    // Submeshes and materials pair up by index, so their counts must agree: submesh 0 uses Cloth
    // and submesh 1 uses Skin_Decal.
    ASSERT_EQ(right->mesh->submeshes.size(), 2u);
    ASSERT_EQ(right->sharedMaterials().size(), 2u);

    const auto cloth = right->sharedMaterial(0);
    EXPECT_EQ(cloth->name(), "Cloth");
    EXPECT_EQ(cloth->shader(), "Atelier/Lit");
    EXPECT_EQ(cloth->color("_Color"), (Color{1, 0.5f, 0.25f, 1}));
    const auto picture = cloth->texture("_MainTex");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 2);
    ASSERT_EQ(picture->height(), 2);
    // Row 0 is the bottom of the picture: blue, white; the top row is red, green.
    const std::uint8_t* bottomLeft = picture->image().at(0, 0);
    const std::uint8_t* topLeft = picture->image().at(0, 1);
    EXPECT_EQ(std::vector<int>(bottomLeft, bottomLeft + 4), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(std::vector<int>(topLeft, topLeft + 4), (std::vector<int>{255, 0, 0, 255}));

    const auto decal = right->sharedMaterial(1);
    EXPECT_EQ(decal->name(), "Skin_Decal");
    EXPECT_EQ(decal->shader(), "Atelier/LitDecal");
    EXPECT_EQ(decal->color("_Color"), (Color{0.2f, 0.4f, 0.6f, 1}));
    // A material without a picture gives null, so callers have to check before using the texture.
    EXPECT_FALSE(decal->texture("_MainTex"));

    // Both pieces share the file's material, as they share it in the file.
    const auto* left = model->findDescendant("1_GEO_Majica01/GEO_Majica01_L")->getComponent<MeshRenderer>();
    // This compares identity, not content: a change made to the shared material shows on both
    // pieces.
    EXPECT_EQ(left->sharedMaterial(0), cloth);
}

TEST_F(ModelImportTest, ANodeAnimationBecomesAClipOnTheRoot) {
    auto model = library.templateObject("Majica01");
    ASSERT_TRUE(model);
    auto* player = model->getComponent<AnimationPlayer>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->clip);
    const AnimationClip& wave = *player->clip;
    EXPECT_EQ(wave.name, "Wave");
    EXPECT_NEAR(wave.length, 1.0f, near);

    // Curve paths start below the object that holds the player, so the root's own name is not part
    // of them.
    const std::string path = "1_GEO_Majica01/GEO_Majica01_L";
    const AnimationCurve* z = findCurve(wave, path, "localPosition.z");
    ASSERT_TRUE(z);
    EXPECT_NEAR(z->evaluate(0), 0, near);
    // Curve values are mirrored like static placements, so z runs from 0 to -3 while y reaches 2
    // with its sign kept.
    EXPECT_NEAR(z->evaluate(1), -3, near);
    EXPECT_NEAR(findCurve(wave, path, "localPosition.y")->evaluate(1), 2, near);

    // Each quaternion component has its own curve, and Quat takes w first. Components interpolated
    // separately need not give unit length, hence the normalize before the comparison.
    const Quat end(findCurve(wave, path, "localRotation.w")->evaluate(1),
                   findCurve(wave, path, "localRotation.x")->evaluate(1),
                   findCurve(wave, path, "localRotation.y")->evaluate(1),
                   findCurve(wave, path, "localRotation.z")->evaluate(1));
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(end), angleAxis(-90, {0, 1, 0}))), 1.0f, near);
    // The file animates no scale, so the clip leaves scale to whatever else drives it.
    EXPECT_FALSE(findCurve(wave, path, "localScale.x"));
}

TEST_F(ModelImportTest, PivotChainsFoldIntoTheNodeTheyBelongTo) {
    auto model = library.templateObject("Pojas03");
    ASSERT_TRUE(model);
    // No pivot node is left in the hierarchy: the root's only child is the node they belonged to,
    // which now holds their combined position and turn.
    EXPECT_EQ(childNames(*model), (std::vector<std::string>{"Kopca"}));
    const SceneObject* clasp = model->findChild("Kopca");
    expectNear(clasp->localPosition(), {1, 2, -3});
    EXPECT_NEAR(std::abs(glm::dot(clasp->localRotation(), angleAxis(-90, {0, 1, 0}))), 1.0f, near);
    EXPECT_EQ(childNames(*clasp), (std::vector<std::string>{"Trn"}));

    // The translation pivot's animation moves the clasp and leaves its turn alone.
    auto* player = model->getComponent<AnimationPlayer>();
    ASSERT_TRUE(player && player->clip);
    const AnimationCurve* z = findCurve(*player->clip, "Kopca", "localPosition.z");
    ASSERT_TRUE(z);
    EXPECT_NEAR(z->evaluate(1), -3, near);
    // A rotation curve here would overwrite the turn of -90 degrees whenever the clip plays, so a
    // channel the file does not animate must produce no curve.
    EXPECT_FALSE(findCurve(*player->clip, "Kopca", "localRotation.w"));
}

TEST_F(ModelImportTest, PivotOwnersAreTheNamesBeforeTheMarker) {
    struct Case {
        std::string node;
        std::string owner;
    };
    // The owner is everything before the whole marker, with underscores inside the name kept. An
    // empty result means the node is no pivot, as with a name that has no marker or only the
    // beginning of one.
    for (const Case& c : {Case{"Kopca_$AssimpFbx$_Translation", "Kopca"},
                          Case{"1_GEO_Odeca_Majica01_$AssimpFbx$_PreRotation", "1_GEO_Odeca_Majica01"},
                          Case{"Kopca", ""}, Case{"Kopca_$Assimp", ""}}) {
        EXPECT_EQ(model_parts::pivotOwner(c.node), c.owner) << c.node;
    }
}

TEST_F(ModelImportTest, TheFirstMeshOfAModelIsAMeshAsset) {
    auto mesh = library.mesh("Torba10");
    ASSERT_TRUE(mesh);
    // Both routes lead to the same mesh object, so asking for the mesh alone makes no second copy.
    EXPECT_EQ(mesh, library.templateObject("Torba10")->getComponent<MeshRenderer>()->mesh);
    EXPECT_EQ(library.mesh("Builtin/Quad")->positions.size(), 4u);
}

// OBJ files have a file-level root of their own, and name their textures as the artist's machine
// had them.
class ObjImportTest : public testing::LibraryTest {
protected:
    void SetUp() override {
        // The texture path is absolute and uses backslashes, so only its last part, Kozna.png, can
        // match the picture written beside the model.
        write("FBX/Cipele.mtl", "newmtl Kozna\nKd 0.5 0.25 0\nmap_Kd C:\\Art\\Textures\\Kozna.png\n");
        writePng("FBX/Kozna.png", 4);
        // OBJ vertex numbers start at 1 and run on through the whole file, so the second group's
        // face uses 4 5 6 rather than starting again.
        write("FBX/Cipele.obj", R"(mtllib Cipele.mtl
o Leva
v 0 0 0
v 1 0 0
v 0 1 0
usemtl Kozna
f 1 2 3
o Desna
v 0 0 1
v 1 0 1
v 0 1 1
usemtl Kozna
f 4 5 6
)");
        write("FBX/Kapa.obj", "o Kapa\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    }
};

TEST_F(ObjImportTest, GroupsComeUnderARootNamedAfterTheFile) {
    auto shoes = library.templateObject("FBX/Cipele");
    ASSERT_TRUE(shoes);
    EXPECT_EQ(shoes->name(), "Cipele");
    EXPECT_EQ(childNames(*shoes), (std::vector<std::string>{"Leva", "Desna"}));
    auto cap = library.templateObject("FBX/Kapa");
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->name(), "Kapa");
    // The only group already has the file's name, so it becomes the root and carries the renderer,
    // with no child below it.
    EXPECT_EQ(cap->childCount(), 0);
    EXPECT_TRUE(cap->getComponent<MeshRenderer>());
}

TEST_F(ObjImportTest, ATextureBesideTheModelComesThroughTheLibrary) {
    auto shoes = library.templateObject("FBX/Cipele");
    ASSERT_TRUE(shoes);
    const auto* renderer = shoes->findChild("Leva")->getComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    const auto leather = renderer->sharedMaterial(0);
    EXPECT_EQ(leather->name(), "Kozna");
    EXPECT_EQ(leather->mainColor(), (Color{0.5f, 0.25f, 0, 1}));
    // The material holds the very texture the library gives for that name, so the picture is
    // shared through the cache. The next check makes sure that the unusable path from the file
    // causes no warning.
    EXPECT_EQ(leather->mainTexture(), library.texture("FBX/Kozna"));
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
}

TEST_F(ModelImportTest, AFileThatIsNoModelGivesNoneAndAReason) {
    testing::TempDir dir;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the library reads it.
    std::ofstream(dir / "Broken.glb") << "glTF but not really";
    AssetLibrary broken(dir.path());
    testing::LogCapture log;
    EXPECT_FALSE(broken.templateObject("Broken"));
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("Broken.glb"), std::string::npos) << log.warnings()[0];

    std::string error;
    // Called directly, the importer hands its reason back through the error argument, which must
    // be filled whenever no model is returned.
    EXPECT_FALSE(importModel(dir / "Broken.glb", broken, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace atelier
