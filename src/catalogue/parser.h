// Parser: the run-long store of the item catalogue and of the state that several parts of the game
// share. It holds two views of the same items: the full catalogue (every item of the items file)
// and the visible one (the items released so far). Items are released in steps: each names the
// release level that shows it, and the stored level "dayNotification" rises over the days.
//
// Within a category the items file lists items by rising level, so the visible items of a category
// are always a leading run of its full items and an item keeps its position in both. That position
// is the item's identity everywhere: the saved outfit names "item_" + position, the item list
// addresses tiles by it.
//
// The saved outfit (listItemDressed) is kept here too; its file is read and written in
// outfit_file.cpp. Everything runs on the main thread. reset() brings the store back to the start
// of a run; the engine is reached through gameEngine() (see game_engine.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_items.h"
#include "engine/core/math.h"

namespace atelier {

class Parser {
public:
    static inline bool isInterfaceBusy = false;  // a modal panel (daily reward, gift card) is up
    static inline std::int32_t onSalePercent = 0;
    static inline std::int32_t currentCategory = -1;         // the open category of the visible catalogue
    static inline std::vector<Vec3> listCameraMove;          // camera position per layer slot
    static inline std::vector<Category> listCategories;      // the visible catalogue
    static inline std::vector<Category> listFullCategories;  // the full catalogue
    static inline std::vector<struct_ItemDressed> listItemDressed;  // the saved outfit, one per slot
    static inline std::vector<std::string> materials;  // thumbnails of one release step or preview

    // The items file, as the game reads it from the streaming-assets folder.
    static constexpr std::string_view kItemsFile = "XML/FinishSingleApp1.xml";

    // Parses the items file's text into the full catalogue, then releases the visible one. The user
    // name (MyPlayer::myUser) must be loaded first: purchase keys hold it. A text that is not XML,
    // an item without one of its attributes, or a value that does not parse ends the parse there,
    // with a log line naming the place: the categories completed before it stay, nothing is released
    // and the result is false, so the loading goes no further.
    static bool XmlCategories(std::string_view text, std::string_view sourceName = kItemsFile);
    // Gives back to the system the pages that the parse's document left free. Its many small blocks
    // lay between the items' on the heap, and the allocator keeps freed holes resident: for a large
    // catalogue they hold more memory than the catalogue itself. The start-up calls it once the
    // saved outfit is back on; a parse repeated in a loop would only fault the pages in again.
    static void releaseParseMemory();
    // The first call that finds the full catalogue filled builds the visible one from the items up
    // to the stored level; later calls release the items of exactly the stored level, list their
    // thumbnails in `materials` and mark them new.
    static void LoadCurrentCategories();
    // Lists in `materials` the thumbnails that the next release will bring; releases nothing.
    static void SetNextMaterials();

    static std::vector<Category>& getListCategories() { return listCategories; }
    // The camera holder's position for a layer slot (viewer/camera_positions.cpp); zero outside
    // the table.
    static Vec3 getCameraVector(int index);
    // Item `index` of the open category; a new blank item while none is open. A position outside
    // the open category is the caller's error.
    static std::shared_ptr<struct_Item> getItem(int index);
    // Buys the item with coins at the price it shows (the sale price during a sale) and records it
    // as owned for good (browser/buy_item.cpp). False, changing nothing, for no item or too few coins.
    static bool buyItem(const std::shared_ptr<struct_Item>& tempItem);
    // Asks the ads service for a named action ("Click", "BackButton", "Exit", "Save", "Reward").
    static void ShowAd(const std::string& akcija);

    // The saved outfit (outfit_file.cpp). The list always has kSlotCount entries once loaded.
    static constexpr int kSlotCount = 12;
    static constexpr std::string_view kOutfitFile = "DressedItem.txt";
    static constexpr std::string_view kDefaultOutfitFile = "XML/DressedItem.txt";
    static constexpr std::string_view kOutfitSavedKey = "saveTxtDressed000";

    // Appends the entries of an outfit file's text, checked against the visible catalogue: a line
    // without "###", a category that is not a number, or an item or category position that does
    // not exist becomes an empty slot, and the list is held at kSlotCount entries. Each repair is
    // logged with what was skipped.
    static void LoadListItem(std::string_view text);
    // Sets slot `index` to (name, cat) and rewrites the outfit file.
    static void AddListItem(std::string name, std::int32_t cat, int index);
    // Writes the whole list to the outfit file in the persistent data folder, atomically: a crash
    // during the write leaves the old outfit or the new one, never a broken file.
    static bool SaveListItem();
    // The last SaveListItem failed: the file is behind the list until a later write goes through.
    static inline bool outfitUnsaved = false;
    // The outfit file's text for the current list: itemName + "###" + category + "\n" per slot.
    static std::string outfitText();

    // Back to the state of a new run (tests run several games in one process).
    static void reset();
};

}  // namespace atelier
