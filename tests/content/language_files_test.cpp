// The language files: one per language the chooser offers, each with the twenty interface texts
// in their order and then the texts added since, read by name, written by the build with the store
// link at the end of the share text.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/asset_library.h"
#include "engine/assets/text_asset.h"
#include "engine/assets/xml_data.h"
#include "engine/text/utf8.h"
#include "shipped_content.h"

namespace atelier::testing {
namespace {

// Positions count from 0 in file order: the interface texts take 0 to 19 and the first named text
// is at 20.
constexpr int kTexts = 20;
constexpr int kShareText = 14;
constexpr int kShareTextInstagram = 15;
// The texts after the twenty, by element name.
const char* const kNamedTexts[] = {
    "cannotSaveReadOnly", "cannotSaveFull",  "imageNotSaved",   "itemsNotLoaded",
    "itemNotPutOn",       "takenOffTop",     "takenOffBottoms", "takenOffTopAndBottoms",
    "takenOffDress",      "takenOffClothes", "putBack",         "looksTitle",
    "deleteLook",         "replaceLook",     "lookNotSaved",    "leftOutNotOwned",
    "notOwnedYet",        "filterAll",       "filterOwned",     "filterNew",
    "filterOnSale",       "filterEmpty"};
// 20 and the 22 names above make 42. A name added to the list raises the number of texts that
// every language file must have.
constexpr int kAllTexts = kTexts + int(std::size(kNamedTexts));

// Returns the text of each child of the root in file order and, if names is given, the element
// names at the same indices. A missing file or XML that does not parse gives an empty list, so
// callers assert the size before they index and print error with it.
std::vector<std::string> textsOf(AssetLibrary& library, const std::string& code, std::string* error,
                                 std::vector<std::string>* names = nullptr) {
    auto asset = library.text("XML/Language" + code);
    if (!asset) {
        *error = "no language file: the build writes it from its template when it is configured";
        return {};
    }
    auto root = parseXmlData(asset->text, "Language" + code, error);
    if (!root) return {};
    std::vector<std::string> texts;
    for (const DataNode& child : root->children) {
        texts.push_back(child.text);
        if (names) names->push_back(child.name);
    }
    return texts;
}

class LanguageFiles : public ::testing::Test {
protected:
    AssetLibrary library{resourcesDir()};
};

TEST_F(LanguageFiles, EveryLanguageOfTheChooserHasAFile) {
    const std::vector<std::string> codes = languageCodes();
    EXPECT_GE(codes.size(), 12u);
    // These codes must be among those offered; the chooser may have others, as the minimum of
    // twelve already implies.
    for (const char* code : {"_en", "_srb", "_rus", "_zh", "_jp", "_gre", "_ar", "_pol", "_tur", "_kor"}) {
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
    }
}

TEST_F(LanguageFiles, EnglishHoldsTheGamesOwnTexts) {
    std::string error;
    auto texts = textsOf(library, "_en", &error);
    ASSERT_EQ(texts.size(), static_cast<size_t>(kAllTexts)) << error;
    EXPECT_EQ(texts[kTexts], "Cannot save: storage is read-only");
    EXPECT_EQ(texts[kTexts + 2], "The image could not be saved");
    struct Case {
        int position;
        const char* text;
    };
    // Position 14 is left out because that text ends in the store link; its beginning is checked
    // on its own below.
    for (Case c :
         {Case{0, "Free coins"}, Case{1, "Play"}, Case{4, "Collect"}, Case{5, "New"},
          Case{6, "Great new items"}, Case{7, "More items"}, Case{8, "coming in"}, Case{9, "Share"},
          Case{10, "Image saved to gallery"}, Case{11, "New item received"}, Case{12, "All items on sale"},
          Case{13, "Daily rewards"},
          Case{15,
               "Look at the fabulous outfits my fashion model is wearing! How would you style her up? "
               "@lunavelgame"},
          Case{16, "Buy"}, Case{18, "Log In"}, Case{19, "Log Out"},
          Case{20, "Cannot save: storage is read-only"}, Case{21, "Cannot save: storage is full"}}) {
        EXPECT_EQ(texts[c.position], c.text) << "position " << c.position;
    }
    EXPECT_TRUE(texts[kShareText].starts_with(
        "Look at the fabulous outfits my fashion model is wearing! How would you style her up? https://"))
        << texts[kShareText];
}

TEST_F(LanguageFiles, EveryLanguageHasAllItsTextsAndTheSameStoreLink) {
    std::string error;
    const auto english = textsOf(library, "_en", &error);
    ASSERT_EQ(english.size(), static_cast<size_t>(kAllTexts)) << error;
    const std::string link = english[kShareText].substr(english[kShareText].rfind(' ') + 1);
    ASSERT_TRUE(link.starts_with("https://")) << link;

    for (const std::string& code : languageCodes()) {
        SCOPED_TRACE(code);
        std::vector<std::string> names;
        auto texts = textsOf(library, code, &error, &names);
        ASSERT_EQ(texts.size(), static_cast<size_t>(kAllTexts)) << error;
        for (int i = 0; i < kAllTexts - kTexts; ++i) {
            // The named texts are read by name, but their order is held fixed too, because the
            // tests address them by position: i = 2 checks the name at position 22.
            EXPECT_EQ(names[size_t(kTexts + i)], kNamedTexts[i]);
            // English is the reference here and would always equal itself, so it is skipped.
            if (code != "_en") {
                EXPECT_NE(texts[size_t(kTexts + i)], english[size_t(kTexts + i)]) << "untranslated";
            }
        }
        for (int i = 0; i < kAllTexts; ++i) {
            EXPECT_FALSE(texts[i].empty()) << "text " << i;
            EXPECT_TRUE(isValidUtf8(texts[i])) << "text " << i;
            // The placeholder still being there would mean that the link was not filled in when
            // the file was written.
            EXPECT_EQ(texts[i].find("@STORE_LINK@"), std::string::npos) << "text " << i;
        }
        // The space in front makes sure that the link stands as a word of its own and is not run
        // into the sentence.
        EXPECT_TRUE(texts[kShareText].ends_with(" " + link)) << texts[kShareText];
        EXPECT_TRUE(texts[kShareTextInstagram].ends_with(" @lunavelgame")) << texts[kShareTextInstagram];
        // In English these are Play, Collect, Share and Buy. The limit counts code points, not
        // bytes: fourteen Cyrillic letters take 28 bytes in UTF-8 and still pass.
        for (int button : {1, 4, 9, 16}) {
            EXPECT_LE(decodeUtf8(texts[button]).size(), 14u) << "button text '" << texts[button] << "'";
        }
    }
}

}  // namespace
}  // namespace atelier::testing
