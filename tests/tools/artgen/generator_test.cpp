/*
 * Runs the art generator on small throwaway assets folders and checks its files, its counts and
 * its warnings. Assets sets up such a folder from the fixtures, and generateAll then works on its
 * Resources and StreamingAssets. The two tests on the shipped data call planOutputs instead and
 * look up the names that the scenes and the catalogue use among the planned files.
 */
#include "tools/artgen/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/image/image.h"
#include "engine/io/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "tools/artgen/catalogue.h"
#include "tools/artgen/scene_references.h"

namespace atelier::artgen {
namespace {
namespace fs = std::filesystem;

// An assets folder laid out like the game's: Resources, Scenes and StreamingAssets.
struct Assets {
    // Must stay the first member: members are initialised in the order of their declaration, and
    // the two paths below are built from it.
    testing::TempDir dir{"artgen"};
    fs::path resources = dir / "assets/Resources";
    fs::path streaming = dir / "assets/StreamingAssets";

    explicit Assets(bool withCatalogue = true) {
        const fs::path fixtures = testing::sourceDir() / "tests/tools/artgen/fixtures";
        // copy_file does not create missing parent folders, so these come first.
        fs::create_directories(resources);
        fs::create_directories(streaming / "XML");
        fs::create_directories(dir / "assets/Scenes");
        fs::copy_file(fixtures / "Main.scene.xml", dir / "assets/Scenes/Main.scene.xml");
        if (withCatalogue) fs::copy_file(fixtures / "catalogue.xml", streaming / "XML/FinishSingleApp1.xml");
    }

