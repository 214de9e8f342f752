// The fonts that the language chooser gives each language: every face of the chain is installed,
// every letter of the language's texts has a glyph, and CJK letters come from the right region's
// face of the collection.
#include <gtest/gtest.h>

#include "engine/assets/asset_library.h"
#include "engine/assets/text_asset.h"
#include "engine/assets/xml_data.h"
#include "engine/scene/font_asset.h"
#include "engine/text/arabic_shaper.h"
#include "engine/text/font_set.h"
#include "engine/text/utf8.h"
#include "shipped_content.h"

namespace atelier::testing {
namespace {

// The toast texts are 20 to 24, the last of the files' named texts that the toast tells.
constexpr size_t kLastToastText = 24;
// After them, to 36, the put-back chip's and the looks panel's, drawn in the fallback font too.
constexpr size_t kLastFallbackText = 36;

int declaredFaces(const std::string& fontPath) {
    std::string error;
    auto root = readXmlFile(resourcesDir() / (fontPath + ".font.xml"), &error);
    EXPECT_TRUE(root) << error;
    int faces = 0;
    if (root) {
        for (const DataNode& child : root->children)
            faces += child.name == "face" ? 1 : 0;
    }
    return faces;
}

// The texts as the labels get them: the Arabic ones shaped into their presentation forms.
std::vector<std::u32string> displayedTexts(AssetLibrary& library, const std::string& code) {
    std::vector<std::u32string> texts;
    auto asset = library.text("XML/Language" + code);
    if (!asset) return texts;
    std::string error;
    auto root = parseXmlData(asset->text, code, &error);
    if (!root) return texts;
    for (const DataNode& child : root->children) {
        texts.push_back(decodeUtf8(code == "_ar" ? shapeArabic(child.text) : child.text));
    }
    return texts;
}

class LanguageFonts : public ::testing::Test {
protected:
    AssetLibrary library{resourcesDir()};
};

TEST_F(LanguageFonts, EveryFaceOfEachInterfaceFontIsInstalled) {
    for (const char* path : {"Fonts/Regular", "Fonts/Fallback", "Fonts/Korean"}) {
        SCOPED_TRACE(path);
        auto font = library.font(path);
        ASSERT_TRUE(font && font->faces);
        EXPECT_EQ(font->faces->faceCount(), declaredFaces(path)) << "a face was substituted or is missing";
    }
}

TEST_F(LanguageFonts, EveryLetterOfEveryLanguageHasAGlyphInItsFont) {
    for (const std::string& code : languageCodes()) {
        SCOPED_TRACE(code);
        auto font = library.font(fontForLanguage(code));
        ASSERT_TRUE(font && font->faces);
        const auto texts = displayedTexts(library, code);
        ASSERT_EQ(texts.size(), 42u);  // the twenty interface texts and the twenty-two named after them
        for (const std::u32string& text : texts) {
            for (char32_t c : text) {
                EXPECT_NE(font->faces->glyph(c).glyphIndex, 0u)
                    << "U+" << std::hex << static_cast<unsigned>(c) << " in '" << encodeUtf8(text) << "'";
            }
        }
        // Text 24 is a toast's, and toasts are drawn in the fallback font in every language.
        auto toastFont = library.font("Fonts/Fallback");
        ASSERT_TRUE(toastFont && toastFont->faces);
        for (char32_t c : texts[kLastToastText])
            EXPECT_NE(toastFont->faces->glyph(c).glyphIndex, 0u)
                << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

// The texts after the twenty up to the looks panel's are told in the toast (a save that failed, a
// picture not written, items that did not load, an item that could not be put on) or on the put-back chip and
// the looks panel, whose labels draw with the fallback chain whatever the language: their letters must be
// there.
TEST_F(LanguageFonts, TheToastTextsHaveGlyphsInTheToastFont) {
    auto font = library.font("Fonts/Fallback");
    ASSERT_TRUE(font && font->faces);
    for (const std::string& code : languageCodes()) {
        SCOPED_TRACE(code);
        const auto texts = displayedTexts(library, code);
        ASSERT_EQ(texts.size(), 42u);
        for (size_t i = 20; i <= kLastFallbackText; ++i) {
            for (char32_t c : texts[i]) {
                EXPECT_NE(font->faces->glyph(c).glyphIndex, 0u)
                    << "U+" << std::hex << static_cast<unsigned>(c) << " in '" << encodeUtf8(texts[i]) << "'";
            }
        }
    }
}

TEST_F(LanguageFonts, ArabicIsDrawnInItsJoinedForms) {
    const auto texts = displayedTexts(library, "_ar");
    ASSERT_FALSE(texts.empty());
    int presentationForms = 0;
    for (char32_t c : texts[0])
        presentationForms += (c >= 0xFE70 && c <= 0xFEFC) ? 1 : 0;
    EXPECT_GT(presentationForms, 0);
}

TEST_F(LanguageFonts, CjkLettersComeFromTheirRegionsFace) {
    // Faces of NotoSansCJK-Regular.ttc: 1 Korean, 2 simplified Chinese.
    struct Case {
        const char* code;
        char32_t first, last;  // the script's block
        int faceIndex;
    };
    for (Case c : {Case{"_kor", 0xAC00, 0xD7A3, 1}, Case{"_zh", 0x4E00, 0x9FFF, 2}}) {
        SCOPED_TRACE(c.code);
        auto font = library.font(fontForLanguage(c.code));
        ASSERT_TRUE(font && font->faces);
        int seen = 0;
        for (const std::u32string& text : displayedTexts(library, c.code)) {
            for (char32_t letter : text) {
                if (letter < c.first || letter > c.last) continue;
                ++seen;
                const FontFaceSpec& face = font->faces->face(font->faces->glyph(letter).face);
                EXPECT_EQ(face.faceIndex, c.faceIndex) << face.file;
                EXPECT_NE(face.file.filename().string().find("CJK"), std::string::npos) << face.file;
            }
        }
        EXPECT_GT(seen, 0);
    }
}

}  // namespace
}  // namespace atelier::testing
