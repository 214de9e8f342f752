// Assets by library path: each kind tries its own extensions in order, letter case is forgiven,
// and a miss or a bad file gives none with one warning that says what was looked for.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/assets/text_asset.h"
#include "engine/core/text.h"
#include "engine/scene/material.h"
#include "engine/scene/texture.h"
#include "library_fixture.h"

namespace atelier {
namespace {

using AssetPaths = testing::LibraryTest;

std::filesystem::path jpegFixture() {
    return testing::sourceDir() / "tests/engine/image/fixtures/quadrants.jpg";
}

// Both exists as PNG and JPEG. The bare path takes the 3-wide PNG, and an explicit .jpg picks the
// other file while the name still drops the extension. The last row matches in another letter
// case, and its name follows the path asked for, not the file on disk.
TEST_F(AssetPaths, TexturesTryPngThenJpgThenJpeg) {
    writePng("GenTextures/Both.png", 3);
    copy(jpegFixture(), "GenTextures/Both.jpg");
    copy(jpegFixture(), "GenTextures/OnlyJpeg.jpeg");
    struct Case {
        std::string path;
        std::string name;
        int width;  // 0: a picture from the JPEG fixture
    };
    for (const Case& c : {Case{"GenTextures/Both", "Both", 3}, Case{"GenTextures/Both.jpg", "Both", 0},
                          Case{"GenTextures/OnlyJpeg", "OnlyJpeg", 0}, Case{"gentextures/both", "both", 3}}) {
        SCOPED_TRACE(c.path);
        auto texture = library.texture(c.path);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->name(), c.name);
        if (c.width > 0) {
            EXPECT_EQ(texture->width(), c.width);
        } else {
            // The fixture's real width isn't repeated here; anything but 3 proves that the PNG
            // wasn't chosen.
            EXPECT_NE(texture->width(), 3);
        }
    }
    EXPECT_TRUE(log.warnings().empty());
}

// Notes exists, but as .txt, which isn't tried for textures. Given exists as .png, yet asking for
// .jpg doesn't fall back to it. Paths that would leave the library's folder are refused with a
// message of their own.
TEST_F(AssetPaths, AMissGivesNoneAndOneWarningWithThePathAndTheFilesTried) {
    write("GenTextures/Notes.txt", "not a picture");
    writePng("GenTextures/Given.png", 2);
    struct Case {
        std::string path;
        std::string says;
    };
    for (const Case& c : {Case{"GenTextures/Absent", "'GenTextures/Absent' (tried .png, .jpg, .jpeg)"},
                          Case{"GenTextures/Notes", "(tried .png, .jpg, .jpeg)"},
                          Case{"GenTextures/Given.jpg", "no texture at 'GenTextures/Given.jpg'"},
                          Case{"../outside", "not a path inside the library"},
                          Case{"/etc/hostname", "not a path inside the library"}, Case{"", "not a path"}}) {
        SCOPED_TRACE(c.path);
        // A new capture for every row, so the count of one belongs to that path alone.
        testing::LogCapture capture;
        EXPECT_FALSE(library.texture(c.path));
        ASSERT_EQ(capture.warnings().size(), 1u);
        EXPECT_NE(capture.warnings()[0].find(c.says), std::string::npos) << capture.warnings()[0];
    }
}

// A file that is found but can't be decoded is reported by its full path on disk, unlike a miss,
// which is reported by library path.
TEST_F(AssetPaths, AFileThatDoesNotDecodeIsNamedWithItsReason) {
    const auto file = write("GenTextures/Broken.png", "this is no PNG");
    EXPECT_FALSE(library.texture("GenTextures/Broken"));
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find(file.string()), std::string::npos) << log.warnings()[0];
}

