// A saved look's picture in the desktop window: the doll drawn whole from the doll camera into a
// picture of its own, framed the same whether an item list is open (the camera then closes in on
// the category) or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/image/image.h"
#include "engine/scene/camera.h"
#include "screen/doll_picture.h"
#include "window_game.h"

namespace atelier {
namespace {

struct Box {
    int left = 0, bottom = 0, right = -1, top = -1;
};

// The pixels that differ from the picture's corner, the background, as a box.
Box figureBox(const Image& picture) {
    const std::uint8_t* corner = picture.at(0, 0);
    Box box{picture.width, picture.height, -1, -1};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.at(x, y);
            const int difference =
                std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]);
            if (difference < 40) continue;
            box.left = std::min(box.left, x);
            box.bottom = std::min(box.bottom, y);
            box.right = std::max(box.right, x);
            box.top = std::max(box.top, y);
        }
    return box;
}

std::optional<Image> dollPicture(testing::WindowGame& game) {
    std::unique_ptr<ScreenCapture> read = startDollPicture(game.engine(), game.scene());
    if (!read) return std::nullopt;
    for (int frame = 0; frame < 100 && !read->ready(); ++frame)
        game.runFrames(1);
    return read->take();
}

TEST(WindowLookPicture, ALookSavedWithTheListOpenIsFramedAsOneSavedWithItClosed) {
    testing::WindowGame game;
    ASSERT_TRUE(game.ready()) << "no game in a window: " << game.error();
    ASSERT_TRUE(game.startOnDressUp());
    game.runFrames(30);
    auto* camera = game.object("Main Camera2").getComponent<Camera>();
    const Mat4 wideView = camera->worldToCamera();
    const float wideLens = camera->fieldOfView;
    const std::optional<Image> closed = dollPicture(game);
    ASSERT_TRUE(closed);
    ASSERT_EQ(closed->width, kDollPictureSize.width);
    ASSERT_EQ(closed->height, kDollPictureSize.height);

    MainClass& main = game.controller();
    main.startRoutine("UbaciKategoriju", main.UbaciKategoriju(2));
    for (int frame = 0; frame < 600 && !main.isFreeToTapCategory; ++frame)
        game.runFrames(1);
    game.runFrames(120);  // the camera's glide to the close-up
    ASSERT_TRUE(camera->worldToCamera() != wideView || camera->fieldOfView != wideLens)
        << "the open list moves the doll camera";
    const std::optional<Image> open = dollPicture(game);
    ASSERT_TRUE(open);

    const Box wide = figureBox(*closed);
    const Box near = figureBox(*open);
    ASSERT_GT(wide.top - wide.bottom, kDollPictureSize.height / 2) << "the whole figure stands in it";
    EXPECT_NEAR(near.left, wide.left, 4);
    EXPECT_NEAR(near.right, wide.right, 4);
    EXPECT_NEAR(near.bottom, wide.bottom, 4);
    EXPECT_NEAR(near.top, wide.top, 4);
}

}  // namespace
}  // namespace atelier
