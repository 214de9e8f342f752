// The whole game on one data folder that outlives its runs, with the wall clock at a chosen
// moment: a start, a later start on the same folder, and what the calendar did in between.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/parser.h"
#include "engine/core/date_time.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

namespace atelier::testing {

// One scheduled notification as the activity received it.
struct Scheduled {
    std::string text;
    int delay = 0;
    int id = 0;
    bool operator==(const Scheduled&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Scheduled& s) {
    return out << '"' << s.text << "\" in " << s.delay << " s, id " << s.id;
}

class CalendarGame : public ::testing::Test {
protected:
    static DateTime at(int day, int hour = 12, int minute = 0, int second = 0) {
        return DateTime::fromLocal(2026, 1, day, hour, minute, second);  // 5 January 2026 is a Monday
    }

    // Starts the game on the kept folder with the clock at `moment`, up to the interactive screen,
    // with the intro put away as its leave clip does.
    void startAt(DateTime moment) {
        game.reset();  // the run before saves its store and ends first
        game = startGame(data.path());
        ASSERT_TRUE(game->loaded());
        game->setClock(moment);
        ASSERT_TRUE(runUntilInteractive(*game));
        leaveIntro(*game);
        game->runFrames(1);
    }

    PrefStore& prefs() { return game->prefs(); }
    SceneObject& object(const std::string& name) {
        SceneObject* found = game->scene().findIncludingInactive(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    float localY(const std::string& name) { return object(name).localPosition().y; }

    std::vector<Scheduled> notifications() {
        std::vector<Scheduled> out;
        for (const RecordedCall& call : game->bridge().callsTo("SendNotification"))
            out.push_back({std::get<std::string>(call.args.at(0)), std::get<int>(call.args.at(1)),
                           std::get<int>(call.args.at(2))});
        return out;
    }
    bool scheduled(int id) {
        for (const Scheduled& s : notifications())
            if (s.id == id) return true;
        return false;
    }

    size_t visibleItems() {
        size_t count = 0;
        for (const Category& category : Parser::listCategories)
            count += category.listItems.size();
        return count;
    }

    void settle() { game->runFrames(60); }
    bool rewardPanelOpen() { return localY("Claim money_2") < 0.2f; }
    bool giftCardOpen() { return localY("Kartica pokloni_2") < -2.9f; }

    TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

inline constexpr int kNewItemsId = 1112331;
inline constexpr int kOnSaleId = 1112332;
inline constexpr int kDailyRewardsId = 1112333;
inline constexpr int kDay = 86400;

}  // namespace atelier::testing
