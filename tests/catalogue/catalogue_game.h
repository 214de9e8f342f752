// A headless game for the catalogue's tests: an empty scene, a streaming-assets folder holding the
// small items file and default outfit of tests/catalogue/fixtures, a persistent data folder that
// outlives the game (so a second game can start on it), and the game's stores started over for each
// run and bound to its engine, as the shared game fixture does.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/parser.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "support/game_fixture.h"

namespace atelier::testing {

inline std::filesystem::path catalogueFixture(const std::string& name) {
    return sourceDir() / "tests/catalogue/fixtures" / name;
}

inline std::string fixtureText(const std::string& name) {
    return files::readText(catalogueFixture(name)).value();
}

// A component that only hosts routines started by a test.
class RoutineHost final : public ComponentBase<RoutineHost> {};

class CatalogueGame {
public:
    CatalogueGame() {
        std::filesystem::create_directories(assets_.path() / "StreamingAssets/XML");
        copyFixture("items.xml", "FinishSingleApp1.xml");
        copyFixture("DressedItem.txt", "DressedItem.txt");
        start();
    }
    ~CatalogueGame() { stop(); }

    // Ends the running game and starts another on the same data folder: a restart of the app.
    void restart() {
        stop();
        start();
    }

    HeadlessGame& game() { return *game_; }
    PrefStore& prefs() { return game_->prefs(); }
    const std::filesystem::path& dataDir() const { return data_.path(); }
    std::filesystem::path streamingFile(const std::string& name) const {
        return assets_.path() / "StreamingAssets/XML" / name;
    }
    std::filesystem::path savedOutfit() const { return data_.path() / "DressedItem.txt"; }
    RoutineHost& host() { return *host_; }

    // The fixture catalogue, parsed as at start-up.
    void loadCatalogue() { ASSERT_TRUE(Parser::XmlCategories(fixtureText("items.xml"))); }

private:
    void copyFixture(const std::string& from, const std::string& to) {
        std::filesystem::copy_file(catalogueFixture(from), assets_.path() / "StreamingAssets/XML" / to);
    }
    void start() {
        HeadlessOptions options = gameOptions({});  // an empty scene
        options.dataDir = data_.path();
        options.assets = assets_.path();
        game_ = startGame(std::move(options));
        host_ = game_->scene().createObject("Routines")->addComponent<RoutineHost>();
    }
    void stop() { game_.reset(); }

    TempDir assets_{"atelier-cat-assets"};
    TempDir data_{"atelier-cat-data"};
    std::unique_ptr<HeadlessGame> game_;
    RoutineHost* host_ = nullptr;
};

// Every log line written while it lives, at every level, for the lines that the game quotes.
class LogLines {
public:
    LogLines() {
        previous_ = log::level();
        log::setLevel(log::Level::Debug);
        id_ = log::addSink([this](log::Level, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogLines() {
        log::removeSink(id_);
        log::setLevel(previous_);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool contains(std::string_view part) const {
        for (const auto& line : lines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    int id_ = 0;
    log::Level previous_ = log::Level::Info;
    std::vector<std::string> lines_;
};

}  // namespace atelier::testing
