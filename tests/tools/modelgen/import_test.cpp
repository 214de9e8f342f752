// The generated files as the game loads them: through the asset library, with the names, the
// renderers, the doll's shared materials and the idle clip that dressing relies on.
#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_player.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "generated_assets.h"
#include "tools/modelgen/body.h"
#include "tools/modelgen/garments.h"
#include "tools/modelgen/idle_clip.h"

namespace atelier::modelgen {
namespace {

AssetLibrary& library() {
    static AssetLibrary shared(testing::generatedAssets() / "Resources");
    return shared;
}

bool hasMesh(const SceneObject* object) {
    const auto* renderer = componentOf<MeshRenderer>(object);
    return renderer && renderer->mesh && !renderer->mesh->positions.empty();
}

const AnimationCurve* curve(const AnimationClip& clip, const std::string& path, PropertyGroup group,
                            int component) {
    for (const auto& c : clip.curves)
        if (c.path == path && c.property == AnimatedProperty{group, component}) return &c;
    return nullptr;
}

TEST(ImportedDoll, HasEveryBodyPartAsADirectChildWithAMesh) {
    const auto doll = library().templateObject("FBX/" + std::string(kDollName));
    ASSERT_TRUE(doll);
    EXPECT_EQ(doll->name(), kDollName);
    EXPECT_EQ(doll->childCount(), int(kBodyParts.size()));
    for (auto part : kBodyParts)
        EXPECT_TRUE(hasMesh(doll->findChild(part))) << part;
}

TEST(ImportedDoll, HeadAndBodyMaterialsAreTheOnesTheGameTakes) {
    const auto doll = library().templateObject("FBX/" + std::string(kDollName));
    ASSERT_TRUE(doll);
    const auto* head = doll->findChild("Glava")->getComponent<MeshRenderer>();
    ASSERT_EQ(head->sharedMaterials().size(), 5u);
    EXPECT_EQ(head->sharedMaterial(0)->shader(), "Atelier/LitDecal");  // make-up goes on "_DecalTex"
    EXPECT_TRUE(head->sharedMaterial(4)->mainTexture());               // the eyes' texture
    const auto body = doll->findChild("Grudi_Gore")->getComponent<MeshRenderer>()->sharedMaterial(0);
    // One shared body material: a skin tone set on it shows on every part.
    EXPECT_EQ(doll->findChild("Saka_Desno")->getComponent<MeshRenderer>()->sharedMaterial(0), body);
    EXPECT_NE(head->sharedMaterial(0), body);
}

// The surfaces the lit shader reads come through the file: soft skin that scatters light, glossy
// lips and eyes, polished metal jewellery, and matte cloth whose fabric picture sets its gloss.
TEST(ImportedMaterials, CarryHowTheirSurfacesCatchLight) {
    const auto doll = library().templateObject("FBX/" + std::string(kDollName));
    ASSERT_TRUE(doll);
    const auto* head = doll->findChild("Glava")->getComponent<MeshRenderer>();
    const auto skin = head->sharedMaterial(0);
    EXPECT_NEAR(skin->number("_Roughness"), 0.55f, 1e-4f);
    EXPECT_NEAR(skin->number("_Subsurface"), 0.7f, 1e-4f);
    EXPECT_LT(head->sharedMaterial(2)->number("_Roughness"), 0.35f) << "lips";
    EXPECT_LT(head->sharedMaterial(4)->number("_Roughness"), 0.2f) << "eyes";

    const auto necklace = library().templateObject("FBX/1_GEO_Odeca_Ogrlica01");
    const auto shirt = library().templateObject("FBX/1_GEO_Odeca_Majica01");
    ASSERT_TRUE(necklace && shirt);
    const auto metal =
        necklace->findChild("GEO_Odeca_Ogrlica01")->getComponent<MeshRenderer>()->sharedMaterial(0);
    EXPECT_EQ(metal->number("_Metallic"), 1.0f);
    const auto cloth =
        shirt->findChild("GEO_Odeca_Majica01")->getComponent<MeshRenderer>()->sharedMaterial(0);
    EXPECT_EQ(cloth->number("_Roughness"), 1.0f);
    EXPECT_EQ(cloth->number("_Sheen"), 1.0f);
    EXPECT_EQ(cloth->number("_Metallic"), 0.0f);
}

// Strand cards reach the game with the hair shader and their picture apart from the main texture,
// which a hair item's tint replaces; the lashes are cards too.
TEST(ImportedMaterials, HairAndLashesAreStrandCardsWithTheirOwnPicture) {
    const auto hair = library().templateObject("FBX/1_GEO_Odeca_Kosa01");
    const auto doll = library().templateObject("FBX/" + std::string(kDollName));
    ASSERT_TRUE(hair && doll);
    const auto strands = hair->findChild("GEO_Odeca_Kosa01")->getComponent<MeshRenderer>()->sharedMaterial(0);
    const auto lashes = doll->findChild("Glava")->getComponent<MeshRenderer>()->sharedMaterial(3);
    for (const auto& material : {strands, lashes}) {
        SCOPED_TRACE(material->name());
        EXPECT_EQ(material->shader(), "Atelier/Hair");
        EXPECT_TRUE(material->texture("_StrandTex"));
        EXPECT_FALSE(material->mainTexture());
        EXPECT_TRUE(material->hasProperty("_DecalColor"));  // the item's second colour tints the tips
    }
    // Until an item tints it, the tips keep the roots' colour.
    EXPECT_EQ(strands->color("_DecalColor").vec(), strands->mainColor().vec());
}

TEST(ImportedGarments, CarryTheNamesThatDressingLooksFor) {
    for (const auto& def : garmentDefinitions()) {
        SCOPED_TRACE(def.name);
        const auto model = library().templateObject("FBX/" + def.name);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->name(), def.name);
        const std::string piece = def.name.substr(2);
        switch (def.form) {
            case GarmentDef::Form::Single:
                EXPECT_TRUE(hasMesh(model->findChild(piece)));
                break;
            case GarmentDef::Form::Pair:
                EXPECT_FALSE(model->findChild(piece));
                EXPECT_TRUE(hasMesh(model->findChild(piece + "_L")));
                EXPECT_TRUE(hasMesh(model->findChild(piece + "_R")));
                break;
            case GarmentDef::Form::Bag:
                EXPECT_TRUE(hasMesh(model.get()));
                break;
        }
    }
}

// The doll and a garment play "idle" with the same keys, so at the same normalized time they
// are in the same pose.
TEST(ImportedClips, DollAndGarmentsMoveTogetherInTheIdleClip) {
    const auto doll = library().templateObject("FBX/" + std::string(kDollName));
    const auto shirt = library().templateObject("FBX/1_GEO_Odeca_Majica01");
    const auto shoes = library().templateObject("FBX/1_GEO_Odeca_Cipele01");
    ASSERT_TRUE(doll && shirt && shoes);
    const auto* dollClip = doll->getComponent<AnimationPlayer>()->defaultClip();
    ASSERT_TRUE(dollClip);
    EXPECT_EQ(dollClip->name, kIdleClip);
    EXPECT_NEAR(dollClip->length, kIdleSeconds, 1e-3f);
    for (const auto& [model, path] : {std::pair{shirt.get(), std::string("GEO_Odeca_Majica01")},
                                      std::pair{shoes.get(), std::string("GEO_Odeca_Cipele01_L")}}) {
        SCOPED_TRACE(path);
        const auto* clip = model->getComponent<AnimationPlayer>()->defaultClip();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, kIdleClip);
        for (int component = 0; component < 4; ++component) {
            const auto* mine = curve(*clip, path, PropertyGroup::LocalRotation, component);
            const auto* hers = curve(*dollClip, "Glava", PropertyGroup::LocalRotation, component);
            ASSERT_TRUE(mine && hers);
            for (float t : {0.0f, 0.7f, 1.9f, 3.3f})
                EXPECT_NEAR(mine->evaluate(t), hers->evaluate(t), 1e-6f);
        }
    }
}

}  // namespace
}  // namespace atelier::modelgen
