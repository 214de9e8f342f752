// Every interface label sits inside the frame drawn around it, with a margin, in every language and
// at two screen sizes: the buttons' inner area, the panels' inner frame line, the day cards. Boxes
// are measured on screen: each label's and each frame's world box seen through the camera that
// draws it, the frame's box narrowed by where its picture draws its border.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "engine/scene/camera.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game_services/input.h"
#include "localization/language_manager.h"
#include "rewards/pokloni.h"
#include "support/game_fixture.h"

namespace atelier::testing {
namespace {

// Where a picture draws its border, as fractions of the quad (x from the left, y from the bottom):
// the inside of the pill buttons' rim, the inside of the panels' thin inner frame line, the inside
// of the day cards' and the day marker's edges.
struct Inset {
    float left, right, bottom, top;
};
constexpr Inset kPill{0.146f, 0.854f, 0.314f, 0.750f};
constexpr Inset kPanel{0.066f, 0.934f, 0.108f, 0.912f};
constexpr Inset kDayCard{0.05f, 0.95f, 0.05f, 0.95f};
constexpr Inset kMarker{0.1f, 0.9f, 0.1f, 0.9f};

struct Rect {
    Vec2 min{0};
    Vec2 max{0};
    Rect shrunk(float by) const { return {min + Vec2(by), max - Vec2(by)}; }
    bool contains(const Rect& r) const {
        return r.min.x >= min.x && r.min.y >= min.y && r.max.x <= max.x && r.max.y <= max.y;
    }
    bool overlaps(const Rect& r) const {
        return r.min.x < max.x && r.max.x > min.x && r.min.y < max.y && r.max.y > min.y;
    }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
}

struct Screen {
    int width;
    int height;
};

class LabelsInFramesTest : public ::testing::TestWithParam<std::tuple<std::string, Screen>> {
protected:
    void SetUp() override {
        const auto& [code, screen] = GetParam();
        HeadlessOptions options = gameOptions();
        options.dataDir = data.path();
        options.screen = {screen.width, screen.height};
        game = startGame(std::move(options));
        ASSERT_TRUE(game->loaded());
        game->prefs().setString("choosenLanguage", code);
        ASSERT_TRUE(runUntilInteractive(*game));
        game->runFrames(10);  // the privacy policy has loaded
        margin = 0.005f * float(screen.height);
    }

