// The scene loads headless: the only things it says are the names of the game's components (not
// registered in these tests) and, separately, any generated art, sound or model it cannot find yet.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "main_scene.h"

namespace atelier::testing {
namespace {

// The game's components that the scene names; they bind when the game registers them.
const std::set<std::string> kGameComponents = {
    "MainClass",
    "DoOnMainThread",
    "SavingNotice",
    "HidePartOfGirl",
    "RotateGirl",
    "PhoneCamera",
    "HorizontalMultyScroll",
    "ItemFilterBar",
    "QuadItem",
    "Buy",
    "Intro",
    "IntroAnimation",
    "FocusRing",
    "ScreenLayout",
    "SettingsPanel",
    "PrivacyPolicyLoader",
    "LanguageManager",
    "ResetDugmici",
    "DailyRewards",
    "Pokloni",
    "SystemMessaging",
    "Blic",
    "OkvirSlike",
    "SoundManager",
    "TellmaroCMS",
    "Input",
    "GetJarReciverManager",
    "FacebookManager",
    "ParseManager",
    "Notifikacije",
    "Wardrobe",
    "LooksPanel",
    "LookOffer",
};

// Generated content (the art generator's "UI/" pictures and sounds, the model generator's "FBX/"
// models) that a fresh checkout lacks until the build has run the generators.
bool aboutGeneratedContent(const std::string& line) {
    static const std::regex generated(R"('(UI|Sounds|FBX)/)");
    return std::regex_search(line, generated);
}

class SceneLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loaded_ = new LoadedScene(loadMainScene()); }
    static void TearDownTestSuite() {
        delete loaded_;
        loaded_ = nullptr;
    }
    static LoadedScene* loaded_;
};
LoadedScene* SceneLoad::loaded_ = nullptr;

TEST_F(SceneLoad, LoadsSayingOnlyTheNamesOfTheGamesComponents) {
    ASSERT_TRUE(loaded_->game->loaded());
    static const std::regex unknownType(R"(unknown component type '([^']+)')");
    std::set<std::string> named;
    for (const std::string& line : loaded_->warnings) {
        std::smatch match;
        if (std::regex_search(line, match, unknownType)) {
            named.insert(match[1]);
            EXPECT_TRUE(kGameComponents.contains(match[1])) << "not a component of the game: " << line;
            continue;
        }
        if (aboutGeneratedContent(line)) continue;
        if (line.find("problems (see above)") != std::string::npos) continue;
        ADD_FAILURE() << line;
    }
    for (const std::string& type : kGameComponents)
        EXPECT_TRUE(named.contains(type)) << type << " is not in the scene";
}

TEST_F(SceneLoad, FindsEveryGeneratedPictureSoundAndModelItNames) {
    std::string missing;
    for (const std::string& line : loaded_->warnings)
        if (aboutGeneratedContent(line)) missing += line + "\n";
    EXPECT_TRUE(missing.empty()) << missing << "(have the art and model generators run?)";
}

}  // namespace
}  // namespace atelier::testing
