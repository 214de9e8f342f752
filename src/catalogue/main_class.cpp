#include "catalogue/main_class.h"

#include "bridge/system_messaging.h"
#include "browser/horizontal_multy_scroll.h"
#include "catalogue/my_player.h"
#include "catalogue/outfit_restore.h"
#include "catalogue/parser.h"
#include "catalogue/skin_detail.h"
#include "catalogue/streaming_file.h"
#include "dressing/hide_part_of_girl.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game_services/input.h"
#include "localization/language_manager.h"
#include "viewer/rotate_girl.h"

namespace atelier {
namespace {

// The two garments the doll wears in the scene before any item is put on.
constexpr const char* kSceneTop = "1_GEO_Odeca_Majica01";
constexpr const char* kSceneBottom = "1_GEO_Odeca_Pantalone01";

std::shared_ptr<Material> sharedMaterialOf(SceneObject* doll, std::string_view part, int slot) {
    SceneObject* child = doll ? doll->findChild(part) : nullptr;
    Renderer* renderer = componentOf<Renderer>(child);
    if (!renderer) {
        log::warn(str("MainClass: the doll has no drawn part '", part, "'"));
        return nullptr;
    }
    return renderer->sharedMaterial(slot);
}

void setWorldX(SceneObject* object, float x) {
    if (!object) return;
    Vec3 position = object->position();
    position.x = x;
    object->setPosition(position);
}

void deactivate(SceneObject* object) {
    if (object) object->setActive(false);
}

}  // namespace

MainClass* findMainClass(const Scene& scene) {
    SceneObject* holder = scene.find("Main Camera");
    return componentOf<MainClass>(holder);
}

void MainClass::awake() {
    // The run's start has started the run-long stores over and bound them to this engine.
    MyPlayer::SetPlayer();
    dataPathScreenshoot = engine().paths().persistentData.string();
    findSceneObjects();
    deactivate(okvirSlika);
    deactivate(shareIkone);
    engine().setTargetFrameRate(60);
    takeDollMaterials();
    deactivate(shareIkoneWindows);
    invoke("PostaviText", 2);  // the post's label wrapped as the panel shows it
}

void MainClass::onDestroy() {
    HorizontalMultyScroll::OnClicked.unsubscribe(clickSubscription_);
}

void MainClass::findSceneObjects() {
    Scene& scene = this->scene();
    holderTorbicaRame = scene.find("HolderTorbicaRame");
    holderTorbicaRuka = scene.find("HolderTorbicaRuka");
    doll = scene.find("Devojka_Telo_Smooth_Renamed");
    phoneCamera = scene.find("PhoneCamera");
    intro = scene.find("INTRO 1");
    postText = scene.find("HolderTextInput");
    okvirSlika = scene.find("okvir slike");
    shareIkone = scene.find("Share IKONE");
    shareIkoneInstagram = shareIkone ? shareIkone->findChild("Share ikone_2") : nullptr;
    shareIkoneWindows = scene.find("Share windows");
    resetAccessories = scene.find("Reset dugmici");
    holderTutorialGesture = scene.find("HolderTutorialGesture");
}

void MainClass::takeDollMaterials() {
    matGlava = sharedMaterialOf(doll, "Glava", 0);
    matTelo = sharedMaterialOf(doll, "Grudi_Gore", 0);
    matOci = sharedMaterialOf(doll, "Glava", 4);
    for (const auto& skin : {matGlava, matTelo})
        giveSkinDetail(skin, engine().assets());
}

void MainClass::start() {
    deactivate(postText);
    Input::multiTouchEnabled = false;
    clickSubscription_ =
        HorizontalMultyScroll::OnClicked.subscribe([this](std::int32_t index) { itemClecked(index); });
    if (SceneObject* list = scene().find("scroll_Camera"))
        scroller = list->getComponent<HorizontalMultyScroll>();
    if (SceneObject* viewer = scene().find("Main Camera2"))
        rotationScript = viewer->getComponent<RotateGirl>();
    prepareScreen();
    placeScreenEdges();
    takeIdleWrap(doll);
    for (SceneObject* worn : listSceneObject)
        takeIdleWrap(worn);
    // Hiding rules first, so that the restore that the items file starts can wait for them.
    hidingRules_ = startRoutine("ReadXMLHideItem", ReadXMLHideItem());
    startRoutine("ReadXMLItem", ReadXMLItem());
}

// The first background shows; the free-coins offer and the coins panel's own coin wait hidden.
void MainClass::prepareScreen() {
    ClearAllBackgrpunds();
    if (!listBackgrounds.empty() && listBackgrounds.front()) listBackgrounds.front()->setActive(true);
    screenShotClose = scene().find("ScreenShotClose");
    screenShotChild = scene().find("ScreenShot");
    deactivate(scene().find("Free coins holder"));
    if (go_InAppButton) {
        deactivate(go_InAppButton->findChild("coinIcon"));
        if (SceneObject* panelParent = go_InAppButton->parent()) {
            Vec3 local = panelParent->localPosition();
            local.x = -5.94f;
            panelParent->setLocalPosition(local);
        }
    }
}

// The screen's edge elements follow the left and right edges of the main camera's view, so any
// screen width lays out alike.
void MainClass::placeScreenEdges() {
    Camera* camera = object().getComponent<Camera>();
    const float width = float(engine().screen().width);
    const float left = camera ? camera->screenToWorldPoint({0, 0, 0}).x : 0.f;
    const float right = camera ? camera->screenToWorldPoint({width, 0, 0}).x : 0.f;

    if (go_LeftMain) setWorldX(go_LeftMain->parent(), left);
    SceneObject* ancestor = screenShotChild;
    for (int up = 0; up < 3 && ancestor; ++up)
        ancestor = ancestor->parent();
    setWorldX(ancestor, right + 0.45f + 0.6958551f);
    setWorldX(scene().find("holderLeftMeni"), left + 0.744f);
    setWorldX(scene().find("DUGMICI dressup malecki_18"), right + 0.28f);
}

Routine MainClass::ReadXMLItem() {
    const std::string path = streamingPath(Parser::kItemsFile);
    std::optional<std::string> text = co_await readStreamingText(path);
    if (!text || !Parser::XmlCategories(*text)) {
        // The reason is logged above, by the read or by the parse.
        log::warn(str("items: ", path, " did not load; the game goes on with the items it has"));
        co_await nextFrame();  // the player's language is read on the first frame
        if (SystemMessaging::Show) SystemMessaging::Show->RegularMessage(LanguageManager::itemsNotLoaded);
        co_return;
    }
    text.reset();
    startRoutine("ReadTxtItemDressed", ReadTxtItemDressed());
}

Routine MainClass::ReadXMLHideItem() {
    const std::string path = streamingPath(HidePartOfGirl::kModelsFile);
    log::info(str("ReadXMLHideItem: ", path));
    std::optional<std::string> text = co_await readStreamingText(path);
    if (!text || !HidePartOfGirl::XmlModelsPart(*text)) co_return;
    HidePartOfGirl::Disable(kSceneTop);
    HidePartOfGirl::Disable(kSceneBottom);
}

Routine MainClass::ReadTxtItemDressed() {
    OutfitRestoreSteps steps;
    steps.putOn = [this](const std::string& item, std::int32_t category) {
        startRoutine("IzaberiItem", IzaberiItem(item, category));
    };
    steps.readAhead = [this](const std::vector<struct_ItemDressed>& items) {
        std::vector<std::string> models;
        for (const struct_ItemDressed& item : items)
            if (auto model = itemModelPath(item.itemName, item.category)) models.push_back(*model);
        engine().assets().readTemplatesAhead(models);
    };
    steps.finish = [this] { onRestoreFinished(); };
    co_await restoreOutfit(std::move(steps), hidingRules_);
    // The parse's freed pages go back a frame after the outfit is on: trimming takes milliseconds,
    // which the first frame cannot spare, and the restore's own allocations fill some holes first.
    co_await nextFrame();
    Parser::releaseParseMemory();
}

void MainClass::onRestoreFinished() {
    isIncialSetItem = false;
    sinhronizedTimesAnimation();
    log::info("SetResetDugmiciAccessories za 5 sec pozivamo");
    SetResetDugmiciAccessories();
}

}  // namespace atelier
