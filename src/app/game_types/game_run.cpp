#include "app/game_types/game_run.h"

#include "bridge/statics.h"
#include "browser/statics.h"
#include "catalogue/statics.h"
#include "dressing/statics.h"
#include "game_services/game_engine.h"
#include "game_services/statics.h"
#include "localization/statics.h"
#include "rewards/statics.h"
#include "viewer/statics.h"

namespace atelier {
namespace {

// One reset for each game folder that keeps static state; a new folder with a store adds its
// reset here. The screen and photo folders keep none.
constexpr void (*kResets[])() = {
    resetGameServiceStatics, resetCatalogueStatics,    resetDressingStatics, resetBrowserStatics,
    resetViewerStatics,      resetLocalizationStatics, resetRewardsStatics,  resetBridgeStatics,
};

void resetEveryStore() {
    for (auto reset : kResets)
        reset();
}

}  // namespace

void startGameRun(Engine& engine) {
    resetEveryStore();
    bindGameEngine(&engine);
}

void endGameRun() {
    bindGameEngine(nullptr);
    resetEveryStore();
}

GameRun::~GameRun() {
    if (started_) endGameRun();
}

void GameRun::start(Engine& engine) {
    startGameRun(engine);
    started_ = true;
}

}  // namespace atelier
