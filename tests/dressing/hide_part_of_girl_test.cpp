/*
 * Builds a bare doll in an otherwise empty scene and checks how garment rules hide its body parts.
 * A rule lists part names for a model: Disable adds one to the count of each name listed, Enable
 * takes one off, and a part shows only while its count is exactly zero. The rules have to be
 * loaded before either call, and the results are read from the parts' active flags, their counts
 * and the captured log.
 */
#include "dressing/hide_part_of_girl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dressing/register_types.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

// The doll's body with every part of the table under it but "Pazuh_Desno".
class HidingTest : public ::testing::Test {
protected:
    // One table part is left out so that the missing-part case can be tested, and "Glava_Kosa" is
    // added as a child that the table doesn't name.
    HidingTest() {
        SceneObject* body = game.scene().createObject("Devojka_Telo_Smooth_Renamed");
        for (std::string_view part : HidePartOfGirl::arrPartsName)
            if (part != "Pazuh_Desno") game.scene().createObject(std::string(part), body);
        game.scene().createObject("Glava_Kosa", body);
        lines = log::addSink([this](log::Level, std::string_view line) { logged.emplace_back(line); });
    }
    // The sink writes to logged through this, so it goes before the members do; game is declared
    // first and destroyed last, when logged is already gone.
    ~HidingTest() override { log::removeSink(lines); }

    // A failed assertion here leaves only this helper, so the calling test still runs on.
    void loadRules() {
        auto text = files::readText(testing::sourceDir() / "tests/dressing/fixtures/Models.xml");
        ASSERT_TRUE(text && HidePartOfGirl::XmlModelsPart(*text));
    }
    // Both lookups are dereferenced unchecked: the doll must still exist and the name must not be
    // the part left out.
    SceneObject& part(std::string_view name) {
        return *game.scene().findIncludingInactive("Devojka_Telo_Smooth_Renamed")->findChild(name);
    }
    bool shown(std::string_view name) { return part(name).activeSelf(); }
    // Valid only after a Disable or Enable for a model with a rule, since that call fills the
    // optional; at() throws for a part the doll lacks.
    int hiders(std::string_view name) {
        return HidePartOfGirl::dicPartsGirl->at(std::string(name)).numOfHide;
    }
    int count(std::string_view line) {
        return int(
            std::count_if(logged.begin(), logged.end(), [&](const std::string& l) { return l == line; }));
    }

    HeadlessGame game{testing::gameOptions({})};  // an empty scene
    int lines = 0;
    std::vector<std::string> logged;
};

TEST_F(HidingTest, ReadsTheRulesInFileOrder) {
    loadRules();
    EXPECT_EQ(count("Zavrsavamo XmlModelsPart"), 1);
    EXPECT_EQ(HidePartOfGirl::dicModelsPart.size(), 6u);
    ASSERT_NE(HidePartOfGirl::getListOfModelsPart("skirt_b"), nullptr);
    EXPECT_EQ(*HidePartOfGirl::getListOfModelsPart("skirt_b"),
              (std::vector<std::string>{"Kukovi_Guza", "Noga_Butina_Levo_Gore"}));
    // A model listed without parts gives an empty list, while an unknown model gives null.
    EXPECT_TRUE(HidePartOfGirl::getListOfModelsPart("bare")->empty());
    EXPECT_EQ(HidePartOfGirl::getListOfModelsPart("not a rule"), nullptr);
}

