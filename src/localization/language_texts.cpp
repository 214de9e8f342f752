// The interface texts of LanguageManager, their English defaults and their loading from
// the language files.
#include <pugixml.hpp>

#include "engine/assets/asset_library.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "game_services/game_engine.h"
#include "localization/display_text.h"
#include "localization/language_manager.h"
#include "localization/xml_text.h"

#ifndef ATELIER_STORE_LINK
// Must expand to a string literal: it is joined at compile time to the literals before it in entry
// 14 of the defaults. A build that defines its own link has to define it with the quotes included.
#define ATELIER_STORE_LINK "https://play.google.com/store/apps/details?id=com.lunavel.atelier"
#endif

namespace atelier {
namespace {

// The English texts, which show until a language file has been read.
const char* const kDefaults[LanguageManager::kTextCount] = {
    "Free coins",
    "Play",
    "Photo",
    "Save",
    "Collect",
    "New",
    "Great new items",
    "More items",
    "coming in",
    "Share",
    "Image saved to gallery",
    "New item received",
    "All items on sale",
    "Daily rewards",
    "Look at the fabulous outfits my fashion model is wearing! How would you style her "
    "up? " ATELIER_STORE_LINK,
    "Look at the fabulous outfits my fashion model is wearing! How would you style her up? @lunavelgame",
    "Buy",
    "Privacy Policy",
    "Log In",
    "Log Out",
};

// Texts added since the twenty: each is read from the element of its name, so the twenty keep their
// places in every file, and a file without one shows the English text.
struct NamedText {
    // Matched exactly, case included, against the names of the root's direct children.
    const char* element;
    // Points at one of LanguageManager's static strings, so nothing here owns or frees it.
    std::string* text;
    // Used twice: when a language file has no such element, and when everything is reset.
    const char* english;
};

// These literals have names because each serves twice, as the starting value of its static string
// and as the fallback in the table of named texts. Changing one here changes both.
constexpr const char* kCannotSaveReadOnly = "Cannot save: storage is read-only";
constexpr const char* kCannotSaveFull = "Cannot save: storage is full";
constexpr const char* kImageNotSaved = "The image could not be saved";
constexpr const char* kItemsNotLoaded = "Items could not be loaded";
constexpr const char* kItemNotPutOn = "The item could not be put on";
constexpr const char* kTakenOffTop = "Top taken off";
constexpr const char* kTakenOffBottoms = "Bottoms taken off";
constexpr const char* kTakenOffTopAndBottoms = "Top and bottoms taken off";
constexpr const char* kTakenOffDress = "Dress taken off";
constexpr const char* kTakenOffClothes = "Clothes taken off";
constexpr const char* kPutBack = "Put back";
constexpr const char* kLooksTitle = "Looks";
constexpr const char* kDeleteLook = "Delete this look?";
constexpr const char* kReplaceLook = "Replace this look?";
constexpr const char* kLookNotSaved = "The look could not be saved";
constexpr const char* kLeftOutNotOwned = "Left out, not owned:";
constexpr const char* kNotOwnedYet = "Not in your wardrobe yet";
constexpr const char* kFilterAll = "All";
constexpr const char* kFilterOwned = "Owned";
constexpr const char* kFilterNew = "New";
constexpr const char* kFilterOnSale = "On sale";
constexpr const char* kFilterEmpty = "Nothing to show here";

}  // namespace

// The code keeps its leading underscore because it is appended as it stands to the file path:
// "_en" gives "XML/Language_en".
std::string LanguageManager::chosenLanguage = "_en";
// The codes run together in one string, with each code's own underscore as the only separator.
const std::string LanguageManager::badLanguages = "_srb_rus_zh_jp_gre_ar_pol_tur";
const std::string LanguageManager::badLanguages2 = "_kor";
bool LanguageManager::languageActive = false;
// The index of each default is the text's place in the language file and in texts(). A reset
// copies entry i to texts()[i], so the three orders have to change together.
std::string LanguageManager::freeCoins = kDefaults[0];
std::string LanguageManager::play = kDefaults[1];
std::string LanguageManager::photo = kDefaults[2];
std::string LanguageManager::save = kDefaults[3];
std::string LanguageManager::collect = kDefaults[4];
std::string LanguageManager::newStr = kDefaults[5];
std::string LanguageManager::greatNewItems = kDefaults[6];
std::string LanguageManager::moreItems = kDefaults[7];
std::string LanguageManager::coming = kDefaults[8];
std::string LanguageManager::share = kDefaults[9];
std::string LanguageManager::imageSaved = kDefaults[10];
std::string LanguageManager::newItemRecived = kDefaults[11];
std::string LanguageManager::allItemsSake = kDefaults[12];
std::string LanguageManager::dailyRewards = kDefaults[13];
std::string LanguageManager::shareText = kDefaults[14];
std::string LanguageManager::shareTextInstagram = kDefaults[15];
std::string LanguageManager::buy = kDefaults[16];
std::string LanguageManager::privacyPolicy = kDefaults[17];
std::string LanguageManager::login = kDefaults[18];
std::string LanguageManager::logOut = kDefaults[19];
std::string LanguageManager::cannotSaveReadOnly = kCannotSaveReadOnly;
std::string LanguageManager::cannotSaveFull = kCannotSaveFull;
std::string LanguageManager::imageNotSaved = kImageNotSaved;
std::string LanguageManager::itemsNotLoaded = kItemsNotLoaded;
std::string LanguageManager::itemNotPutOn = kItemNotPutOn;
std::string LanguageManager::takenOffTop = kTakenOffTop;
std::string LanguageManager::takenOffBottoms = kTakenOffBottoms;
std::string LanguageManager::takenOffTopAndBottoms = kTakenOffTopAndBottoms;
std::string LanguageManager::takenOffDress = kTakenOffDress;
std::string LanguageManager::takenOffClothes = kTakenOffClothes;
std::string LanguageManager::putBack = kPutBack;
std::string LanguageManager::looksTitle = kLooksTitle;
std::string LanguageManager::deleteLook = kDeleteLook;
std::string LanguageManager::replaceLook = kReplaceLook;
std::string LanguageManager::lookNotSaved = kLookNotSaved;
std::string LanguageManager::leftOutNotOwned = kLeftOutNotOwned;
std::string LanguageManager::notOwnedYet = kNotOwnedYet;
std::string LanguageManager::filterAll = kFilterAll;
std::string LanguageManager::filterOwned = kFilterOwned;
std::string LanguageManager::filterNew = kFilterNew;
std::string LanguageManager::filterOnSale = kFilterOnSale;
std::string LanguageManager::filterEmpty = kFilterEmpty;

namespace {

// Takes the values of the root's first child elements, one per text, in order; false when the file
// ends before the last (the texts taken so far keep their new values).
bool takeTexts(const pugi::xml_node& root) {
    // Position alone decides which text an element fills; its name is not looked at. An element
    // left out near the top of a file therefore moves each later value one text up.
    const auto& texts = LanguageManager::texts();
    size_t taken = 0;
    for (pugi::xml_node element : root.children()) {
        // Stops before writing past the array. In a file of 42 elements the loop ends after the
        // twentieth, and the other 22 are left to the lookup by name, so named elements belong
        // after the twenty.
        if (taken == texts.size()) break;
        // Text lying directly between the elements is a node too; the type check keeps it from
        // using up a place.
        if (element.type() == pugi::node_element) *texts[taken++] = allTextOf(element);
    }
    // With 18 elements, `taken` ends at 18 and the result is false; entries 18 and 19, the log in
    // and log out texts, keep what they held before.
    return taken == texts.size();
}

// A further named text needs its declaration, its English constant, its definition, a row here and
// a higher array size. Too many rows do not compile, but too few leave entries with null pointers,
// which the loops over this table would dereference.
const std::array<NamedText, 22>& namedTexts() {
    static const std::array<NamedText, 22> all = {{
        {"cannotSaveReadOnly", &LanguageManager::cannotSaveReadOnly, kCannotSaveReadOnly},
        {"cannotSaveFull", &LanguageManager::cannotSaveFull, kCannotSaveFull},
        {"imageNotSaved", &LanguageManager::imageNotSaved, kImageNotSaved},
        {"itemsNotLoaded", &LanguageManager::itemsNotLoaded, kItemsNotLoaded},
        {"itemNotPutOn", &LanguageManager::itemNotPutOn, kItemNotPutOn},
        {"takenOffTop", &LanguageManager::takenOffTop, kTakenOffTop},
        {"takenOffBottoms", &LanguageManager::takenOffBottoms, kTakenOffBottoms},
        {"takenOffTopAndBottoms", &LanguageManager::takenOffTopAndBottoms, kTakenOffTopAndBottoms},
        {"takenOffDress", &LanguageManager::takenOffDress, kTakenOffDress},
        {"takenOffClothes", &LanguageManager::takenOffClothes, kTakenOffClothes},
        {"putBack", &LanguageManager::putBack, kPutBack},
        {"looksTitle", &LanguageManager::looksTitle, kLooksTitle},
        {"deleteLook", &LanguageManager::deleteLook, kDeleteLook},
        {"replaceLook", &LanguageManager::replaceLook, kReplaceLook},
        {"lookNotSaved", &LanguageManager::lookNotSaved, kLookNotSaved},
        {"leftOutNotOwned", &LanguageManager::leftOutNotOwned, kLeftOutNotOwned},
        {"notOwnedYet", &LanguageManager::notOwnedYet, kNotOwnedYet},
        {"filterAll", &LanguageManager::filterAll, kFilterAll},
        {"filterOwned", &LanguageManager::filterOwned, kFilterOwned},
        {"filterNew", &LanguageManager::filterNew, kFilterNew},
        {"filterOnSale", &LanguageManager::filterOnSale, kFilterOnSale},
        {"filterEmpty", &LanguageManager::filterEmpty, kFilterEmpty},
    }};
    return all;
}

// Unlike the twenty, a text missing here goes back to English instead of keeping its value, so
// nothing of the previously loaded language remains in it.
void takeNamedTexts(const pugi::xml_node& root) {
    for (const NamedText& named : namedTexts()) {
        // The first child of that name counts, wherever it stands. With no match pugixml returns
        // an empty node, which tests false and selects the English text; an element that is
        // present but empty still counts as found.
        pugi::xml_node element = root.child(named.element);
        *named.text = element ? allTextOf(element) : std::string(named.english);
    }
}

}  // namespace

// The order is the file format: reading fills these by position. The pointers go to static
// strings, so they stay valid while the values change.
const std::array<std::string*, LanguageManager::kTextCount>& LanguageManager::texts() {
    static const std::array<std::string*, kTextCount> all = {
        &freeCoins,    &play,          &photo,         &save,
        &collect,      &newStr,        &greatNewItems, &moreItems,
        &coming,       &share,         &imageSaved,    &newItemRecived,
        &allItemsSake, &dailyRewards,  &shareText,     &shareTextInstagram,
        &buy,          &privacyPolicy, &login,         &logOut,
    };
    return all;
}

// Puts back only static state; the members of a component are untouched. The English texts need no
// shaping, so they are copied directly.
void LanguageManager::reset() {
    chosenLanguage = "_en";
    languageActive = false;
    // The largest 64-bit value stands for "no frame", so a comparison with a real frame number
    // fails.
    closedByBackKeyInFrame = ~std::uint64_t(0);
    for (size_t i = 0; i < texts().size(); ++i)
        *texts()[i] = kDefaults[i];
    for (const NamedText& named : namedTexts())
        *named.text = named.english;
}

// Reads `chosenLanguage`, so a switch sets the code first and calls this afterwards. Labels
// already filled hold their own text and have to be filled again.
void LanguageManager::RefreshTexts() {
    const std::string path = "XML/Language" + chosenLanguage;
    Engine* engine = gameEngine();
    // A missing engine is handled like a missing file: a warning, and no text changes.
    auto asset = engine ? engine->assets().text(path) : nullptr;
    if (!asset) {
        log::warn(str("no language file '", path, "': the texts stay as they are"));
        return;
    }
    ReadTexts(asset->text, path);
}

void LanguageManager::ReadTexts(std::string_view xml, const std::string& sourceName) {
    pugi::xml_document document;
    // pugixml parses a copy of the buffer, so `xml` has to stay valid only during this call and
    // needs no terminating zero.
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    // Nothing has been written yet at this point, so a malformed file leaves the whole set of
    // texts as it was. A document without a root element fails here as well.
    if (!parsed) {
        log::warn(str(sourceName, ": ", parsed.description(), " at byte ", std::to_string(parsed.offset)));
        return;
    }
    // Too few elements only cause a warning; the values taken stay and the named texts are still
    // read.
    if (!takeTexts(document.document_element())) log::warn("Error XML parssing....");
    takeNamedTexts(document.document_element());
    // Shaping comes after both reads so that it covers the English fallbacks too. Steps meant for
    // every language belong above this return, since what follows runs for "_ar" alone.
    if (chosenLanguage != "_ar") return;
    for (std::string* text : texts())
        *text = DisplayText::shape(*text);
    for (const NamedText& named : namedTexts())
        *named.text = DisplayText::shape(*named.text);
}

// Does not look at `chosenLanguage`, so a text shaped before a language switch can still be passed
// in.
std::string LanguageManager::logicalText(std::string_view shown) {
    return DisplayText::logical(shown);
}

// Expects reading order. To join two of the static texts, take each through logicalText, join
// them, then pass the result here; otherwise Arabic parts would be shaped a second time.
std::string LanguageManager::displayText(std::string_view logical) {
    if (chosenLanguage != "_ar") return std::string(logical);
    return DisplayText::shape(logical);
}

}  // namespace atelier
