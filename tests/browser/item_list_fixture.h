// The item list on its own, run headless: the scene of tests/browser/fixtures with the game's types
// and the game's real thumbnails, a catalogue of one category made in code, and a stand-in on
// "Main Camera" for the dress-up controller that records the tiles' itemClecked and showInApp.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "browser/horizontal_multy_scroll.h"
#include "browser/quad_item.h"
#include "catalogue/catalogue_items.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_registry.h"
#include "support/game_fixture.h"
#include "viewer/rotate_girl.h"

namespace atelier::testing {

// What the tiles asked of the dress-up controller.
class ControllerCalls final : public ComponentBase<ControllerCalls> {
public:
    static inline std::vector<int> itemClecked;
    static inline std::vector<int> showInApp;

    void onItemClecked(int index) { itemClecked.push_back(index); }
    void onShowInApp(int show) { showInApp.push_back(show); }

    static void registerType() {
        TypeRegistry::global()
            .add<ControllerCalls>("ControllerCalls")
            .method("itemClecked", &ControllerCalls::onItemClecked)
            .method("showInApp", &ControllerCalls::onShowInApp);
    }
};

// Thumbnails that the game's asset library has materials for.
inline const std::vector<std::string>& thumbnails() {
    static const std::vector<std::string> names = {
        "dress01_floral.png", "dress02_black.png",   "dress03_mint.png", "dress03_rose.png",
        "dress04_denim.png",  "dress05_gingham.png", "bag01_camel.png",  "bag02_black.png"};
    return names;
}

inline std::vector<std::shared_ptr<struct_Item>> items(int count, int price = 100) {
    std::vector<std::shared_ptr<struct_Item>> list;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<struct_Item>();
        item->name = "item" + std::to_string(i);
        item->thumbnail = thumbnails()[size_t(i) % thumbnails().size()];
        item->price = price;
        item->isFree = true;
        list.push_back(item);
    }
    return list;
}

class ItemList {
public:
    // The list with category 0 open and laid out for its items.
    explicit ItemList(std::vector<std::shared_ptr<struct_Item>> category, double frameTime = 1.0 / 60.0) {
        ControllerCalls::itemClecked.clear();
        ControllerCalls::showInApp.clear();
        HeadlessOptions options = gameOptions(sourceDir() / "tests/browser/fixtures/item_list.scene.xml");
        options.dataDir = dir_.path();
        options.frameTime = frameTime;
        options.registerTypes = [] {
            registerGameTypes(TypeRegistry::global());
            ControllerCalls::registerType();
        };
        game_ = startGame(std::move(options));
        MyPlayer::SetPlayer();
        // The pool is made on the first frame, before any category is open.
        game_->runFrames(1);
        Parser::listCategories = {Category{"Dresses", std::move(category)}};
        Parser::currentCategory = 0;
        open(int(Parser::listCategories[0].listItems.size()));
    }
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    HeadlessGame& game() { return *game_; }
    HorizontalMultyScroll& list() { return *HorizontalMultyScroll::find(game_->scene()); }
    SceneObject& camera() { return list().object(); }
    float cameraY() { return camera().localPosition().y; }
    std::shared_ptr<struct_Item> item(int position) {
        return Parser::listCategories[0].listItems.at(size_t(position));
    }

    // The tile in pool slot `slot`, active or not.
    SceneObject& tile(int slot) { return *list().listScrollsData.at(0).listScrollItems.at(size_t(slot)); }
    QuadItem& quad(int slot) { return *tile(slot).getComponent<QuadItem>(); }

    // Rebuilds the list for `count` items, as opening a category does, and waits for the rebuild.
    void open(int count) {
        list().callMethod("setScroll", count);
        game_->runFrames(4);
    }

    // Where the list's camera shows a world point, in pixels.
    Vec2 onScreen(Vec3 world) {
        Vec3 screen = camera().getComponent<Camera>()->worldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // A point in the middle of the list: there is always a tile under it.
    Vec2 listMiddle() { return onScreen(Vec3(tile(0).position().x, camera().position().y, 0)); }

    // A drag from the middle of the list by `dy` pixels over `frames` frames, then release.
    void flick(float dy, int frames = 5) {
        Vec2 from = listMiddle();
        game_->pointer(from);
        game_->down();
        for (int i = 1; i <= frames; ++i)
            game_->pointer(from + Vec2(0, dy * float(i) / float(frames)));
        game_->up();
    }
    // Runs frames until the camera has come to rest.
    void coast(int maxFrames = 600) {
        float last = cameraY();
        for (int i = 0; i < maxFrames; ++i) {
            game_->runFrames(1);
            if (std::abs(cameraY() - last) < 1e-6f) return;
            last = cameraY();
        }
    }

private:
    TempDir dir_{"atelier-browser"};
    std::unique_ptr<HeadlessGame> game_;
};

}  // namespace atelier::testing