    bool has(const std::string& file) const { return files::exists(resources / file); }
    // A missing file gives nullopt, so a test has to assert the picture before it reads its size.
    std::optional<Image> picture(const std::string& file) const {
        const auto bytes = files::readBytes(resources / file);
        if (!bytes) return std::nullopt;
        return decodeImage(*bytes);
    }
};

TEST(Generator, EveryNameTheCatalogueAndTheSceneUseResolves) {
    Assets assets;
    const GenerateReport report = generateAll(assets.resources, assets.streaming);
    EXPECT_EQ(report.failed, 0);
    for (const char* file : {"GenTextures/Stripes.png",
                             "GenTextures/Moonbeam.png",
                             "GenTextures/Plain.png",
                             "SminkaTexture/MakeupSmoky.png",
                             "SminkaTexture/EyesGreen.png",
                             "SminkaTexture/FaceDefault.png",
                             "SminkaTexture/SkinDetail.png",
                             "Thumbnails/top02_stripes.png",
                             "ThumbMaterial/top02_stripes.mat.xml",
                             "ThumbMaterial/top03_moon.mat.xml",
                             "ThumbMaterial/bag01_camel.mat.xml",
                             "ThumbMaterial/makeup03_smoky.mat.xml",
                             "ThumbMaterial/eyes03_green.mat.xml",
                             "ThumbMaterial/skin04_honey.mat.xml",
                             "UI/Coin.png",
                             "UI/PanelLavender.png",
                             "UI/Sparkly_thing.png",
                             "UI/Flag_en.png",
                             "Backgrounds/Pozadina2.png",
                             "Sounds/KlikDugme.wav",
                             "Sounds/Poeni.wav"}) {
        // Expected, not asserted, so that one run names all the missing files.
        EXPECT_TRUE(assets.has(file)) << file;
    }
    // The item whose layer does not read is skipped, not painted from half its attributes.
    EXPECT_FALSE(assets.has("ThumbMaterial/top04_broken.mat.xml"));

    // A tile's material names its picture, and the picture is there.
    const auto material = files::readText(assets.resources / "ThumbMaterial/top02_stripes.mat.xml");
    ASSERT_TRUE(material);
    // The search includes the closing quote, so a path that kept its .png extension would not
    // match.
    EXPECT_NE(material->find("path=\"Thumbnails/top02_stripes\""), std::string::npos);
    EXPECT_NE(material->find("Atelier/UnlitTransparent"), std::string::npos);
    const auto thumb = assets.picture("Thumbnails/top02_stripes.png");
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width, 256);
}

// The first run fills an empty Resources folder, so its written count covers the generator's whole
// output. The second run must find all of that unchanged, whatever else has been put beside it.
TEST(Generator, ASecondRunWritesTheSameBytesAndRemovesWhatNothingNames) {
    Assets assets;
    const GenerateReport first = generateAll(assets.resources, assets.streaming);
    // Without this, a generator that did nothing would pass the comparisons of the two runs with 0
    // equal to 0.
    ASSERT_GT(first.written, 0);
    // Two pictures that nothing names, in different folders, and one material that the generator
    // has to leave alone.
    files::writeText(assets.resources / "GenTextures/Gone.png", "stale");
    files::writeText(assets.resources / "UI/Gone.png", "stale");
    files::writeText(assets.resources / "UI/Handmade.mat.xml", "<material/>");
    const GenerateReport second = generateAll(assets.resources, assets.streaming);
    EXPECT_EQ(second.written, 0);
    EXPECT_EQ(second.unchanged, first.written);
    // Just the two Gone.png files; the handmade material is not counted.
    EXPECT_EQ(second.removed, 2);
    EXPECT_FALSE(assets.has("GenTextures/Gone.png"));
    EXPECT_FALSE(assets.has("UI/Gone.png"));
    EXPECT_TRUE(assets.has("UI/Handmade.mat.xml"));  // the interface folder is shared with the scene
}

TEST(Generator, WithoutACatalogueTheStandardArtIsStillMadeAndTheMissIsLogged) {
    Assets assets(false);
    // The capture has to exist before the generator runs, as it collects only what is logged
    // during its lifetime.
    testing::LogCapture log;
    const GenerateReport report = generateAll(assets.resources, assets.streaming);
    EXPECT_EQ(report.failed, 0);
    EXPECT_TRUE(assets.has("GenTextures/Denim.png"));
    EXPECT_TRUE(assets.has("UI/ButtonRound.png"));
    EXPECT_TRUE(assets.has("Sounds/Click.wav"));
    // Asserted, because front() on an empty list is undefined. The first warning has to be the one
    // that names the missing catalogue.
    ASSERT_FALSE(log.warnings().empty());
    EXPECT_NE(log.warnings().front().find("FinishSingleApp1.xml"), std::string::npos);
}

TEST(Generator, NamesThatWouldLeaveTheFolderAreNotWritten) {
    Assets assets;
    files::writeText(
        assets.dir / "assets/Scenes/Evil.scene.xml",
        "<scene><object name='x'><SpriteRenderer sprite='UI/../../../escape'/></object></scene>");
    generateAll(assets.resources, assets.streaming);
    EXPECT_FALSE(files::exists(assets.dir / "escape.png"));
    EXPECT_FALSE(files::exists(assets.dir / "assets/escape.png"));
}

// The shipped scenes: every interface picture, background and sound they name is among the outputs.
TEST(Generator, TheShippedScenesAreCoveredNameForName) {
    // Points at the real source tree, so this test plans the outputs and does not call
    // generateAll.
    const fs::path assetsDir = testing::sourceDir() / "assets";
    std::set<std::string> planned;
    for (const Output& o : planOutputs(assetsDir / "Resources", assetsDir / "StreamingAssets"))
        planned.insert(o.file);
    const auto references =
        sceneReferences({assetsDir / "Scenes", assetsDir / "Resources"}, {"UI/", "Backgrounds/", "Sounds/"});
    for (const std::string& ref : references) {
        // References carry no extension, so it is added by kind: UI/Coin becomes UI/Coin.png,
        // while a name under Sounds/ gets .wav.
        const std::string file = ref + (ref.starts_with("Sounds/") ? ".wav" : ".png");
        EXPECT_TRUE(planned.count(file)) << file;
    }
    // Stands outside the loop, so the click is required whether or not a scene names it.
    EXPECT_TRUE(planned.count("Sounds/Click.wav"));
}

// The shipped catalogue: every texture, make-up, eye and thumbnail name it uses is among the
// generator's outputs.
TEST(Generator, TheShippedCatalogueIsCoveredNameForName) {
    const fs::path assetsDir = testing::sourceDir() / "assets";
    const fs::path catalogueFile = assetsDir / "StreamingAssets/XML/FinishSingleApp1.xml";
    // A checkout without the catalogue skips the test; one whose catalogue cannot be read fails it
    // below.
    if (!files::exists(catalogueFile)) GTEST_SKIP() << "no catalogue in this checkout";
    const auto catalogue = readCatalogue(catalogueFile);
    ASSERT_TRUE(catalogue);
    std::set<std::string> planned;
    for (const Output& o : planOutputs(assetsDir / "Resources", assetsDir / "StreamingAssets"))
        planned.insert(o.file);
    for (const CatalogueItem& item : catalogue->items) {
        // The messages of the checks below show just the expression, so the trace adds which item
        // failed.
        SCOPED_TRACE(item.name);
        if (usesFabricTexture(item)) {
            EXPECT_TRUE(planned.count("GenTextures/" + item.texture + ".png"));
        }
        // Asked separately from the fabric check because an item may need neither texture: a skin
        // tone is colour alone.
        if (usesFaceTexture(item)) {
            EXPECT_TRUE(planned.count("SminkaTexture/" + item.texture + ".png"));
        }
        // One stem gives both names: top02_stripes.png leads to
        // ThumbMaterial/top02_stripes.mat.xml and Thumbnails/top02_stripes.png. An item whose
        // thumbnail yields no stem ends the test here, before the stem is dereferenced.
        const auto stem = thumbnailMaterialName(item.thumbnail);
        ASSERT_TRUE(stem);
        EXPECT_TRUE(planned.count("ThumbMaterial/" + *stem + ".mat.xml"));
        EXPECT_TRUE(planned.count("Thumbnails/" + *stem + ".png"));
    }
}

}  // namespace
}  // namespace atelier::artgen