    SceneObject& object(const std::string& name) {
        SceneObject* found = game->scene().findIncludingInactive(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The camera that draws the object: the one of highest depth whose mask holds its layer.
    const Camera& cameraOf(const SceneObject& o) {
        const Camera* best = nullptr;
        for (Camera* camera : game->scene().componentsOfType<Camera>())
            if (camera->drawsLayer(o.layer()) && (!best || camera->depth > best->depth)) best = camera;
        EXPECT_NE(best, nullptr) << o.name();
        return *best;
    }
    Rect onScreen(const SceneObject& o, const Bounds& world) {
        const Camera& camera = cameraOf(o);
        const Vec3 a = camera.worldToScreenPoint(world.min());
        const Vec3 b = camera.worldToScreenPoint(world.max());
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    // The letters as drawn: the box of the glyphs' quads, without the empty room of the lines.
    Rect labelBox(const std::string& name) {
        SceneObject& o = object(name);
        const TextLayout& layout = o.getComponent<TextLabel>()->layout();
        if (layout.glyphs.empty()) return {};
        Vec2 lo = layout.glyphs.front().min;
        Vec2 hi = layout.glyphs.front().max;
        for (const PlacedGlyph& glyph : layout.glyphs) {
            lo = glm::min(lo, glyph.min);
            hi = glm::max(hi, glyph.max);
        }
        const Bounds local = Bounds::fromMinMax(Vec3(lo, 0), Vec3(hi, 0));
        return onScreen(o, local.transformed(o.localToWorld()));
    }
    Rect drawnBox(const std::string& name) {
        SceneObject& o = object(name);
        return onScreen(o, o.getComponent<Renderer>()->bounds());
    }
    Rect frame(const std::string& name, Inset inset) {
        const Rect quad = drawnBox(name);
        const Vec2 size = quad.max - quad.min;
        return {quad.min + Vec2(size.x * inset.left, size.y * inset.bottom),
                quad.min + Vec2(size.x * inset.right, size.y * inset.top)};
    }
    void expectInside(const std::string& label, const Rect& frameBox, const std::string& frameName) {
        const Rect box = labelBox(label);
        if (box.max == box.min) return;  // nothing drawn
        EXPECT_TRUE(frameBox.shrunk(margin).contains(box))
            << label << " " << box << " in " << frameName << " " << frameBox << " with a margin of " << margin
            << ": \"" << object(label).getComponent<TextLabel>()->text() << "\"";
    }
    void expectApart(const std::string& label, const Rect& other, const std::string& otherName) {
        const Rect box = labelBox(label);
        if (box.max == box.min) return;
        EXPECT_FALSE(box.overlaps(other.shrunk(-margin)))
            << label << " " << box << " touches " << otherName << " " << other;
    }

    TempDir data;
    std::unique_ptr<HeadlessGame> game;
    float margin = 0;
};

TEST_P(LabelsInFramesTest, ButtonLabelsStayInsideTheirButtons) {
    struct Case {
        const char* label;
        const char* button;
    };
    for (Case c : {Case{"Play", "Interfejs splash ekran_1"}, Case{"Free coins tekst", "Free coins dugme"},
                   Case{"Video label", "InAppGet_Button1"}, Case{"Collect", "Claim money_1"},
                   Case{"Share label", "ShareButton"}})
        expectInside(c.label, frame(c.button, kPill), c.button);
    expectApart("Video label", drawnBox("Video icon"), "the video icon");
}

TEST_P(LabelsInFramesTest, TheBuyLabelStaysInsideItsButton) {
    // A category with an item for sale among the first tiles, and a tap on its tile.
    int category = -1;
    int position = -1;
    for (size_t c = 0; c < Parser::listCategories.size() && category < 0; ++c)
        for (size_t i = 0; i < Parser::listCategories[c].listItems.size() && i < 3; ++i)
            if (!Parser::listCategories[c].listItems[i]->isFree) {
                category = int(c);
                position = int(i);
                break;
            }
    ASSERT_GE(category, 0);
    MainClass& main = controller(*game);
    main.startRoutine("UbaciKategoriju", main.UbaciKategoriju(category));
    ASSERT_TRUE(game->runUntil([&] { return main.isFreeToTapCategory; }, 600));
    const std::string tile = "item0_" + std::to_string(position);
    ASSERT_TRUE(game->tap(tile));
    game->runFrames(30);  // the button has come in
    SceneObject& buy = *game->find(tile)->findChild("BUY");
    const Rect quad = onScreen(buy, buy.getComponent<Renderer>()->bounds());
    const Vec2 size = quad.max - quad.min;
    const Rect inner{quad.min + Vec2(size.x * kPill.left, size.y * kPill.bottom),
                     quad.min + Vec2(size.x * kPill.right, size.y * kPill.top)};
    SceneObject& label = *buy.child(0);
    const TextLayout& layout = label.getComponent<TextLabel>()->layout();
    ASSERT_FALSE(layout.glyphs.empty());
    Vec2 lo = layout.glyphs.front().min;
    Vec2 hi = layout.glyphs.front().max;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        lo = glm::min(lo, glyph.min);
        hi = glm::max(hi, glyph.max);
    }
    const Rect letters =
        onScreen(label, Bounds::fromMinMax(Vec3(lo, 0), Vec3(hi, 0)).transformed(label.localToWorld()));
    EXPECT_TRUE(inner.shrunk(margin).contains(letters))
        << letters << " in " << inner << ": \"" << label.getComponent<TextLabel>()->text() << "\"";
}

TEST_P(LabelsInFramesTest, TheGiftCardsTextsStayInsideItsFrameAndClearOfItsPictures) {
    auto* card = object("Kartica pokloni_2").getComponent<Pokloni>();
    const Rect inner = frame("Kartica pokloni_2", kPanel);
    for (bool teaser : {false, true}) {
        SCOPED_TRACE(teaser ? "the teaser" : "the new items");
        if (teaser) {
            ASSERT_TRUE(card->setNextMaterials());
        } else {
            card->setMaterials();
        }
        for (const char* label : {"textGore", "textDole"}) {
            expectInside(label, inner, "the gift card");
            for (const char* item : {"Item1", "Item2", "Item3"})
                expectApart(label, drawnBox(item), item);
        }
        if (teaser) expectApart("textGore", drawnBox("Kartica pokloni_0"), "the clock sign");
    }
}

TEST_P(LabelsInFramesTest, ThePrivacyPageStaysInsideItsCardAndReadable) {
    const Rect inner = frame("Privacy card", kPanel);
    const std::vector<std::string> parts = {"Privacy title", "Privacy body", "Privacy link", "Privacy email"};
    for (const std::string& part : parts)
        expectInside(part, inner, "the privacy card");
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            expectApart(parts[i], labelBox(parts[j]), parts[j]);
    expectApart("Privacy title", drawnBox("Privacy close"), "the close button");
    // Letters a reader can read: a line at least 1.6 % of the screen high (17 pixels at 1080).
    TextLabel& body = *object("Privacy body").getComponent<TextLabel>();
    ASSERT_GT(body.layout().lineCount, 0);
    const Rect box = onScreen(object("Privacy body"), body.bounds());
    EXPECT_GE((box.max.y - box.min.y) / float(body.layout().lineCount),
              0.016f * float(std::get<1>(GetParam()).height));
}

TEST_P(LabelsInFramesTest, TheDailyRewardsAmountsStayOnTheirCards) {
    for (int day = 1; day <= 5; ++day) {
        const std::string card = "Day " + std::to_string(day) + " card";
        expectInside("Day " + std::to_string(day) + " amount", frame(card, kDayCard), card);
    }
    expectInside("Claim amount", frame("Claim marker", kMarker), "the marker");
}

TEST_P(LabelsInFramesTest, ThePostStaysInsideItsCard) {
    MainClass& main = controller(*game);
    main.keyboardText = LanguageManager::shareText;
    main.PostaviText();
    expectInside("Post text", frame("Post text card", kPanel), "the post card");
}

TEST_P(LabelsInFramesTest, TheLanguageButtonsStayInsideTheChoosersFrame) {
    ASSERT_TRUE(game->tap("ButtonLanguage"));
    game->runFrames(30);  // the chooser has dropped in
    SceneObject& chooser = object("LanguageManager");
    const Vec4 view = chooser.getComponent<Camera>()->pixelRect();
    const Rect window{{view.x, view.y}, {view.x + view.z, view.y + view.w}};
    // The buttons are cut at the edges of the chooser's view: that view lies inside the frame line.
    const Rect inner = frame("Language panel", kPanel);
    EXPECT_TRUE(inner.contains(window)) << "the view " << window << " in the frame " << inner;
    // Across, every flag and name fits the view; up and down the view cuts them as they scroll.
    for (SceneObject* button : object("Jezici slajder").children()) {
        SCOPED_TRACE(button->name());
        const Rect flag = onScreen(*button, button->getComponent<SpriteRenderer>()->bounds());
        const Rect name = labelBox("langName" + button->name());
        for (const Rect& part : {flag, name}) {
            EXPECT_GE(part.min.x, window.min.x + margin) << part;
            EXPECT_LE(part.max.x, window.max.x - margin) << part;
        }
    }
}

std::string nameOf(const ::testing::TestParamInfo<LabelsInFramesTest::ParamType>& info) {
    const auto& [code, screen] = info.param;
    return code.substr(1) + "_" + std::to_string(screen.height);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LabelsInFramesTest,
                         ::testing::Combine(::testing::Values("_en", "_de", "_fr", "_es", "_it", "_pt",
                                                              "_pol", "_tur", "_rus", "_srb", "_gre", "_ar",
                                                              "_zh", "_jp", "_kor"),
                                            ::testing::Values(Screen{1920, 1080}, Screen{1280, 720})),
                         nameOf);

}  // namespace
}  // namespace atelier::testing