// "a" and "b" are stored, the second "a" stops the load, and "c" is never reached: two rules
// remain, the first "a" keeps its list, and the closing log line isn't written.
TEST_F(HidingTest, AModelNamedTwiceEndsTheLoadThere) {
    EXPECT_FALSE(HidePartOfGirl::XmlModelsPart(R"(<m>
        <model name="a"><partToHide name="Glava"/></model>
        <model name="b"/>
        <model name="a"/>
        <model name="c"/></m>)"));
    EXPECT_EQ(HidePartOfGirl::dicModelsPart.size(), 2u);
    EXPECT_EQ(*HidePartOfGirl::getListOfModelsPart("a"), std::vector<std::string>{"Glava"});
    EXPECT_EQ(count("Zavrsavamo XmlModelsPart"), 0);
}

TEST_F(HidingTest, TextThatIsNotXmlLoadsNoRules) {
    EXPECT_FALSE(HidePartOfGirl::XmlModelsPart("<models><model name=\"a\">"));
    EXPECT_TRUE(HidePartOfGirl::dicModelsPart.empty());
}

// Both garments cover "Kukovi_Guza", so its count goes 1, 2, 1, 0 and it shows again only after
// the second Enable.
TEST_F(HidingTest, APartShowsOnlyWhenNoGarmentCoversIt) {
    loadRules();
    HidePartOfGirl::Disable("top_a");
    HidePartOfGirl::Disable("skirt_b");
    EXPECT_FALSE(shown("Kukovi_Guza"));
    EXPECT_EQ(hiders("Kukovi_Guza"), 2);

    HidePartOfGirl::Enable("top_a");
    EXPECT_FALSE(shown("Kukovi_Guza"));
    EXPECT_TRUE(shown("Ledja"));
    EXPECT_FALSE(shown("Noga_Butina_Levo_Gore"));

    HidePartOfGirl::Enable("skirt_b");
    EXPECT_TRUE(shown("Kukovi_Guza"));
    EXPECT_TRUE(shown("Noga_Butina_Levo_Gore"));
}

TEST_F(HidingTest, APartNamedTwiceCountsTwiceBothWays) {
    loadRules();
    HidePartOfGirl::Disable("belt_twice");
    EXPECT_EQ(hiders("Stomak_Ledja_Dole"), 2);
    EXPECT_FALSE(shown("Stomak_Ledja_Dole"));
    HidePartOfGirl::Enable("belt_twice");
    EXPECT_EQ(hiders("Stomak_Ledja_Dole"), 0);
    EXPECT_TRUE(shown("Stomak_Ledja_Dole"));
}

// A count of -1 hides just as a positive one does, because the test is for zero; the later Disable
// brings it back to 0.
TEST_F(HidingTest, TakingOffWhatWasNeverOnHidesUntilItGoesOn) {
    loadRules();
    HidePartOfGirl::Enable("top_a");
    EXPECT_EQ(hiders("Ledja"), -1);
    EXPECT_FALSE(shown("Ledja"));
    HidePartOfGirl::Disable("top_a");
    EXPECT_EQ(hiders("Ledja"), 0);
    EXPECT_TRUE(shown("Ledja"));
}

// Setting "Glava" inactive first exposes an unwanted refresh: its count would be zero, so any pass
// over the parts would show it.
TEST_F(HidingTest, AModelWithoutRulesTouchesNoPart) {
    loadRules();
    part("Glava").setActive(false);  // as the scene may hold it
    for (auto call : {&HidePartOfGirl::Disable, &HidePartOfGirl::Enable})
        call("empty_slot4");
    EXPECT_EQ(count("Ne postoji model sa ovim imenom empty_slot4"), 2);
    EXPECT_FALSE(shown("Glava"));
    EXPECT_FALSE(HidePartOfGirl::dicPartsGirl.has_value()) << "the parts are found on the first real call";
}

TEST_F(HidingTest, EveryCallSetsEveryPartFromItsCount) {
    loadRules();
    part("Glava").setActive(false);
    part("Saka_Levo").setActive(false);
    HidePartOfGirl::Disable("skirt_b");
    EXPECT_TRUE(shown("Glava"));
    EXPECT_TRUE(shown("Saka_Levo"));
    EXPECT_TRUE(shown("Glava_Kosa")) << "objects outside the part table are left alone";
}

TEST_F(HidingTest, PartsTheDollLacksAreLoggedOnceAndPassedOver) {
    loadRules();
    HidePartOfGirl::Disable("glove_r");
    HidePartOfGirl::Disable("hood");
    HidePartOfGirl::Enable("glove_r");
    EXPECT_EQ(count("Ne postoji tempChild ------ Pazuh_Desno"), 1);
    EXPECT_EQ(HidePartOfGirl::dicPartsGirl->size(), 44u);
    // "Rep" is no body part: the rest of the rule still applies.
    EXPECT_FALSE(shown("Glava"));
    EXPECT_EQ(hiders("Glava"), 1);
}

// The doll must go before the first Disable, which is when the parts are looked up; the map then
// exists but is empty.
TEST_F(HidingTest, WithoutADollNothingIsHidden) {
    game.scene().destroy(game.scene().find("Devojka_Telo_Smooth_Renamed"));
    loadRules();
    HidePartOfGirl::Disable("top_a");
    EXPECT_TRUE(HidePartOfGirl::dicPartsGirl->empty());
    EXPECT_EQ(count("Ne postoji tempChild ------ Glava"), 1);
}

TEST(HidingType, TheSceneCanNameIt) {
    TypeRegistry registry;
    registerDressingTypes(registry);
    auto component = registry.create("HidePartOfGirl");
    EXPECT_NE(dynamic_cast<HidePartOfGirl*>(component.get()), nullptr);
}

}  // namespace
}  // namespace atelier