// A picture's relief beside it comes with it, however it is loaded; most pictures have none, and
// say nothing about it.
TEST_F(AssetPaths, APictureBringsTheNormalMapBesideIt) {
    writePng("GenTextures/Knit.png", 2);
    writePng("GenTextures/Knit_Normal.png", 5);
    writePng("GenTextures/Dots.png", 3);
    writePng("GenTextures/Tweed.png", 2);
    writePng("GenTextures/Tweed_Normal.png", 7);
    const auto knit = library.texture("GenTextures/Knit");
    ASSERT_TRUE(knit && knit->normalMap);
    EXPECT_EQ(knit->normalMap->width(), 5);
    // The relief is a texture too, but gets no relief of its own.
    EXPECT_FALSE(knit->normalMap->normalMap);
    const auto dots = library.texture("GenTextures/Dots");
    ASSERT_TRUE(dots);
    EXPECT_FALSE(dots->normalMap);
    EXPECT_TRUE(log.warnings().empty());
    // Tweed is first loaded by the prefetch, which has to attach the relief as well; the lookup
    // below then gets the finished picture.
    library.prefetchTextures({"GenTextures/Tweed"});
    const auto tweed = library.texture("GenTextures/Tweed");
    ASSERT_TRUE(tweed && tweed->normalMap);
    EXPECT_EQ(tweed->normalMap->width(), 7);
}

// Folders whose names were matched in another letter case before, long unchanged or just
// written, still show what is added to them later.
TEST_F(AssetPaths, ANameInAnotherCaseIsFoundAfterItsFolderGainsIt) {
    writePng("UI/Old.png", 2);
    writePng("Fresh/Old.png", 3);
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Dates are set after the pictures are written, since adding a file to a folder renews its
    // time. The root is dated back too, because the names UI and Fresh are matched there. Fresh
    // keeps its recent time: a file added within the same clock tick could leave that time
    // unchanged, so a listing checked by time alone would go stale.
    std::filesystem::last_write_time(dir.path(), longAgo);
    std::filesystem::last_write_time(dir.path() / "UI", longAgo);
    for (const std::string folder : {"UI", "Fresh"}) {
        SCOPED_TRACE(folder);
        const std::string lower = toLower(folder);
        ASSERT_TRUE(library.texture(lower + "/old"));
        // This miss comes before the file exists, so a listing remembered from it must not answer
        // the next lookup.
        EXPECT_FALSE(library.texture(lower + "/new"));
        writePng(folder + "/New.png", 4);
        const auto added = library.texture(lower + "/NEW");
        ASSERT_TRUE(added);
        EXPECT_EQ(added->width(), 4);
    }
}

// The PNG at that path doesn't count, since a material looks for .mat.xml and nothing else.
TEST_F(AssetPaths, APathOfAnotherKindIsAMiss) {
    writePng("ThumbMaterial/Majica01.png", 2);
    EXPECT_FALSE(library.material("ThumbMaterial/Majica01"));
    EXPECT_TRUE(warned("no material at 'ThumbMaterial/Majica01' (tried .mat.xml)"));
}

TEST_F(AssetPaths, TextAssetsKeepTheirBytesAndDropAByteOrderMark) {
    // The three escaped bytes are the UTF-8 byte order mark. The last escape ends at '<' because
    // that is no hex digit.
    write("XML/Language_en.xml", "\xEF\xBB\xBF<root>Zdravo</root>");
    write("XML/Language_en.txt", "the .txt comes after the .xml");
    write("privacy_policy.txt", "Policy\r\nline two");
    auto language = library.text("XML/Language_en");
    ASSERT_TRUE(language);
    EXPECT_EQ(language->name, "Language_en");
    EXPECT_EQ(language->text, "<root>Zdravo</root>");
    // bytes holds the file as it is, mark included, so it is 3 longer than text.
    EXPECT_EQ(language->bytes.size(), language->text.size() + 3);
    auto policy = library.text("privacy_policy");
    ASSERT_TRUE(policy);
    // Line endings stay as they are in the file; the \r isn't removed.
    EXPECT_EQ(policy->text, "Policy\r\nline two");
    EXPECT_EQ(library.text("XML/Language_en.txt")->text, "the .txt comes after the .xml");
}

}  // namespace
}  // namespace atelier
