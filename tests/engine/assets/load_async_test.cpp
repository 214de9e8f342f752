// Loads on a worker thread: polled once a frame, filling the library's cache on the main thread,
// sharing one object with loads of the same path, and reporting a miss when it is seen done.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/text_asset.h"
#include "engine/scene/audio.h"
#include "engine/scene/texture.h"
#include "library_fixture.h"

namespace atelier {
namespace {

using AsyncLoads = testing::LibraryTest;

// Polls as a frame loop would, for at most ten seconds.
template <class T>
bool finishes(AssetRequest<T>& request) {
    // The bound lets a load that never ends fail the caller's assertion instead of hanging the
    // run. The poll comes before the sleep, so a request that is already done costs no wait.
    for (int frame = 0; frame < 10000; ++frame) {
        if (request.isDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Both loads are started before either is polled, so they may overlap. Afterwards the ordinary
// lookups must return the very objects the requests hold, not second copies.
TEST_F(AsyncLoads, ATextAndATextureLoadAndJoinTheCache) {
    write("XML/Language_de.xml", "<texts/>");
    writePng("ThumbMaterial/Torba10.png", 6);
    auto text = library.loadAsync<TextAsset>("XML/Language_de");
    auto texture = library.loadAsync<Texture>("ThumbMaterial/Torba10");
    ASSERT_TRUE(finishes(*text));
    ASSERT_TRUE(finishes(*texture));
    ASSERT_TRUE(text->asset());
    EXPECT_EQ(text->asset()->text, "<texts/>");
    ASSERT_TRUE(texture->asset());
    EXPECT_EQ(texture->asset()->width(), 6);
    EXPECT_EQ(library.text("XML/Language_de"), text->asset());
    EXPECT_EQ(library.texture("ThumbMaterial/Torba10"), texture->asset());
    EXPECT_TRUE(log.warnings().empty());
}

// No polling loop here: the request has to be done at the first question, with the cached object.
TEST_F(AsyncLoads, ACachedAssetAnswersAtOnce) {
    write("XML/Ready.txt", "ready");
    auto loaded = library.text("XML/Ready");
    auto request = library.loadAsync<TextAsset>("XML/Ready");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->asset(), loaded);
}

// The direct load fills the cache before the request is first polled. However early the worker
// finishes, the request must then give up its own result for the cached one, or two textures would
// exist for one path.
TEST_F(AsyncLoads, ALoadThatFinishesAfterAnotherSharesItsObject) {
    writePng("GenTextures/Twice.png", 2);
    auto request = library.loadAsync<Texture>("GenTextures/Twice");
    auto meanwhile = library.texture("GenTextures/Twice");
    ASSERT_TRUE(finishes(*request));
    EXPECT_EQ(request->asset(), meanwhile);
}

// One file is absent and the other exists but doesn't decode. Both end as done with a null asset,
// so callers have to check asset() even after isDone() gives true.
TEST_F(AsyncLoads, AMissIsReportedWhenTheRequestIsSeenDone) {
    write("Sounds/Broken.wav", "RIFF but not a sound");
    auto absent = library.loadAsync<Texture>("GenTextures/Absent");
    auto broken = library.loadAsync<AudioClip>("Sounds/Broken");
    ASSERT_TRUE(finishes(*absent));
    ASSERT_TRUE(finishes(*broken));
    EXPECT_FALSE(absent->asset());
    EXPECT_FALSE(broken->asset());
    EXPECT_EQ(log.warnings().size(), 2u);
    EXPECT_TRUE(warned("no texture at 'GenTextures/Absent'"));
    EXPECT_TRUE(warned("Broken.wav"));
    // Failed loads leave nothing in the cache, so a later request can try again.
    EXPECT_EQ(library.cachedCount(), 0u);
}

}  // namespace
}  // namespace atelier

namespace atelier {
namespace {

using TexturePrefetch = testing::LibraryTest;

// Picture i is i pixels wide, so a result stored under the wrong path shows up as a wrong width.
// The repeated path must do no harm, and the missing one is logged without stopping the others.
TEST_F(TexturePrefetch, PicturesDecodedSideBySideAreTheOnesTheLibraryHandsOut) {
    for (int i = 1; i <= 9; ++i)
        writePng("UI/Picture" + std::to_string(i) + ".png", i);
    std::vector<std::string> paths;
    for (int i = 1; i <= 9; ++i)
        paths.push_back("UI/Picture" + std::to_string(i));
    paths.push_back("UI/Picture3");  // named twice
    paths.push_back("UI/Missing");

    library.prefetchTextures(paths);
    EXPECT_TRUE(warned("UI/Missing"));
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        auto texture = library.texture("UI/Picture" + std::to_string(i));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), i);
    }
    // Holding the pointer makes the comparison sound: a picture decoded again would be a different
    // object.
    const auto before = library.texture("UI/Picture1");
    library.prefetchTextures({"UI/Picture1"});
    EXPECT_EQ(library.texture("UI/Picture1"), before);  // a cached picture is not decoded again
}

}  // namespace
}  // namespace atelier
