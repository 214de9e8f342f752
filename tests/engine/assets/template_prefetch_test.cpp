// Models read side by side before a fragment is built, or read ahead of the frames that ask for
// them: the templates they give are those of a plain load (cached at once when read side by side),
// while a file that does not read, a missing model and a fragment are left to the plain load, which
// logs the file and the reason once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "library_fixture.h"

namespace atelier {
namespace {

std::filesystem::path fixture(const char* name) {
    return testing::sourceDir() / "tests/engine/assets/fixtures" / name;
}

// What a template is made of: each object's name and the vertex count of its mesh, depth first.
std::vector<std::string> shape(const SceneObject& object) {
    std::vector<std::string> out;
    const auto* renderer = object.getComponent<MeshRenderer>();
    out.push_back(object.name() + (renderer && renderer->mesh
                                       ? " " + std::to_string(renderer->mesh->positions.size())
                                       : std::string()));
    for (const SceneObject* child : object.children())
        for (std::string& line : shape(*child))
            out.push_back(std::move(line));
    return out;
}

class TemplatePrefetchTest : public testing::LibraryTest {};

TEST_F(TemplatePrefetchTest, ModelsReadSideBySideAreTheTemplatesOfAPlainLoad) {
    const char* models[] = {"Majica01.gltf", "Pojas03.gltf", "Torba10.glb"};
    for (const char* model : models)
        copy(fixture(model), std::string("FBX/") + model);
    library.prefetchTemplates({"FBX/Majica01", "FBX/Pojas03", "FBX/Torba10", "FBX/Majica01"});
    // From the cache now: the files can go.
    for (const char* model : models)
        std::filesystem::remove(dir / "FBX" / model);

    AssetLibrary plain(testing::sourceDir() / "tests/engine/assets");
    for (const char* stem : {"Majica01", "Pojas03", "Torba10"}) {
        SCOPED_TRACE(stem);
        auto prefetched = library.templateObject(std::string("FBX/") + stem);
        auto loaded = plain.templateObject(std::string("fixtures/") + stem);
        ASSERT_TRUE(prefetched);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(shape(*prefetched), shape(*loaded));
    }
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
}

TEST_F(TemplatePrefetchTest, WhatDoesNotReadIsLoggedOnceWithTheFileAndTheReasonWhenAskedFor) {
    copy(fixture("Torba10.glb"), "FBX/Torba10.glb");
    copy(fixture("Pojas03.gltf"), "FBX/Pojas03.gltf");
    write("FBX/Broken.glb", "glTF but not really");
    write("FBX/Stand.object.xml", "<object name=\"Stand\"/>");
    library.prefetchTemplates({"FBX/Torba10", "FBX/Broken", "FBX/Missing", "FBX/Stand", "FBX/Pojas03"});
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();

    EXPECT_TRUE(library.templateObject("FBX/Torba10"));
    EXPECT_FALSE(library.templateObject("FBX/Broken"));
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_TRUE(warned("Broken.glb")) << log.warnings()[0];
    EXPECT_NE(log.warnings()[0].find("': "), std::string::npos) << "no reason: " << log.warnings()[0];
    EXPECT_FALSE(library.templateObject("FBX/Missing"));
    EXPECT_TRUE(warned("no template at 'FBX/Missing'"));
}

TEST_F(TemplatePrefetchTest, ModelsReadAheadAreTheTemplatesOfAPlainLoadWhenAskedFor) {
    copy(fixture("Majica01.gltf"), "FBX/Majica01.gltf");
    copy(fixture("Torba10.glb"), "FBX/Torba10.glb");
    write("FBX/Broken.glb", "glTF but not really");
    write("FBX/Stand.object.xml", "<object name=\"Stand\"/>");
    library.readTemplatesAhead({"FBX/Majica01", "FBX/Broken", "FBX/Missing", "FBX/Stand", "FBX/Torba10"});
    library.readTemplatesAhead({"FBX/Majica01"});  // asked again while it reads
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();

    AssetLibrary plain(testing::sourceDir() / "tests/engine/assets");
    for (const char* stem : {"Majica01", "Torba10"}) {
        SCOPED_TRACE(stem);
        auto ahead = library.templateObject(std::string("FBX/") + stem);
        auto loaded = plain.templateObject(std::string("fixtures/") + stem);
        ASSERT_TRUE(ahead);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(shape(*ahead), shape(*loaded));
        EXPECT_EQ(library.templateObject(std::string("FBX/") + stem), ahead);
    }
    EXPECT_FALSE(library.templateObject("FBX/Broken"));
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_TRUE(warned("Broken.glb")) << log.warnings()[0];
    EXPECT_NE(log.warnings()[0].find("': "), std::string::npos) << "no reason: " << log.warnings()[0];
}

// A model read ahead may already be cached (placed by the scene); dropping unused assets before
// it is asked for must not send the ask back to the file.
TEST_F(TemplatePrefetchTest, ACachedTemplateReadAheadIsKeptUntilAskedFor) {
    copy(fixture("Torba10.glb"), "FBX/Torba10.glb");
    const SceneObject* cached = library.templateObject("FBX/Torba10").get();
    library.readTemplatesAhead({"FBX/Torba10"});
    library.releaseUnused();
    std::filesystem::remove(dir / "FBX/Torba10.glb");
    auto asked = library.templateObject("FBX/Torba10");
    EXPECT_EQ(asked.get(), cached);
    asked.reset();
    library.releaseUnused();
    EXPECT_FALSE(library.templateObject("FBX/Torba10")) << "kept only until asked for";
}

}  // namespace
}  // namespace atelier
