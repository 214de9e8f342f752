// The twenty interface texts of LanguageManager, their English defaults and their loading from
// the language files.
#include <pugixml.hpp>

#include "engine/assets/asset_library.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/text/arabic_shaper.h"
#include "localization/language_manager.h"
#include "localization/xml_text.h"

#ifndef ATELIER_STORE_LINK
#define ATELIER_STORE_LINK "https://play.google.com/store/apps/details?id=com.lunavel.atelier"
#endif

namespace atelier {
namespace {

// The English texts, which show until a language file has been read.
const char* const kDefaults[20] = {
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

constexpr const char* kItemsNotLoaded = "Items could not be loaded";

}  // namespace

std::string LanguageManager::chosenLanguage = "_en";
const std::string LanguageManager::badLanguages = "_srb_rus_zh_jp_gre_ar_pol_tur";
const std::string LanguageManager::badLanguages2 = "_kor";
bool LanguageManager::languageActive = false;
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
std::string LanguageManager::itemsNotLoaded = kItemsNotLoaded;
AssetLibrary* LanguageManager::library_ = nullptr;

namespace {

// Takes the values of the root's first twenty child elements, in order; false when the file ends
// before the twentieth (the texts taken so far keep their new values).
bool takeTexts(const pugi::xml_node& root) {
    const auto& texts = LanguageManager::texts();
    size_t taken = 0;
    for (pugi::xml_node element : root.children()) {
        if (taken == texts.size()) break;
        if (element.type() == pugi::node_element) *texts[taken++] = allTextOf(element);
    }
    return taken == texts.size();
}

}  // namespace

const std::array<std::string*, 20>& LanguageManager::texts() {
    static const std::array<std::string*, 20> all = {
        &freeCoins,    &play,          &photo,         &save,
        &collect,      &newStr,        &greatNewItems, &moreItems,
        &coming,       &share,         &imageSaved,    &newItemRecived,
        &allItemsSake, &dailyRewards,  &shareText,     &shareTextInstagram,
        &buy,          &privacyPolicy, &login,         &logOut,
    };
    return all;
}

void LanguageManager::reset() {
    chosenLanguage = "_en";
    languageActive = false;
    for (size_t i = 0; i < texts().size(); ++i)
        *texts()[i] = kDefaults[i];
    itemsNotLoaded = kItemsNotLoaded;
}

void LanguageManager::bindLibrary(AssetLibrary* library) {
    library_ = library;
}

void LanguageManager::RefreshTexts() {
    const std::string path = "XML/Language" + chosenLanguage;
    auto asset = library_ ? library_->text(path) : nullptr;
    if (!asset) {
        log::warn(str("no language file '", path, "': the texts stay as they are"));
        return;
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(asset->text.data(), asset->text.size());
    if (!parsed) {
        log::warn(str(path, ": ", parsed.description(), " at byte ", std::to_string(parsed.offset)));
        return;
    }
    if (!takeTexts(document.document_element())) log::warn("Error XML parssing....");
    const pugi::xml_node notLoaded = document.document_element().child("itemsNotLoaded");
    itemsNotLoaded = notLoaded ? allTextOf(notLoaded) : kItemsNotLoaded;
    if (chosenLanguage != "_ar") return;
    for (std::string* text : texts())
        *text = shapeArabic(*text, false, false);
    itemsNotLoaded = shapeArabic(itemsNotLoaded, false, false);
}

}  // namespace atelier
