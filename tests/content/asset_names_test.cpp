// Every asset that the catalogue names resolves, once the content generators have written their
// part of assets/ (the build runs them): the model templates with the child the tint goes on and
// a hiding rule each, the textures, the make-up and eye textures and the thumbnail materials.
// The art generator reads the catalogue to know what to make, so a miss here means the two have
// drifted apart.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/asset_library.h"
#include "engine/scene/scene_object.h"
#include "shipped_content.h"

namespace atelier::testing {
namespace {

class AssetNames : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto read = readItemsFile(&error);
        ASSERT_TRUE(read) << error;
        for (const ShippedCategory& category : *read) {
            for (const ShippedItem& item : category.items)
                items.push_back(item);
        }
    }

    // One of each name that items of the chosen slots use.
    template <class Field>
    std::set<std::string> namesOf(int firstSlot, int lastSlot, Field field) const {
        std::set<std::string> names;
        for (const ShippedItem& item : items) {
            if (item.layerIndex >= firstSlot && item.layerIndex <= lastSlot) names.insert(field(item));
        }
        return names;
    }

    AssetLibrary library{resourcesDir()};
    std::vector<ShippedItem> items;
};

// The part of a model that the item's colours tint: the child named without the model's first two
// characters, or its left and right pieces.
bool hasTintedPart(const SceneObject& model) {
    const std::string part = model.name().substr(2);
    return model.findChild(part) || (model.findChild(part + "_L") && model.findChild(part + "_R"));
}

TEST_F(AssetNames, EveryModelHasItsTemplateAndItsHidingRule) {
    std::string error;
    auto rules = readXmlFile(streamingAssetsDir() / "XML/Models.xml", &error);
    if (!rules) GTEST_SKIP() << "the model generator has not run: " << error;
    std::set<std::string> ruled;
    for (const DataNode& rule : rules->children) {
        if (rule.name == "model") ruled.insert(rule.attributeOr("name", ""));
    }
    const auto bags = namesOf(4, 4, [](const ShippedItem& item) { return item.model; });
    for (const std::string& model : namesOf(0, 8, [](const ShippedItem& item) { return item.model; })) {
        SCOPED_TRACE(model);
        EXPECT_TRUE(ruled.count(model)) << "no hiding rule in XML/Models.xml";
        auto loaded = library.templateObject("FBX/" + model);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->name(), model);
        // Bags are tinted on their own renderer.
        if (!bags.count(model)) {
            EXPECT_TRUE(hasTintedPart(*loaded)) << "nothing to tint";
        }
    }
}

TEST_F(AssetNames, EveryTextureAndThumbnailIsPainted) {
    if (!std::filesystem::is_directory(resourcesDir() / "ThumbMaterial")) {
        GTEST_SKIP() << "the art generator has not run";
    }
    for (const std::string& texture : namesOf(0, 8, [](const ShippedItem& item) { return item.texture; })) {
        EXPECT_TRUE(library.texture("GenTextures/" + texture)) << texture;
    }
    for (const std::string& texture : namesOf(9, 10, [](const ShippedItem& item) { return item.texture; })) {
        EXPECT_TRUE(library.texture("SminkaTexture/" + texture)) << texture;
    }
    for (const std::string& thumbnail :
         namesOf(0, 11, [](const ShippedItem& item) { return item.thumbnail; })) {
        EXPECT_TRUE(library.material("ThumbMaterial/" + thumbnail.substr(0, thumbnail.size() - 4)))
            << thumbnail;
    }
}

}  // namespace
}  // namespace atelier::testing
