// Material files: shader, name, textures through the library, colours and numbers; a property
// that does not read is logged with its line and left out, and the material still loads.
#include <gtest/gtest.h>

#include "engine/scene/material.h"
#include "engine/scene/texture.h"
#include "library_fixture.h"

namespace atelier {
namespace {

using MaterialFiles = testing::LibraryTest;

TEST_F(MaterialFiles, AMaterialFileReadsEveryKindOfProperty) {
    writePng("GenTextures/Majica01.png", 2);
    write("Materials/Majica01.mat.xml", R"(<material shader="Atelier/LitDecal" renderQueue="3000">
  <texture property="_MainTex" path="GenTextures/Majica01" scale="2 3" offset="0.5 0.25"/>
  <color property="_Color" value="1 0.5 0.25"/>
  <color property="_DecalColor" value="0 0 0 0.5"/>
  <number property="_Glossiness" value="0.3"/>
</material>)");
    auto material = library.material("Materials/Majica01");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name(), "Majica01") << "unnamed materials take the file's name";
    EXPECT_EQ(material->shader(), "Atelier/LitDecal");
    EXPECT_EQ(material->renderQueue, 3000);
    // Pointer equality shows that the material took its texture from the library's cache.
    EXPECT_EQ(material->mainTexture(), library.texture("GenTextures/Majica01"));
    EXPECT_EQ(material->mainTextureScale(), Vec2(2, 3));
    EXPECT_EQ(material->textureOffset("_MainTex"), Vec2(0.5f, 0.25f));
    // Three numbers leave alpha at 1; _DecalColor gives a fourth and gets 0.5.
    EXPECT_EQ(material->mainColor(), (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(material->color("_DecalColor"), (Color{0, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(material->number("_Glossiness"), 0.3f);
    EXPECT_TRUE(log.warnings().empty());
}

// Every child but the last is wrong in its own way. The unknown shader falls back to Atelier/Lit,
// the unreadable colour stays at the default, and _Kept, which comes last, proves that reading
// goes on after each fault.
TEST_F(MaterialFiles, BadPropertiesAreLeftOutWithTheirLine) {
    write("Materials/Rough.mat.xml", R"(<material name="Rough" shader="Atelier/NoSuchShader">
  <color property="_Color" value="red"/>
  <number property="_Glossiness" value="shiny"/>
  <texture property="_MainTex" path="GenTextures/Absent"/>
  <sparkle property="_Glitter"/>
  <color value="1 1 1"/>
  <number property="_Kept" value="2"/>
</material>)");
    auto material = library.material("Materials/Rough");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name(), "Rough");
    EXPECT_EQ(material->shader(), "Atelier/Lit");
    EXPECT_EQ(material->mainColor(), Color{});
    EXPECT_FALSE(material->mainTexture());
    EXPECT_FLOAT_EQ(material->number("_Kept"), 2);
    for (const char* expected :
         {"unknown shader 'Atelier/NoSuchShader'", "Rough.mat.xml:2: bad colour of _Color",
          "Rough.mat.xml:3: bad number of _Glossiness", "no texture at 'GenTextures/Absent'",
          "Rough.mat.xml:5: unknown material element <sparkle>",
          "Rough.mat.xml:6: <color> without a property"}) {
        EXPECT_TRUE(warned(expected)) << expected;
    }
}

// Wrong is well-formed XML with another root element; Torn breaks off inside a tag and can't be
// parsed at all. Either way the material is null, unlike a bad property, which costs just itself.
TEST_F(MaterialFiles, AFileThatIsNoMaterialGivesNone) {
    write("Materials/Wrong.mat.xml", "<texture path='x'/>");
    write("Materials/Torn.mat.xml", "<material><color property='_Color'");
    EXPECT_FALSE(library.material("Materials/Wrong"));
    // Checked before the second load, so this warning can only come from the first.
    EXPECT_TRUE(warned("is not a <material>"));
    EXPECT_FALSE(library.material("Materials/Torn"));
    EXPECT_TRUE(warned("Torn.mat.xml"));
}

}  // namespace
}  // namespace atelier
